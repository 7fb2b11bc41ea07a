#pragma once

#include <optional>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/scene/object.h"

namespace orvex {

class Unlockable;

/// What start-up needs of the tutorial.
class IStartUpTutorial : public Interface {
public:
    struct StepPlace {
        AreaType area = AreaType::Unknown;
        Ref<Object> location;  ///< The step's teleport location, or else its own object.
    };

    virtual void SetRunOnStart(bool runOnStart) = 0;
    /// Reads its saved state.
    virtual void Load() = 0;
    virtual bool IsComplete() const = 0;
    /// Nothing when there is no current step.
    virtual std::optional<StepPlace> CurrentStepPlace() const = 0;
    virtual void LocalizeEverything() = 0;
    virtual void Run() = 0;

    // The two rewards, one of which a player who has finished must own.
    virtual Ref<Unlockable> ArcheryUnlockable() const = 0;
    virtual Ref<Unlockable> BladeUnlockable() const = 0;
};

}  // namespace orvex
