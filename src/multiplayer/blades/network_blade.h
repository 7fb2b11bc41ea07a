#pragma once

#include <cstdint>
#include <vector>

#include "core/types/slice_info.h"
#include "engine/net/lag_compensation.h"
#include "gameplay/weapons/blade/blade.h"
#include "multiplayer/players/network_grabbable.h"
#include "player/input/vibration.h"

namespace engine {
class BoxCollider;
}  // namespace engine

namespace orvex {

/// The blade of a session: a networked grabbable that a player swings at the shared fruit. The host and the holder
/// turn the motion of its tip into a replicated swipe (its state, direction and speed) and test the box that it swept
/// in the last tick against the hitboxes as the holder saw them; a fast enough hit cuts, a slow one makes the holder's
/// controller buzz. Every device shows the swipe: trails, a swish at its start and a swoosh that follows the speed.
class NetworkBlade : public NetworkGrabbable {
    DECLARE_TYPE(NetworkBlade, NetworkGrabbable);

public:
    static constexpr float LoopStopDelay = BladeSwipe::LoopStopDelay;

    engine::net::Networked<Blade::SliceState> SliceState{this, Blade::SliceState::Idle,
                                                         &NetworkBlade::OnSliceStateChanged};
    engine::net::Networked<Blade::SliceDirection> SliceDirection{this, Blade::SliceDirection::None};
    /// Metres a second of the tip, in hundredths.
    engine::net::Networked<std::int32_t> SliceSpeed{this};

    float SliceSpeedValue() const { return static_cast<float>(SliceSpeed.Get()) * 0.01F; }
    /// Not while its holder moves or turns: the holder's input of the tick tells, on the host and on the holder's
    /// device alike. Without that input the holder's own rig tells on its device, and elsewhere nothing stops it.
    bool SlicingEnabled() const;
    /// Whether the direction lies within the allowed ones.
    bool HasFlag(Blade::SliceDirection direction) const;

    /// The box swept in the last tick: from the midpoint of the blade then to its midpoint now.
    void GetBB(Vec3& center, Vec3& extents, Quat& rotation) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnNetworkSpawned() override;
    void OnNetworkTick() override;
    void OnNetworkRender() override;

private:
    void UpdateSliceState(Vec3 tipPosLocal, Vec3 basePosLocal);
    void TickCollision(Vec3 tipPosLocal, Vec3 basePosLocal);
    void TickSlice(const SliceInfo& sliceInfo);
    void UpdateSounds(float sliceSpeed);
    void OnSliceStateChanged();
    void OnBladeReleased(NetworkGrabbable& grabbable);
    void Vibrate(const VibrationSettingsCurve& pattern) const;
    bool IsHeldHere() const;

    Ref<Object> m_base;
    Ref<Object> m_tip;  ///< Its forward is the axis of a swipe.
    Ref<engine::BoxCollider> m_bladeCollider;
    LayerMask m_bladeLayerMask = LayerMask::Everything();
    float m_restingMinSliceSpeed = 0.01F;  ///< Metres a tick that a blade lying about must move to test for hits.
    VibrationSettingsCurve m_deflectVibration;
    /// The swipe, the trails and the sounds, as a blade held alone has them.
    BladeSwipe m_swipe;

    float m_restingMinSliceSpeedSqr = 0;
    Vec3 m_lastPosition;
    Vec3 m_lastTipPosLocal;
    Vec3 m_lastBasePosLocal;
    Vec3 m_lastTipPosWorld;
    Vec3 m_lastBasePosWorld;
    GrabbableState m_lastGrabState = GrabbableState::Resting;

    /// One query at a time fills it, for every blade.
    static inline PerRun<std::vector<engine::net::LagCompensatedHit>> s_hits;
};

}  // namespace orvex
