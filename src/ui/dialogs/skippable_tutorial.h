#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// What quick play needs of the tutorial, which puts itself behind `Instance` for as long as it exists.
class ISkippableTutorial : public Interface {
public:
    static inline PerRun<Ref<ISkippableTutorial>> Instance;

    virtual void MoveAheadToStep(const std::string& stepId, int branch) = 0;
    virtual void CompleteTutorialEarly() = 0;
};

}  // namespace orvex
