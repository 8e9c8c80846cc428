#include "anim/RotateRepeatAnimation.h"

#include "anim/RotationPass.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
GROVE_COMPONENT(RotateRepeatAnimation)

namespace {
bool Exists(const Ref<SceneObject>& o) { return o && !o->IsDestroyed(); }
}  // namespace

void RotateRepeatAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void RotateRepeatAnimation::OnFrame() {
    if (*is_playing) PlayFrame();
}

Routine RotateRepeatAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    Play();
}

void RotateRepeatAnimation::Play() {
    animatiobObjects = Exists(ObjectToAnimation) ? ObjectToAnimation : Ref<SceneObject>(&gameObject());
    const Transform& t = animatiobObjects->transform();
    start_angle = IsLocal() ? t.localEulerAngles() : t.eulerAngles();
    timeAnimation = RotationPass::PassDuration(_SelectTimeOrSpeed != SelectTimeOrSpeed::Time, TimeOrSpeed,
                                               start_angle, EndAngle);
    cycle_minus = false;
    timer = 0;
    *is_playing = true;
}

void RotateRepeatAnimation::Stop() { *is_playing = false; }

void RotateRepeatAnimation::PlayFrame() {
    bool end = RotationPass::Advance(timer, timeAnimation, cycle_minus, Time::deltaTime());
    Vec3 angles =
        RotationPass::Blend(start_angle, EndAngle, RotationPass::Fraction(timer, timeAnimation, cycle_minus));
    // Without its object the rotation runs on without effect.
    if (Exists(animatiobObjects)) {
        Transform& t = animatiobObjects->transform();
        if (IsLocal()) t.SetLocalEulerAngles(angles);
        else t.SetEulerAngles(angles);
    }
    if (end) RotationPass::AfterPassEnd(timer, cycle_minus, _SelectRoundOrPinPong != SelectRoundOrPinPong::Round);
}

bool RotateRepeatAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void RotateRepeatAnimation::Fields(FieldVisitor& v) {
    v("RotateGlobalOrLocal", RotateGlobalOrLocal);
    v("_SelectRoundOrPinPong", _SelectRoundOrPinPong);
    v("_SelectTimeOrSpeed", _SelectTimeOrSpeed);
    v("TimeOrSpeed", TimeOrSpeed);
    v("EndAngle", EndAngle);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
}

}  // namespace grove
