/*
 * Draws a frame from a DrawList in a fixed order: kept backdrop, remaining meshes, particles,
 * texts in the world, interface, then an optional capture and the swap. What lasts between frames,
 * such as shaders, mesh buffers, textures and the backdrop, lives in State. Create loads the
 * built-in shaders before it builds the interface pass, which borrows them, and gives no renderer
 * if one fails. Later failures are milder: a material's shader falls back to Standard, and each
 * distinct message is logged once.
 */
#include "host/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/data/Paths.h"
#include "host/gui/GuiSystem.h"
#include "host/render/FontFamily.h"
#include "host/render/GlBackdrop.h"
#include "host/render/GlGui.h"
#include "host/render/GlResources.h"
#include "host/render/GlShader.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/Window.h"
#include "host/runtime/Log.h"

namespace grove {
namespace {

// Frames a mesh's buffers stay after it was last drawn.
constexpr std::int64_t kKeepUnusedFrames = 120;

// A file that cannot be opened reads as empty, and Load treats an empty fragment source as a
// missing file.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A location is -1 when the program has no such active uniform, so shaders need not use every
// value the renderer offers.
void Uniform(GLint location, Vec3 v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
// Sends three components: colours passed this way lose their alpha, and the shader's uniform must
// be a vec3.
void Uniform(GLint location, ColorRGBA c) {
    if (location >= 0) glUniform3f(location, c.r, c.g, c.b);
}
// Passed without transposing, so data() has to be in GL's column order.
void Uniform(GLint location, const Matrix4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
}

}  // namespace

// What the renderer keeps between frames. `gui` refers to shaders held by `shaders` and `guiText`;
// it is declared after them and so is destroyed before them.
struct GlRenderer::State {
    std::map<std::string, std::unique_ptr<GlShader>, std::less<>> shaders;  // null: failed, use Standard
    // These three point into `shaders`, whose entries are not erased, and are set by the time
    // Create returns a renderer.
    GlShader* standard = nullptr;
    GlShader* particle = nullptr;
    GlShader* guiShader = nullptr;
    std::unique_ptr<GlShader> guiText;
    GlMeshCache meshes;
    GlTextureCache textures;
    GLuint particleVao = 0, particleVbo = 0;
    std::set<std::string> reported;
    std::int64_t frame = 0;
    // Stands in for the material of meshes and particle batches that have none.
    Material plain{"Standard"};
    std::unique_ptr<GlGui> gui;
    GlBackdrop backdrop;

    // A failing shader or texture can come up again at each draw, so a message is logged only the
    // first time it is seen.
    void Report(const std::string& what) {
        if (reported.insert(what).second) Log::Error("RENDER", what);
    }

    // The shader of a material, built on first use.
    GlShader* ShaderFor(const std::string& name) {
        // A failed build is stored as null, so its files are not read and compiled again for each
        // mesh that names it.
        auto it = shaders.find(name);
        if (it == shaders.end()) {
            std::string why;
            auto built = Load(name, &why);
            if (!built) Report("shader '" + name + "': " + why + "; drawing with Standard");
            it = shaders.emplace(name, std::move(built)).first;
        }
        return it->second ? it->second.get() : standard;
    }

    // `defines` go before the sources ("#define GUI_TEXT\n"), for programs built from one file.
    static std::unique_ptr<GlShader> Load(const std::string& name, std::string* why, const std::string& defines = {}) {
        // A shader needs only its .frag file; without a .vert of its own it is paired with
        // Standard's.
        const auto dir = Paths::AssetRoot() / "shaders";
        std::string fragment = ReadText(dir / (name + ".frag"));
        if (fragment.empty()) {
            *why = "no file shaders/" + name + ".frag";
            return nullptr;
        }
        std::string vertex = ReadText(dir / (name + ".vert"));
        if (vertex.empty()) vertex = ReadText(dir / "Standard.vert");
        return GlShader::Build(name, defines + vertex, defines + fragment, /*es=*/!epoxy_is_desktop_gl(), why);
    }

    GLuint Texture(const std::string& path) {
        std::string why;
        GLuint t = textures.Get(path, why);
        // The texture returned is used whether or not there was a message.
        if (!why.empty()) Report("texture '" + path + "': " + why + "; drawing it white");
        return t;
    }

    // Sets every property the shader declares, taking its default where the material has no value.
    // Uniforms keep their values in the program, so a skipped one would show the previous
    // material's. The shader's program must already be in use.
    void SetProperties(const GlShader& shader, const Material& m) {
        for (const auto& p : shader.properties()) {
            if (p.type == GL_FLOAT) {
                glUniform1f(p.location, m.HasFloat(p.name) ? m.GetFloat(p.name) : p.defaults[0]);
            } else if (p.type == GL_FLOAT_VEC4) {
                ColorRGBA c = m.HasColor(p.name) ? m.GetColor(p.name) : ColorRGBA{p.defaults[0], p.defaults[1], p.defaults[2], p.defaults[3]};
                glUniform4f(p.location, c.r, c.g, c.b, c.a);
            } else {
                // Any type other than float and vec4 is taken as a texture, bound to the unit the
                // shader gave it.
                glActiveTexture(GLenum(GL_TEXTURE0 + p.unit));
                glBindTexture(GL_TEXTURE_2D, Texture(m.GetTexture(p.name)));
            }
        }
        // Other code, such as GlBackdrop, binds textures without choosing a unit and would
        // otherwise disturb the last one used here.
        glActiveTexture(GL_TEXTURE0);
    }
};

GlRenderer::GlRenderer(Window& window) : window_(window), state_(std::make_unique<State>()) {}

// Returns null, with the reason in `why` if given, when a built-in shader fails. The window's GL
// context must be current.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, std::string* why) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    State& s = *r->state_;
    std::string reason;
    for (auto [name, slot] : {std::pair{"Standard", &s.standard}, std::pair{"Particle", &s.particle}, std::pair{"Gui", &s.guiShader}}) {
        auto shader = State::Load(name, &reason);
        if (!shader) {
            if (why) *why = std::string("built-in shader ") + name + ": " + reason;
            return nullptr;
        }
        *slot = shader.get();
        // Moving the unique_ptr leaves the shader where it is, so the pointer just stored in the
        // slot stays good.
        s.shaders.emplace(name, std::move(shader));
    }
    // A second program from the same Gui files, with GUI_TEXT defined. It is kept outside the map,
    // where the name Gui is already taken.
    s.guiText = State::Load("Gui", &reason, "#define GUI_TEXT\n");
    if (!s.guiText) {
        if (why) *why = "built-in shader Gui (text): " + reason;
        return nullptr;
    }
    // Layout measures with the faces that are drawn, so that a text fills the box it was given.
    auto fonts = FontFamily::Default();
    // Without fonts the layout's metrics are left alone and GlGui draws no text.
    if (fonts)
        if (GuiSystem* gui = GuiSystem::Current()) gui->SetFontMetrics(fonts->Metrics());
    // The callback below outlives this call. State is on the heap, so its address holds when the
    // renderer is handed to the caller.
    State* state = &s;
    s.gui = std::make_unique<GlGui>(*s.guiShader, *s.guiText, fonts, [state](const std::string& path) {
        std::string why;
        GLuint t = state->textures.Get(path, why, /*repeat=*/false);
        if (!why.empty()) state->Report("picture '" + path + "': " + why + "; drawing it as a plain rectangle");
        return t;
    }, s.textures.white());
    glGenVertexArrays(1, &s.particleVao);
    glGenBuffers(1, &s.particleVbo);
    glBindVertexArray(s.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.particleVbo);
    // 32 bytes a particle: size starts at byte 12 and colour at byte 16.
    const GLsizei stride = 8 * sizeof(float);  // position 3, size 1, colour 4
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return r;
}

// The interface pass goes first, while the shaders it refers to still exist. The GL context must
// still be current.
GlRenderer::~GlRenderer() {
    State& s = *state_;
    s.gui.reset();
    glDeleteBuffers(1, &s.particleVbo);
    glDeleteVertexArrays(1, &s.particleVao);
}

std::size_t GlRenderer::interfaceQuads() const { return state_->gui->screenQuads(); }

// Only notes the request: the next Draw captures its finished frame. With an empty path the pixels
// go to capture_ and no file is written.
void GlRenderer::RequestScreenshot(std::filesystem::path file) {
    screenshot_file_ = std::move(file);
    screenshot_error_.clear();
    capture_next_ = true;
}

// Draws meshes [first, last) in list order, changing program and blending only where they differ
// from the mesh before. It leaves blending off, depth writes on and counter-clockwise fronts,
// which later steps and clears count on.
void GlRenderer::DrawMeshes(const DrawList& list, std::size_t first, std::size_t last, bool upsideDown) {
    State& s = *state_;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Upside down, a triangle's winding on screen turns too.
    glFrontFace(upsideDown ? GL_CW : GL_CCW);
    // The flip stands leftmost, so it acts after the projection and mirrors clip-space Y alone.
    const Matrix4 viewProjection = upsideDown ? Matrix4::Scale({1, -1, 1}) * list.camera.projection * list.camera.view
                                              : list.camera.projection * list.camera.view;
    const Vec3 light = lightDirection.Normalized();
    GlShader* current = nullptr;
    bool blending = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (std::size_t i = first; i < last; ++i) {
        const auto& item = list.meshes[i];
        const Material& m = item.material ? *item.material : s.plain;
        GlShader* shader = s.ShaderFor(m.shader);
        // Compared by pointer, so two materials that both fell back to Standard share one setup.
        // These uniforms hold for the whole call and are sent once per switch.
        if (shader != current) {
            current = shader;
            glUseProgram(shader->program());
            Uniform(shader->Location("uViewProjection"), viewProjection);
            Uniform(shader->Location("uLightDirection"), light);
            Uniform(shader->Location("uLightColor"), lightColor);
            Uniform(shader->Location("uSkyColor"), skyColor);
            Uniform(shader->Location("uGroundColor"), groundColor);
            Uniform(shader->Location("uCameraPosition"), list.camera.position);
        }
        // Transparent meshes do not write depth, so one never hides another; they blend in the
        // order the list gives.
        if (m.transparent() != blending) {
            blending = m.transparent();
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            glDepthMask(blending ? GL_FALSE : GL_TRUE);
        }
        Uniform(shader->Location("uModel"), item.world);
        if (GLint n = shader->Location("uNormalMatrix"); n >= 0) {
            // The inverse transpose keeps normals at right angles to surfaces under uneven
            // scaling: a scale of (2, 1, 1) halves a normal's x. The inverse is worked out only
            // for shaders that use it.
            const Matrix4 inv = item.world.Inverse().Transposed();
            const float m3[9] = {inv(0, 0), inv(1, 0), inv(2, 0), inv(0, 1), inv(1, 1), inv(2, 1), inv(0, 2), inv(1, 2), inv(2, 2)};
            glUniformMatrix3fv(n, 1, GL_FALSE, m3);
        }
        s.SetProperties(*shader, m);
        // Bind returns the index count, and the frame number it is given is what Sweep later
        // judges age by.
        glDrawElements(GL_TRIANGLES, s.meshes.Bind(*item.mesh, s.frame), GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
}

// Hashes what the first `count` meshes' picture depends on: matrices by value, meshes and
// materials by identity and version. A new input to DrawMeshes that alters the picture must be
// added here, or an outdated backdrop stays on screen. Order counts too, so swapping two different
// meshes changes the key.
std::uint64_t GlRenderer::BackdropKey(const DrawList& list, std::size_t count, int width, int height) const {
    std::uint64_t h = 1469598103934665603ull;
    h = HashBytes(h, list.camera.view.data(), sizeof(float) * 16);
    h = HashBytes(h, list.camera.projection.data(), sizeof(float) * 16);
    // The clear colour's alpha is left out because the clear uses 1 for it.
    const float scene[] = {list.camera.clearColor.r, list.camera.clearColor.g, list.camera.clearColor.b, lightDirection.x,
                           lightDirection.y, lightDirection.z, lightColor.r, lightColor.g, lightColor.b, skyColor.r, skyColor.g,
                           skyColor.b, groundColor.r, groundColor.g, groundColor.b, float(width), float(height)};
    h = HashBytes(h, scene, sizeof scene);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& item = list.meshes[i];
        // All entries are 64-bit, so no padding bytes with chance values get into the hash.
        const std::uint64_t ids[] = {item.mesh->id(), item.mesh->version(), std::uint64_t(reinterpret_cast<std::uintptr_t>(item.material)),
                                     item.material ? item.material->version() : 0};
        h = HashBytes(h, ids, sizeof ids);
        h = HashBytes(h, item.world.data(), sizeof(float) * 16);
    }
    return h;
}

// Draws the whole frame. Meshes, particles and world texts need a valid camera; the interface is
// drawn without one too.
void GlRenderer::Draw(const DrawList& list) {
    State& s = *state_;
    ++s.frame;
    const int width = window_.drawableWidth(), height = window_.drawableHeight();
    glViewport(0, 0, width, height);
    const ColorRGBA clear = list.camera.valid ? list.camera.clearColor : ColorRGBA{0, 0, 0, 1};
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    // The interface built its list in its own render step, which runs before this one.
    const GuiSystem* gui = GuiSystem::Current();

    // The background queue comes first in the list; it is drawn into the kept backdrop when it
    // changed, and copied into the frame.
    std::size_t backdrop = 0;
    // Counts the leading meshes below the opaque queue, stopping at the first that has no material
    // or is not below it. With caching off the count stays 0 and those meshes are drawn with the
    // rest.
    if (list.camera.valid && cacheBackdrop)
        while (backdrop < list.meshes.size() && list.meshes[backdrop].material &&
               list.meshes[backdrop].material->renderQueue < Material::kOpaqueQueue)
            ++backdrop;
    bool copied = false;
    if (backdrop > 0) {
        const std::uint64_t key = BackdropKey(list, backdrop, width, height);
        // If BeginDrawing fails, the backdrop holds nothing, `copied` stays false and its meshes
        // are drawn straight into the frame below.
        if (!s.backdrop.Holds(key, width, height) && s.backdrop.BeginDrawing(width, height)) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawMeshes(list, 0, backdrop, /*upsideDown=*/true);
            s.backdrop.EndDrawing(key);
        }
        // Asked again because the key may have been stored only just now.
        if (s.backdrop.Holds(key, width, height)) {
            s.backdrop.CopyToScreen();
            copied = true;
        }
    }
    // Over a copied backdrop the depth buffer matters only to what is drawn in depth after it; a
    // screen of the interface alone (the grid) skips a full-screen clear.
    const bool depthUsed = !copied || list.meshes.size() > backdrop || !list.particles.empty() ||
                           (gui && !gui->drawList().worldTexts.empty());
    if (!copied)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    else if (depthUsed)
        glClear(GL_DEPTH_BUFFER_BIT);

    if (list.camera.valid) {
        const Matrix4 viewProjection = list.camera.projection * list.camera.view;
        // Besides drawing, this turns on the depth test that the particles rely on, so it runs
        // even when the range is empty.
        if (depthUsed) DrawMeshes(list, copied ? backdrop : 0, list.meshes.size());

        if (!list.particles.empty()) {
            std::vector<float> v;
            v.reserve(list.particles.size() * 8);
            for (const auto& p : list.particles)
                v.insert(v.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a});
            glBindBuffer(GL_ARRAY_BUFFER, s.particleVbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
            glUseProgram(s.particle->program());
            Uniform(s.particle->Location("uView"), list.camera.view);
            Uniform(s.particle->Location("uProjection"), list.camera.projection);
            // At height 1080 and projection(1, 1) = 1, a 90-degree view, one unit at distance 1
            // covers 540 pixels.
            glUniform1f(s.particle->Location("uPixelsPerUnit"), float(height) * list.camera.projection(1, 1) * 0.5f);
            // This element is 0 in a perspective matrix and 1 in an orthographic one, where size
            // does not shrink with distance.
            glUniform1f(s.particle->Location("uPerspective"), list.camera.projection(3, 3) == 0 ? 1.0f : 0.0f);
            if (epoxy_is_desktop_gl()) glEnable(GL_PROGRAM_POINT_SIZE);  // always on in ES
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Particles are hidden by nearer meshes but do not hide each other.
            glDepthMask(GL_FALSE);
            glBindVertexArray(s.particleVao);
            for (const auto& batch : list.particleBatches) {
                // The Particle program is used whatever shader the material names; the material
                // supplies only property values.
                s.SetProperties(*s.particle, batch.material ? *batch.material : s.plain);
                glDrawArrays(GL_POINTS, GLint(batch.first), GLsizei(batch.count));
            }
            glBindVertexArray(0);
        }
        if (gui) s.gui->DrawWorld(gui->drawList(), viewProjection);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Copied each frame, so a change to the setting takes effect at the next Draw.
    s.gui->splitPictures = splitPictures;
    if (gui) s.gui->DrawScreen(gui->drawList(), width, height);
    glDisable(GL_BLEND);

    // Meshes of a held backdrop are not bound while it is reused, so they age like unused ones.
    s.meshes.Sweep(s.frame, kKeepUnusedFrames);

    // Read before the swap, after which the back buffer's contents are undefined.
    if (capture_next_) {
        capture_next_ = false;
        capture_.width = width;
        capture_.height = height;
        capture_.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        std::vector<std::uint8_t> raw(capture_.rgba.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        const std::size_t row = std::size_t(width) * 4;
        // GL returns the bottom row first and the capture keeps the top row first: at height 3,
        // row 0 comes from raw row 2.
        for (int y = 0; y < height; ++y)
            std::copy_n(&raw[std::size_t(height - 1 - y) * row], row, &capture_.rgba[std::size_t(y) * row]);
        if (!screenshot_file_.empty()) {
            if (!capture_.WritePng(screenshot_file_, &screenshot_error_))
                Log::Error("RENDER", "screenshot: " + screenshot_error_);
            // Cleared even if writing failed, so the file is not tried again; screenshot_error_
            // keeps the reason until the next request.
            screenshot_file_.clear();
        }
    }
    if (swapAfterDraw) window_.Swap();
}

}  // namespace grove
