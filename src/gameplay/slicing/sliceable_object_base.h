#pragma once

#include <string>
#include <vector>

#include "core/geometry/geometry_3d.h"
#include "core/types/slice_info.h"
#include "player/input/vibration.h"

namespace orvex {

class Blade;
class Fruit;
class ISound;

/// Makes its object something that weapons can cut, skewer or knock away. It answers their hit tests and turns their
/// decisions into events; what a cut does is up to whoever listens.
class SliceableObjectBase : public Component {
    DECLARE_TYPE(SliceableObjectBase, Component);

public:
    using SliceInfo = orvex::SliceInfo;

    // Each follows the object's own event.
    static inline PerRun<Event<SliceableObjectBase&, const SliceInfo&>> OnAnySliced;
    static inline PerRun<Event<SliceableObjectBase&, Blade&>> OnAnySkewered;
    static inline PerRun<Event<SliceableObjectBase&>> OnAnyDeflected;
    static inline PerRun<Event<SliceableObjectBase&>> OnAnyRecycled;

    /// The enabled ones, in the order of their enabling. A cut can change it: copy what you need first.
    static const std::vector<SliceableObjectBase*>& SliceableObjects() { return *s_sliceableObjects; }

    virtual Ref<engine::Collider> Collider() const = 0;
    /// A dilation of 1 tests the collider as it is; more is more forgiving.
    virtual bool IsTriangleIntersecting(const Geometry3D::Triangle& triangle, float colliderDilation) const = 0;
    virtual bool IsLineIntersecting(const Geometry3D::Line& line, float colliderDilation) const = 0;
    virtual Vec3 GetImpactPoint(const Geometry3D::Line& line) const;
    virtual float ColliderRadius() const = 0;
    /// No hit test at that dilation succeeds outside it.
    virtual Geometry3D::Sphere HitBounds(float colliderDilation) const;

    /// Readies it for another life.
    void Initialise(float skeweredMaxDistanceFromTip, float minSkeweringPenetrationDepth, Ref<ISound> deflectSound);

    /// Checks nothing: the listeners decide whether the cut counts.
    void Slice(const SliceInfo& sliceInfo);
    void Skewer(Blade& blade);
    void Deflect(const std::string& deflectorType);
    void Recycled();

    /// Refuses a position that is not finite.
    void SetPosition(Vec3 newPosition);
    /// A fruit's is in metres a second, anything else's in metres a physics step.
    Vec3 Velocity() const;
    Vec3 PreviousFramePosition() const;
    /// A fruit's visible radius; 0 for anything else.
    float DefaultRadiusScaled() const;

    bool IsAFruit() const { return static_cast<bool>(Fruit); }
    float ColliderHitTolerance() const { return m_colliderHitTolerance; }
    float SliceForceMinThreshold() const { return m_sliceForceMinThreshold; }
    float SkewerForceMinThreshold() const { return m_skewerForceMinThreshold; }
    float BadSliceQualityModifier() const { return m_badSliceQualityModifier; }
    float MaxDeflectionVelocity() const { return m_maxDeflectionVelocity; }
    float MaxDistanceFromBlade() const { return m_maxDistanceFromBlade; }
    float MaxDistanceFromBladeSqr() const { return Square(m_maxDistanceFromBlade); }
    void SetMaxDistanceFromBlade(float metres) { m_maxDistanceFromBlade = metres; }
    bool CanBeDeflected() const { return m_canBeDeflected; }
    void SetCanBeDeflected(bool canBeDeflected) { m_canBeDeflected = canBeDeflected; }
    bool HasBeenDeflected() const { return m_hasBeenDeflected; }
    bool UseExactColliderBoundsForDeflection() const { return m_useExactColliderBoundsForDeflection; }
    const std::string& DeflectorType() const { return m_deflectorType; }
    const Ref<ISound>& DeflectSound() const { return m_deflectSound; }
    const VibrationSettingsCurve& SliceVibration() const { return m_sliceVibration; }
    const VibrationSettingsCurve& DeflectVibration() const { return m_deflectVibration; }
    const VibrationSettingsCurve& SkewerVibration() const { return m_skewerVibration; }

    Event<const SliceInfo&> OnSliced;
    Event<Blade&> OnSkewered;
    Event<> OnDeflected;
    Event<SliceableObjectBase&> OnRecycled;

    bool m_canBeSkewered = true;
    Ref<orvex::Fruit> Fruit;  ///< On the same object; empty for a prop.
    Ref<Blade> BladeSkeweredTo;
    bool IsSkewered = false;
    float MinPenetrationDepth = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    static inline PerRun<std::vector<SliceableObjectBase*>> s_sliceableObjects;

    bool m_canBeDeflected = true;
    float m_maxDistanceFromBlade = 0;  ///< Metres between its centre and the axis of a blade that skewers it.
    bool m_useExactColliderBoundsForDeflection = true;
    float m_colliderHitTolerance = 1;    ///< The dilation for a blade's first, forgiving test.
    float m_sliceForceMinThreshold = 3;  ///< Metres a second.
    float m_skewerForceMinThreshold = 0.5F;
    float m_badSliceQualityModifier = 4;  ///< Multiplies the cut threshold where the blade is blunt.
    float m_minPenetrationDepth = 0.02F;  ///< Metres.
    float m_maxDeflectionVelocity = 150;  ///< A squared speed: a fruit that gets a body this fast is stopped instead.
    VibrationSettingsCurve m_sliceVibration;
    VibrationSettingsCurve m_deflectVibration;
    VibrationSettingsCurve m_skewerVibration;
    Ref<ISound> m_deflectSound;  ///< Optional.

    Vec3 m_previousPos;
    Vec3 m_velocity;
    bool m_hasBeenDeflected = false;
    std::string m_deflectorType;
};

}  // namespace orvex
