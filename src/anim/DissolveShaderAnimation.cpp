/*
 * Moves the material's _Range value from wherever it stands to ToRange over TimeAnimation. Play,
 * called directly, by name or by the delayed routine, records the start value and runs the first
 * step; OnFrame then runs one step per frame until the last one clears is_playing.
 */
#include "anim/DissolveShaderAnimation.h"

#include <algorithm>

#include "host/data/FieldVisitor.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {
constexpr const char* kRange = "_Range";
}

// Leaves out renderer_ and material, which belong to the original's object; OnFirstFrame looks
// them up again for the copy.
DissolveShaderAnimation::DissolveShaderAnimation(const DissolveShaderAnimation& o)
    : Component(o),
      TimeAnimation(o.TimeAnimation),
      ToRange(o.ToRange),
      PlayOnCreate(o.PlayOnCreate),
      StartDelay(o.StartDelay),
      DestroyOnEnd(o.DestroyOnEnd),
      onRange(o.onRange),
      is_playing(o.is_playing),
      timer(o.timer) {}

void DissolveShaderAnimation::OnFirstFrame() {
    renderer_ = GetComponent<MeshRenderer>();
    material = renderer_ ? renderer_->material() : nullptr;
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

Material* DissolveShaderAnimation::OwnMaterial() {
    // The renderer hands out a fresh copy if its shared material was swapped since.
    material = renderer_ ? renderer_->material() : nullptr;
    return material;
}

Routine DissolveShaderAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    Play();
}

void DissolveShaderAnimation::OnFrame() {
    if (is_playing) PlayFrame();
}

void DissolveShaderAnimation::Play() {
    Material* own = OwnMaterial();
    // Starting from the present value means a replay after Stop goes on from the value reached,
    // but takes the full TimeAnimation again. Without a material the start is 0 and the clock
    // still runs.
    onRange = own ? own->GetFloat(kRange) : 0.0f;
    timer = 0;
    is_playing = true;
    PlayFrame();
}

// Keeps timer and the material's value as they are; the next Play resets the clock.
void DissolveShaderAnimation::Stop() { is_playing = false; }

void DissolveShaderAnimation::PlayFrame() {
    timer += Time::deltaTime();
    bool last = false;
    // With TimeAnimation 2, onRange 0 and ToRange 1, timer 0.5 writes 0.25; a step that takes
    // timer to 2.1 is cut to 2 and writes 1.
    if (timer >= TimeAnimation) {
        timer = TimeAnimation;
        last = true;
    }
    // A zero or negative duration ends at once on ToRange instead of dividing by it.
    float fraction = TimeAnimation > 0 ? std::clamp(timer / TimeAnimation, 0.0f, 1.0f) : 1.0f;
    // The last step writes ToRange itself: the blend at fraction 1 may miss it by a rounding.
    float value = last ? ToRange : onRange + (ToRange - onRange) * fraction;
    if (Material* own = OwnMaterial()) own->SetFloat(kRange, value);
    if (last) is_playing = false;
}

bool DissolveShaderAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void DissolveShaderAnimation::Fields(FieldVisitor& v) {
    v("TimeAnimation", TimeAnimation);
    v("ToRange", ToRange);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
    v("DestroyOnEnd", DestroyOnEnd);
    v("onRange", onRange);
    v("is_playing", is_playing);
    v("timer", timer);
}

GROVE_COMPONENT(DissolveShaderAnimation)

}  // namespace grove
