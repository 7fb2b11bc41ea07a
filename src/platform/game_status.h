#pragma once

#include <string>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "core/types/hand_side.h"
#include "engine/scene/per_run.h"

// What the platform and analytics need of the layers above them. Each of those puts itself behind its `Instance` when
// it is created, and any of them may be absent.

namespace orvex::Platform {

/// The local player's rig.
class IPlayerStatus : public Interface {
public:
    static inline PerRun<Ref<IPlayerStatus>> Instance;

    /// Locks or releases both the locomotion block and the snap-turn block in `owner`'s name.
    virtual void SetMovementBlocked(const Entity& owner, bool blocked) = 0;
    virtual bool IsHoldingSomething() const = 0;
    /// The analytics name of what that hand holds; empty if there is none.
    virtual std::string HeldAnalyticName(HandSide side) const = 0;
};

/// Where in the hub the player is.
class IAreaStatus : public Interface {
public:
    static inline PerRun<Ref<IAreaStatus>> Instance;

    virtual AreaType CurrentArea() const = 0;
    /// On the unscaled clock.
    virtual float TimeEnteredArea() const = 0;
};

enum class TutorialState { Loading, Active, Inactive };

struct TutorialStatus {
    /// The tutorial keeps it true: loading until its saved state is read, then active for as long as it exists.
    static inline PerRun<TutorialState> State{TutorialState::Loading};
};

}  // namespace orvex::Platform
