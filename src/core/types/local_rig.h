#pragma once

#include "core/prelude.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace orvex {

/// What the core needs of the local player's rig, which puts itself behind `Instance`. Often there is none.
class ILocalRig : public Interface {
public:
    static inline PerRun<Ref<ILocalRig>> Instance;

    virtual const Object& RigRoot() const = 0;
    virtual Vec3 HeadPosition() const = 0;

    /// Where the head camera looks.
    virtual Vec3 Facing() const = 0;
};

}  // namespace orvex
