#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class AchievementBase;

/// Sets its achievements watching when it starts.
class AchievementHolder : public Component {
    DECLARE_TYPE(AchievementHolder, Component);

public:
    void InitializeAllAchievements();

private:
    void OnStart() override { InitializeAllAchievements(); }

    std::vector<Ref<AchievementBase>> m_achievements;
};

/// Unlocks an achievement when an event list calls it, or has called it often enough in this scene.
class AchievementUnlocker : public Component {
    DECLARE_TYPE(AchievementUnlocker, Component);

public:
    void UnlockAchievement();

private:
    Ref<AchievementBase> m_achievement;
    bool m_useCounter = false;
    int m_wantedCount = 0;
    int m_currentCount = 0;
};

}  // namespace orvex
