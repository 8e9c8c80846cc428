// Meshes: world placement, normals for lighting, texture coordinates and vertex colours. The
// position in the mesh's own space goes on for effects that must stick to the object (dissolve).
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;

out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vLocal;
out vec3 vWorld;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
