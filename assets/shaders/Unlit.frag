// Flat colour and texture with no lighting: backgrounds, glows, see-through panels.
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vLocal;
in vec3 vWorld;

uniform sampler2D _MainTex;
uniform vec4 _Color;  // default 1 1 1 1

out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, vUV) * _Color * vColor;
}
