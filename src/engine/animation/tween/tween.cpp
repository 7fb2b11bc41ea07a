#include "engine/animation/tween/tween.h"

#include "engine/animation/tween/running_tween.h"

namespace engine {

std::shared_ptr<RunningTween> Tween::Lock() const {
    auto tween = m_tween.lock();
    return tween && !tween->IsKilled() && !tween->IsOrphaned() ? tween : nullptr;
}

template <class Change>
Tween Tween::Edit(Change change) const {
    if (const auto tween = Lock()) change(*tween);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return Edit([&](RunningTween& tween) { tween.ease = ease; });
}

Tween Tween::SetEase(const Curve& curve) const {
    return Edit([&](RunningTween& tween) { tween.easeCurve = curve; });
}

Tween Tween::SetDelay(float seconds) const {
    return Edit([&](RunningTween& tween) { tween.delay = seconds; });
}

Tween Tween::SetLoops(int passes, LoopType type) const {
    return Edit([&](RunningTween& tween) {
        tween.loops = passes;
        tween.loopType = type;
    });
}

Tween Tween::SetUnscaled(bool unscaled) const {
    return Edit([&](RunningTween& tween) { tween.unscaled = unscaled; });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return Edit([&](RunningTween& tween) { tween.autoKill = autoKill; });
}

Tween Tween::OnStart(Action action) const {
    return Edit([&](RunningTween& tween) { tween.onStart = tween.Guard(std::move(action)); });
}

Tween Tween::OnUpdate(Action action) const {
    return Edit([&](RunningTween& tween) { tween.onUpdate = tween.Guard(std::move(action)); });
}

Tween Tween::OnLoop(Action action) const {
    return Edit([&](RunningTween& tween) { tween.onLoop = tween.Guard(std::move(action)); });
}

Tween Tween::OnComplete(Action action) const {
    return Edit([&](RunningTween& tween) { tween.onComplete = tween.Guard(std::move(action)); });
}

Tween Tween::OnKill(Action action) const {
    return Edit([&](RunningTween& tween) { tween.onKill = tween.Guard(std::move(action)); });
}

Tween Tween::OnWaypoint(std::function<void(int)> action) const {
    return Edit([&](RunningTween& tween) { tween.onWaypoint = std::move(action); });
}

Tween Tween::Append(const Tween& part) const {
    return Edit([](RunningTween& sequence) { sequence.lastAppendedAt = sequence.duration; }).Join(part);
}

Tween Tween::Join(const Tween& part) const {
    return Edit([&](RunningTween& sequence) {
        const auto child = part.Lock();
        if (child && !child->IsNested() && child.get() != &sequence) sequence.Nest(child, sequence.lastAppendedAt);
    });
}

Tween Tween::AppendInterval(float seconds) const {
    return Edit([&](RunningTween& sequence) {
        sequence.lastAppendedAt = sequence.duration;
        sequence.duration += seconds;
    });
}

Tween Tween::AppendCallback(Action action) const {
    return Edit([&](RunningTween& sequence) {
        const Entity& owner = *sequence.owner.AsEntity();
        Append(Tween(RunningTween::Start(owner, owner, 0)).OnComplete(std::move(action)));
    });
}

void Tween::Pause() const {
    Edit([](RunningTween& tween) { tween.playing = false; });
}

void Tween::Resume() const {
    Edit([](RunningTween& tween) { tween.playing = tween.backwards || !tween.IsComplete(); });
}

void Tween::PlayForwards() const {
    Edit([](RunningTween& tween) { tween.backwards = false; }).Resume();
}

void Tween::PlayBackwards() const {
    Edit([](RunningTween& tween) { tween.playing = tween.backwards = true; });
}

void Tween::Rewind() const {
    Pause();
    Edit([](RunningTween& tween) { tween.Rewind(); });
}

void Tween::Restart() const {
    Rewind();
    Resume();
}

void Tween::Complete() const {
    Edit([](RunningTween& tween) { tween.Complete(); });
}

bool Tween::Kill(bool complete) const {
    const auto tween = Lock();
    if (!tween) return false;
    if (complete) tween->Complete();
    tween->Kill();
    return true;
}

bool Tween::IsPlaying() const {
    const auto tween = Lock();
    return tween && tween->playing;
}

bool Tween::IsComplete() const {
    const auto tween = Lock();
    return tween && tween->IsComplete();
}

float Tween::Elapsed() const {
    const auto tween = Lock();
    return tween ? tween->Elapsed() : 0;
}

}  // namespace engine
