#include "engine/animation/tween/running_tween.h"

#include <vector>

#include "engine/scene/per_run.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

bool IsOnItsOwnAndAlive(const RunningTween& tween) {
    return !tween.IsKilled() && !tween.IsNested() && !tween.IsOrphaned();
}

struct TweenList {
    TweenList() {
        Runtime::AddSystem(Stage::Tweens, [this] { Advance(); });
    }

    void Advance() {
        // Those that callbacks start wait for the next frame.
        const std::size_t count = tweens.size();
        for (std::size_t index = 0; index < count; ++index) {
            RunningTween& tween = *tweens[index];
            if (!tween.playing || !IsOnItsOwnAndAlive(tween)) continue;
            try {
                tween.Advance(tween.unscaled ? Time::UnscaledDelta() : Time::Delta());
            } catch (...) {
                ReportException(tween.owner.AsEntity(), "a tween");
                tween.Kill();
            }
        }
        std::erase_if(tweens, [](const auto& tween) { return !IsOnItsOwnAndAlive(*tween); });
    }

    std::vector<std::shared_ptr<RunningTween>> tweens;
};

PerRun<TweenList> allTweens;

}  // namespace

std::shared_ptr<RunningTween> RunningTween::Start(const Entity& owner, const Entity& target, float seconds) {
    auto tween = std::make_shared<RunningTween>();
    tween->owner = RefBase(owner, nullptr);
    tween->target = RefBase(target, nullptr);
    tween->duration = seconds;
    return allTweens->tweens.emplace_back(std::move(tween));
}

int RunningTween::ForTarget(const Entity& target, const std::function<bool(RunningTween&)>& action) {
    int affected = 0;
    const std::size_t count = allTweens->tweens.size();
    for (std::size_t index = 0; index < count; ++index) {
        RunningTween& tween = *allTweens->tweens[index];
        if (tween.target.Id() == target.Id() && IsOnItsOwnAndAlive(tween) && action(tween)) ++affected;
    }
    return affected;
}

RunningTween::Action RunningTween::Guard(Action action) const {
    if (!action) return {};
    return [culprit = owner, action = std::move(action)] { Guarded(culprit.AsEntity(), "a tween's callback", action); };
}

}  // namespace engine
