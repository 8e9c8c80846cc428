// Moves the "_Range" property of its object's own material from its value at the start toward
// ToRange over TimeAnimation seconds; the shader turns that into the visible dissolve.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class Material;
class MeshRenderer;

class DissolveShaderAnimation : public Component {
public:
    float TimeAnimation = 1;
    float ToRange = 0;
    bool PlayOnCreate = false;
    float StartDelay = 0;
    // Kept for the templates; the end of a dissolve only makes the component idle.
    bool DestroyOnEnd = false;
    // This object's own copy of its renderer's material, so that one block dissolves alone. The
    // renderer owns it; it is read through `renderer_` so that it is never used past the renderer.
    Material* material = nullptr;
    float onRange = 0;
    bool is_playing = false;
    float timer = 0;

    DissolveShaderAnimation() = default;
    // A copy fetches its own material instance in its first-frame hook.
    DissolveShaderAnimation(const DissolveShaderAnimation& o);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Starts, or restarts, from the current "_Range"; the first step happens in this call.
    void Play();
    // Halts where it is; "_Range" keeps its value.
    void Stop();

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayPlay();
    void PlayFrame();
    // The renderer's own material now, or nullptr once the renderer is gone.
    Material* OwnMaterial();

    Ref<MeshRenderer> renderer_;
};

}  // namespace grove
