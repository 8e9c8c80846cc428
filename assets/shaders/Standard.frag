// Lit surfaces: a texture tinted by the material's colour and the vertex colours, under one
// directional light with a soft sky/ground ambient and a little rim light to lift silhouettes.
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vLocal;
in vec3 vWorld;

uniform sampler2D _MainTex;
uniform vec4 _Color;        // default 1 1 1 1
uniform float _Glossiness;  // default 0.15

uniform vec3 uLightDirection;  // where the light travels, world space
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;

out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDirection);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec4 base = texture(_MainTex, vUV) * _Color * vColor;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    float specular = pow(max(dot(reflect(-toLight, n), toEye), 0.0), 24.0) * _Glossiness;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.15;
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular + rim;
    fragColor = vec4(lit, base.a);
}
