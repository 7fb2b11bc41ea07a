#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/scene/event.h"

namespace orvex {

/// One of the achievements that the platform keeps. This kind is unlocked from outside; subclasses watch for
/// themselves. An age-restricted account has none.
class AchievementBase : public Asset {
    DECLARE_TYPE(AchievementBase, Asset);

public:
    static inline PerRun<Event<>> OnAchievementUnlocked;

    /// Starts watching.
    virtual void Initialize() {}
    virtual void Unlock();
    /// False until the platform has answered.
    bool IsUnlocked() const;

    std::string m_id;  ///< The platform's.
    Event<> OnThisAchievementUnlocked;
};

}  // namespace orvex
