#pragma once

#include "core/types/grabbable_interface.h"
#include "core/types/local_rig.h"
#include "engine/scene/component.h"

namespace orvex {

/// A grabbable whose spawn pivot is one metre below its origin.
class TestGrabbable : public Component, public IGrabbable {
    DECLARE_TYPE(TestGrabbable, Component, IGrabbable);

public:
    GrabbableState CurrentState() const override { return state; }
    Ref<IHand> CurrentHand() const override { return nullptr; }
    Vec3 InstantVelocity() const override { return kZero; }
    Vec3 AverageVelocity() const override { return kZero; }
    Vec3 GetSpawnPosition(const Object& spawnTransform) const override { return spawnTransform.Position() + kUp; }
    void Freeze(bool freezing) override { isFrozen = freezing; }

    void Grab();

    GrabbableState state = GrabbableState::Resting;
    bool isFrozen = false;
};

/// A rig that stands and looks as its object does.
class TestRig : public Component, public ILocalRig {
    DECLARE_TYPE(TestRig, Component, ILocalRig);

    void OnCreate() override { Instance = this; }
    const Object& RigRoot() const override { return Owner(); }
    Vec3 HeadPosition() const override { return Owner().Position(); }
    Vec3 Facing() const override { return Owner().Forward(); }
};

/// Writes down what event lists tell it.
class Diary : public Component {
    DECLARE_TYPE(Diary, Component);

public:
    void Note(const std::string& word) { text += word + " "; }
    std::string Take() { return std::exchange(text, {}); }

    std::string text;
};

}  // namespace orvex
