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

uniform float _TexScale;  // default 0
uniform float _Outline;   // default 0

// With _TexScale the picture is laid on in world space, face by face, so that a block keeps the
// same grain however it is scaled; otherwise the mesh's own coordinates.
vec2 SurfaceUV(vec3 n) {
    if (_TexScale <= 0.0) return vUV;
    vec3 a = abs(n);
    vec2 p = a.x > a.y && a.x > a.z ? vWorld.zy : (a.y > a.z ? vWorld.xz : vWorld.xy);
    return p * _TexScale;
}

// Darkens a thin line along the edges of a box mesh's faces (about two pixels wide at any
// distance), which keeps neighbouring blocks apart.
float EdgeShade() {
    if (_Outline <= 0.0) return 1.0;
    vec3 a = abs(vLocal);
    vec3 e = (0.5 - a) / max(fwidth(vLocal), vec3(1e-5));
    float m = a.x > a.y && a.x > a.z ? min(e.y, e.z) : (a.y > a.z ? min(e.x, e.z) : min(e.x, e.y));
    return 1.0 - _Outline * (1.0 - smoothstep(0.5, 2.0, m));
}

out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDirection);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec4 base = texture(_MainTex, SurfaceUV(n)) * _Color * vColor;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    // Powers by multiplication: the same curve as pow(), without its exp and log per fragment.
    float s2 = max(dot(reflect(-toLight, n), toEye), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float specular = s8 * s8 * s8 * _Glossiness;  // ^24
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    float rim = facing * facing * facing * 0.15;
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse) * EdgeShade() + uLightColor * specular + rim;
    fragColor = vec4(lit, base.a);
}
