// A lit surface eaten away by noise as "_Range" falls from 1 to 0: where the noise of the
// object's own space rises above "_Range" the surface is gone, and a glowing band runs along the
// edge that is being eaten. At 1 nothing is missing and nothing glows.
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vLocal;
in vec3 vWorld;

uniform sampler2D _MainTex;
uniform vec4 _Color;        // default 1 1 1 1
uniform float _Range;       // default 1
uniform float _EdgeWidth;   // default 0.08
uniform vec4 _EdgeColor;    // default 1 0.55 0.15 1
uniform float _NoiseScale;  // default 3

uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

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

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

void main() {
    vec3 p = vLocal * _NoiseScale;
    // Two octaves, squeezed into 0..0.999 so that a range of 1 keeps every fragment.
    float n = clamp(noise(p) * 0.65 + noise(p * 2.7) * 0.35, 0.0, 0.999);
    if (n >= _Range) discard;
    vec3 normal = normalize(vNormal);
    vec4 base = texture(_MainTex, SurfaceUV(normal)) * _Color * vColor;
    float diffuse = max(dot(normal, -normalize(uLightDirection)), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse) * EdgeShade();
    float edge = _Range < 0.999 ? smoothstep(_Range - _EdgeWidth, _Range, n) : 0.0;
    fragColor = vec4(mix(lit, _EdgeColor.rgb * 1.4, edge), base.a);
}
