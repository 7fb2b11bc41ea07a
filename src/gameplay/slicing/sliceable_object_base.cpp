/*
 * Keeps the list of enabled sliceables, tracks how they move and passes on what weapons do to
 * them. For a prop, OnEnable notes a starting position and OnPhysicsStep measures the motion from
 * there; a fruit's motion comes from its own physics. Skewer and Deflect record their state before
 * they raise the object's event and then the shared one, so listeners already read the new state.
 */
#include "gameplay/slicing/sliceable_object_base.h"

#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/pools/pooled_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/weapons/blade/blade.h"

namespace orvex {

DESCRIBE_TYPE(SliceableObjectBase) {
    FIELD(m_canBeSkewered);
    FIELD(m_canBeDeflected);
    FIELD(m_maxDistanceFromBlade);
    FIELD(m_useExactColliderBoundsForDeflection);
    FIELD(m_colliderHitTolerance);
    FIELD(m_sliceForceMinThreshold);
    FIELD(m_skewerForceMinThreshold);
    FIELD(m_badSliceQualityModifier);
    FIELD(m_minPenetrationDepth);
    FIELD(m_maxDeflectionVelocity);
    FIELD(m_sliceVibration);
    FIELD(m_deflectVibration);
    FIELD(m_skewerVibration);
    FIELD(m_deflectSound);
}

void SliceableObjectBase::OnCreate() {
    // The public depth starts from the content value, and Initialise can replace it later without
    // touching that value.
    MinPenetrationDepth = m_minPenetrationDepth;
    Fruit = GetComponent<orvex::Fruit>();
    if (const auto pooled = GetComponent<PooledObject>())
        pooled->OnRecycle.Subscribe(this, &SliceableObjectBase::Recycled);
}

void SliceableObjectBase::OnEnable() {
    // Without a fresh start here, the first physics step of a prop would count any move made while
    // it was disabled as velocity.
    m_previousPos = Owner().Position();
    m_deflectorType = "Blade";
    s_sliceableObjects->push_back(this);
}

// The list holds plain pointers, so an object that stayed in it after its destruction would leave
// a dangling one.
void SliceableObjectBase::OnDisable() { std::erase(*s_sliceableObjects, this); }

void SliceableObjectBase::OnPhysicsStep() {
    if (Fruit) return;
    // The displacement of one step, not divided by time: a prop that moved 0.1 m gets a length of
    // 0.1. It has to be read before the next line overwrites the old position.
    m_velocity = Owner().Position() - m_previousPos;
    m_previousPos = Owner().Position();
}

void SliceableObjectBase::OnFrame() {
    if (Fruit) Fruit->UpdateFruit();
}

Vec3 SliceableObjectBase::GetImpactPoint(const Geometry3D::Line& line) const {
    return Geometry3D::ClosestPoint(line, Owner().Position());
}

Geometry3D::Sphere SliceableObjectBase::HitBounds(float colliderDilation) const {
    const Bounds bounds = Collider()->WorldBounds();
    // The extents reach from the centre to a corner. With extents of (0.3, 0.4, 0) the radius is
    // 0.5, and a dilation of 1.2 makes it 0.6. A dilation below 1 counts as 1, so the sphere never
    // gets smaller than the bounds.
    return {bounds.center, Length(bounds.extents) * std::max(colliderDilation, 1.0F)};
}

void SliceableObjectBase::Initialise(float skeweredMaxDistanceFromTip, float minSkeweringPenetrationDepth,
                                     Ref<ISound> deflectSound) {
    m_maxDistanceFromBlade = skeweredMaxDistanceFromTip;
    MinPenetrationDepth = minSkeweringPenetrationDepth;
    m_deflectSound = deflectSound;
    IsSkewered = false;
    BladeSkeweredTo = nullptr;
    m_hasBeenDeflected = false;
}

void SliceableObjectBase::Slice(const SliceInfo& sliceInfo) {
    OnSliced.Raise(sliceInfo);
    OnAnySliced->Raise(*this, sliceInfo);
}

void SliceableObjectBase::Skewer(Blade& blade) {
    BladeSkeweredTo = blade;
    // From here on Deflect returns at once, without an event, until SetCanBeDeflected allows it
    // again.
    m_canBeDeflected = false;
    IsSkewered = true;
    OnSkewered.Raise(blade);
    OnAnySkewered->Raise(*this, blade);
}

void SliceableObjectBase::Deflect(const std::string& deflectorType) {
    if (!m_canBeDeflected) return;
    m_deflectorType = deflectorType;
    m_hasBeenDeflected = true;
    OnDeflected.Raise();
    OnAnyDeflected->Raise(*this);
}

void SliceableObjectBase::Recycled() {
    OnRecycled.Raise(*this);
    OnAnyRecycled->Raise(*this);
}

void SliceableObjectBase::SetPosition(Vec3 newPosition) {
    if (glm::any(glm::isnan(newPosition)) || glm::any(glm::isinf(newPosition))) {
        Logging::LogError("Trying to set SliceableObject " + Owner().Name() + " position to a NaN value! Returning!");
        return;
    }
    // A fruit's body is moved together with its object, so that the two agree on the position.
    if (Fruit && Fruit->Rigidbody()) Fruit->Rigidbody()->SetPosition(newPosition);
    Owner().SetPosition(newPosition);
}

Vec3 SliceableObjectBase::Velocity() const { return Fruit ? Fruit->FruitPhysics()->Velocity : m_velocity; }

Vec3 SliceableObjectBase::PreviousFramePosition() const {
    // For a prop this is the position noted at the last physics step, or at its enabling if no
    // step has followed.
    return Fruit ? Fruit->FruitPhysics()->PreviousPosition() : m_previousPos;
}

float SliceableObjectBase::DefaultRadiusScaled() const {
    // Only the x scale counts, so a fruit is taken to be scaled evenly: a default radius of 0.05
    // at scale 1.2 gives 0.06. A fruit without a config gives 0 too.
    return Fruit && Fruit->Config() ? Fruit->Config()->m_defaultRadius * Owner().LocalScale().x : 0;
}

}  // namespace orvex
