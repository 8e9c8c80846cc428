#include "anim/MoveAnimation.h"

#include <algorithm>

#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {
GROVE_COMPONENT(MoveAnimation)

namespace {
// An object marked for destruction is already gone as far as a move is concerned.
bool Exists(const Ref<SceneObject>& o) { return o && !o->IsDestroyed(); }
}  // namespace

void MoveAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void MoveAnimation::OnFrame() {
    if (!*is_playing) return;
    timer += Time::deltaTime();
    if (timer >= timeAnimation) {
        timer = timeAnimation;
        FrameAnimation();
        EndAnimation();
    } else {
        FrameAnimation();
    }
}

Routine MoveAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    Play();
}

void MoveAnimation::Play(Vec3 ToPosition, Callback funcEndAnimation) {
    EndPosition = ToPosition;
    Play(std::move(funcEndAnimation));
}

void MoveAnimation::Play(Callback funcEndAnimation) {
    eventEndAnimation.RemoveAll();
    if (funcEndAnimation) eventEndAnimation.Add(std::move(funcEndAnimation));
    StartAnimation();
}

void MoveAnimation::Stop() { *is_playing = false; }

void MoveAnimation::StartAnimation() {
    if (*is_playing) *is_playing = false;
    animatiobObjects = Exists(ObjectToAnimation) ? ObjectToAnimation : Ref<SceneObject>(&gameObject());
    const Transform& t = animatiobObjects->transform();
    startPosition = IsLocal() ? t.localPosition() : t.position();
    if (_SelectTimeOrSpeed != SelectTimeOrSpeed::Time) {
        // No speed means no way to get there by pace: the move takes no time.
        timeAnimation = TimeOrSpeed > 0 ? Vec3::Distance(startPosition, EndPosition) / TimeOrSpeed : 0.0f;
    } else {
        timeAnimation = std::max(0.0f, TimeOrSpeed);
    }
    timer = 0;
    FrameAnimation();
    *is_playing = true;
}

void MoveAnimation::FrameAnimation() {
    float fraction = timeAnimation > 0 ? Mathf::Clamp01(timer / timeAnimation) : 1.0f;
    // The blend at 1 can miss the target by a rounding step; the end must land on it exactly.
    Vec3 position = fraction >= 1.0f ? EndPosition : startPosition + (EndPosition - startPosition) * fraction;
    if (!Exists(animatiobObjects)) {
        *is_playing = false;
        return;
    }
    Transform& t = animatiobObjects->transform();
    if (IsLocal()) t.SetLocalPosition(position);
    else t.SetPosition(position);
}

void MoveAnimation::EndAnimation() {
    *is_playing = false;
    // The object this move moved, even if a callback starts a new move of another one.
    Ref<SceneObject> moved = animatiobObjects;
    eventEndAnimation.Invoke();
    if (DestroyOnEnd && Exists(moved))
        if (Scene* s = moved->scene()) s->Destroy(moved.get());
}

bool MoveAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void MoveAnimation::Fields(FieldVisitor& v) {
    v("PositionGlobalOrLocal", PositionGlobalOrLocal);
    v("EndPosition", EndPosition);
    v("_SelectTimeOrSpeed", _SelectTimeOrSpeed);
    v("TimeOrSpeed", TimeOrSpeed);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
    v("DestroyOnEnd", DestroyOnEnd);
}

}  // namespace grove
