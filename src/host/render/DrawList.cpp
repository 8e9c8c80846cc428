/*
 * Takes a flat snapshot of the scene for drawing: the view, then sorted mesh items, then particles
 * in one array cut into batches. Build starts from an empty list and fills the camera first,
 * because each mesh's depth is measured from it. WorldMatrix supplies the placement of both meshes
 * and locally simulated particles.
 */
#include "host/render/DrawList.h"

#include <algorithm>

#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/scene/SceneObject.h"

namespace grove {

Matrix4 WorldMatrix(const SceneObject& object) {
    const Transform& t = object.transform();
    Matrix4 local = Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Climbs to the root, multiplying each parent on the left, so a point passes through the
    // object's own placement first and the root's last.
    return object.parent() ? WorldMatrix(*object.parent()) * local : local;
}

void DrawList::Clear() {
    camera = View{};
    meshes.clear();
    particles.clear();
    particleBatches.clear();
}

void DrawList::Build() {
    Clear();
    if (Camera* cam = Camera::main()) {
        camera.valid = true;
        camera.view = cam->worldToCameraMatrix();
        camera.projection = cam->projectionMatrix();
        camera.position = cam->transform().position();
        camera.forward = cam->transform().forward();
        camera.clearColor = cam->backgroundColor;
        camera.width = cam->pixelWidth();
        camera.height = cam->pixelHeight();
    }

    for (const MeshRenderer* r : MeshRenderer::all()) {
        if (!r->enabled() || !r->mesh || r->mesh->triangles.empty()) continue;
        MeshItem item;
        item.mesh = r->mesh.get();
        item.material = r->drawnMaterial();
        item.object = &r->gameObject();
        item.world = WorldMatrix(r->gameObject());
        Vec3 origin{item.world(0, 3), item.world(1, 3), item.world(2, 3)};
        item.depth = Vec3::Dot(origin - camera.position, camera.forward);
        meshes.push_back(item);
    }
    auto queue = [](const MeshItem& m) { return m.material ? m.material->renderQueue : Material::kOpaqueQueue; };
    // Lower queues come first. Transparent items go far to near so that nearer ones blend over
    // them; the rest are grouped by material pointer, and the stable sort leaves ties in renderer
    // order.
    std::stable_sort(meshes.begin(), meshes.end(), [&](const MeshItem& a, const MeshItem& b) {
        int qa = queue(a), qb = queue(b);
        if (qa != qb) return qa < qb;
        if (qa >= Material::kTransparentQueue) return a.depth > b.depth;
        return a.material < b.material;
    });

    for (const ParticleSystem* ps : ParticleSystem::all()) {
        if (!ps->enabled() || ps->particleCount() == 0) continue;
        ParticleBatch batch;
        batch.material = ps->material.get();
        // If the first effect adds 3 particles, its batch is first 0, count 3, and the next starts
        // at 3.
        batch.first = particles.size();
        // World-simulated particles already hold world positions, so only local ones are moved by
        // the object's matrix.
        const bool local = !ps->simulateInWorldSpace;
        const Matrix4 world = local ? WorldMatrix(ps->gameObject()) : Matrix4::Identity();
        for (const auto& p : ps->particles())
            particles.push_back({local ? world.MultiplyPoint3x4(p.position) : p.position, ps->SizeOf(p), ps->ColorOf(p)});
        batch.count = particles.size() - batch.first;
        particleBatches.push_back(batch);
    }
}

}  // namespace grove
