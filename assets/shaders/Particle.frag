// A soft round dot, brightest at its centre.
in vec4 vColor;

uniform vec4 _Color;  // default 1 1 1 1

out vec4 fragColor;

void main() {
    float d = length(gl_PointCoord - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.5, 1.0, d);
    fragColor = vec4(vColor.rgb * _Color.rgb, vColor.a * _Color.a * a);
}
