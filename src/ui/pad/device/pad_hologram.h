#pragma once

#include "engine/scene/component.h"
#include "player/rig/wrist_pad.h"

namespace orvex {

class PadStorageController;
class SettingsPlayerDataObject;

/// The ghost of the pad that marks its place on the wrist, for as long as a hand may take it from there.
class PadHologram : public Component, public IPadHologram {
    DECLARE_TYPE(PadHologram, Component, IPadHologram);

public:
    /// Moves to the right side when the hands are flipped, else to the left.
    void Apply(bool flipHands);
    void HologramActive(bool disabled);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnCountdownStarted() { m_disableHologram.Lock(this); }
    void OnGameOver() { m_disableHologram.Release(this); }
    void OnSettingsChanged(const SettingsPlayerDataObject& settings);

    // Each side's pose is local to its parent. Without one, it keeps the parent that it has.
    Ref<Object> m_leftSideParent;
    Vec3 m_leftSidePosition;
    Vec3 m_leftSideRotation;  ///< Euler degrees.
    Ref<Object> m_rightSideParent;
    Vec3 m_rightSidePosition;
    Vec3 m_rightSideRotation;
    Ref<Object> m_hologramObject;
    Ref<PadStorageController> m_padStorageController;  ///< None on a networked pad, which has no slot.
};

}  // namespace orvex
