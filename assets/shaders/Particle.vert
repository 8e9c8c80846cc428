// Particles as round points whose size is in world units at their distance from the camera.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;

uniform mat4 uView;
uniform mat4 uProjection;
uniform float uPixelsPerUnit;  // at distance 1: drawable height * projection[1][1] / 2
uniform float uPerspective;    // 1, or 0 for an orthographic camera (no shrinking with distance)

out vec4 vColor;

void main() {
    vec4 view = uView * vec4(aPosition, 1.0);
    gl_Position = uProjection * view;
    float distance = mix(1.0, max(-view.z, 0.001), uPerspective);
    gl_PointSize = max(1.0, aSize * uPixelsPerUnit / distance);
    vColor = aColor;
}
