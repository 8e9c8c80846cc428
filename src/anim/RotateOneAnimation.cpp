#include "anim/RotateOneAnimation.h"

#include "anim/RotationPass.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {
GROVE_COMPONENT(RotateOneAnimation)

namespace {
bool Exists(const Ref<SceneObject>& o) { return o && !o->IsDestroyed(); }
}  // namespace

void RotateOneAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void RotateOneAnimation::OnFrame() {
    if (*is_playing) PlayFrame();
}

Routine RotateOneAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    Play();
}

void RotateOneAnimation::Play(Callback funcEndAnimation) {
    eventEndAnimation.RemoveAll();
    if (funcEndAnimation) eventEndAnimation.Add(std::move(funcEndAnimation));
    StartAnimation();
}

void RotateOneAnimation::Stop() { *is_playing = false; }

void RotateOneAnimation::StartAnimation() {
    animatiobObjects = Exists(ObjectToAnimation) ? ObjectToAnimation : Ref<SceneObject>(&gameObject());
    const Transform& t = animatiobObjects->transform();
    start_angle = IsLocal() ? t.localEulerAngles() : t.eulerAngles();
    timeAnimation = RotationPass::PassDuration(_SelectTimeOrSpeed != SelectTimeOrSpeed::Time, TimeOrSpeed,
                                               start_angle, EndAngle);
    *is_playing = true;
    timer = 0;
}

void RotateOneAnimation::PlayFrame() {
    bool end = RotationPass::Advance(timer, timeAnimation, false, Time::deltaTime());
    Vec3 angles = RotationPass::Blend(start_angle, EndAngle, RotationPass::Fraction(timer, timeAnimation, false));
    // An object that went mid-turn does not stop the turn: the clock runs out and the end runs.
    if (Exists(animatiobObjects)) {
        Transform& t = animatiobObjects->transform();
        if (IsLocal()) t.SetLocalEulerAngles(angles);
        else t.SetEulerAngles(angles);
    }
    if (end) EndAnimation();
}

void RotateOneAnimation::EndAnimation() {
    *is_playing = false;
    Ref<SceneObject> turned = animatiobObjects;
    eventEndAnimation.Invoke();
    if (DestroyOnEnd && Exists(turned))
        if (Scene* s = turned->scene()) s->Destroy(turned.get());
}

bool RotateOneAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void RotateOneAnimation::Fields(FieldVisitor& v) {
    v("RotateGlobalOrLocal", RotateGlobalOrLocal);
    v("_SelectTimeOrSpeed", _SelectTimeOrSpeed);
    v("TimeOrSpeed", TimeOrSpeed);
    v("EndAngle", EndAngle);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
    v("DestroyOnEnd", DestroyOnEnd);
}

}  // namespace grove
