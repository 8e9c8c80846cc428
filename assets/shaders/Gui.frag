// Pictures tinted by their colour; with GUI_TEXT (a program of its own, so that pictures pay for
// none of it) text from the atlas of glyph distance fields: the outline sits at 0.5, and the edge
// is smoothed over about one screen pixel whatever the text's size.
in vec2 vUV;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
#ifdef GUI_TEXT
    float d = texture(uTexture, vUV).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
#else
    fragColor = texture(uTexture, vUV) * vColor;
#endif
}
