// Pictures tinted by their colour, or text from the atlas of glyph distance fields: the outline
// sits at 0.5, and the edge is smoothed over about one screen pixel whatever the text's size.
in vec2 vUV;
in vec4 vColor;

uniform sampler2D uTexture;
uniform float uText;  // 1 for the glyph atlas

out vec4 fragColor;

void main() {
    vec4 t = texture(uTexture, vUV);
    if (uText > 0.5) {
        float d = t.r;
        float w = max(fwidth(d) * 0.7, 0.004);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        fragColor = t * vColor;
    }
}
