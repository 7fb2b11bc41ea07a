#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/networked.h"

namespace engine::net {

/// Replicates its object's pose. The peers that simulate the object write the pose into state after every tick; at
/// render time every peer shows a blend: between the last two ticks where this peer simulates it, between the two
/// snapshots around the remote view elsewhere. A teleport is never blended across.
class NetworkTransform : public NetworkBehaviour {
    DECLARE_TYPE(NetworkTransform, NetworkBehaviour);

public:
    enum class InterpolationSource {
        Auto,       ///< Predicted where this peer simulates the object, from snapshots elsewhere.
        Predicted,  ///< Between this peer's own last two ticks.
        Snapshots,  ///< Between the two snapshots around the remote view.
        None,       ///< The state as it is.
    };

    Networked<Vec3> Position{this};
    Networked<Quat> Rotation{this, Quat(1, 0, 0, 0)};
    Networked<std::int32_t> TeleportCount{this};

    /// Moves the object at once, in state and in the picture, without a blend from where it was.
    void Teleport(Vec3 position, Quat rotation);
    InterpolationSource Source() const { return m_source; }
    void SetInterpolationSource(InterpolationSource source) { m_source = source; }
    /// What the blend moves, a child that holds the model; the object itself when empty.
    const Ref<Object>& InterpolationTarget() const { return m_interpolationTarget; }
    /// From the next render on; none blends the object itself.
    void SetInterpolationTarget(const Ref<Object>& target) { m_interpolationTarget = target; }

    /// While set, something that every peer knows already places the object (a hand that holds it, say): the peers that
    /// simulate it stop writing its pose into state, and no peer moves it from state; their ticks start from where the
    /// last tick left it. Local to each peer, which decides it from replicated state; cleared, the next tick writes the
    /// pose again.
    void SetPoseImplied(bool implied);
    bool PoseImplied() const { return m_poseImplied; }

    /// Changes smaller than these leave the state alone: the pose is written only once it has moved further than
    /// `metres`, and the rotation once it has turned further than `degrees`, from what the state holds. For a pose that
    /// a device's tremble moves; the object itself keeps its exact pose. 0, the default, writes every change.
    void SetSteadiness(float metres, float degrees) {
        m_steadyMetres = metres;
        m_steadyDegrees = degrees;
    }

    /// The two poses around this frame's render and the blend; false when there are not two, or a teleport lies
    /// between them.
    bool TryGetInterpolationData(Vec3& fromPosition, Quat& fromRotation, Vec3& toPosition, Quat& toRotation,
                                 float& alpha) const;

private:
    void OnNetworkSpawned() override;
    void OnAfterNetworkTick() override;
    void OnNetworkRender() override;
    void OnBeforeNetworkTick() override;

    Ref<Object> m_interpolationTarget;
    InterpolationSource m_source = InterpolationSource::Auto;
    bool m_showsBlend = false;  ///< The object stands at a blended pose that the next tick must undo.
    bool m_poseImplied = false;
    float m_steadyMetres = 0;
    float m_steadyDegrees = 0;
    // While the pose is implied: where the last tick left the object.
    Vec3 m_tickPosition{};
    Quat m_tickRotation{1, 0, 0, 0};
};

}  // namespace engine::net
