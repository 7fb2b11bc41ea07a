#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/logging.h"
#include "core/types/slice_info.h"
#include "engine/math/curve.h"
#include "engine/reflection/flags.h"
#include "gameplay/weapons/blade/blade_sweep.h"
#include "gameplay/weapons/blade/blade_swipe.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace orvex {

class GameEventGamePaused;
class IGrabbable;
class IHand;
class Unlockable;
struct VibrationSettingsCurve;

/// A sword, beside a grabbable. Its up runs from base to tip, and its edge faces forward. It does not cut by physics
/// contacts: after all movement of a frame it tests what it has swept against the sliceables around it.
///
/// blade.cpp has its swipes, combos and feedback, blade_cutting.cpp its hits, and blade_skewering.cpp its skewer.
class Blade : public Component {
    DECLARE_TYPE(Blade, Component);

public:
    enum class BladeSection { Edge = 1, Back = 2, Side = 4, Handle = 8, Tip = 16 };
    using SliceDirection = BladeSwipe::SliceDirection;
    using SliceState = BladeSwipe::SliceState;

    /// Distances are metres down the blade from its unstretched tip.
    struct SkeweredSliceableObject {
        Ref<SliceableObjectBase> m_sliceableObject;
        float m_spaceTaken = 0;
        float m_positionOnBlade = 0;  ///< Of its middle.
    };

    static constexpr std::string_view BladeIdPrefix = "BLADE";
    static constexpr float MinDistanceToProcessSliceable = 3;  ///< Metres.
    static constexpr float SkeweringRayCastTolerance = 2;      ///< Metres.
    static constexpr float LoopStopDelay = BladeSwipe::LoopStopDelay;

    static void Log(std::string_view message, Logging::Sender sender) { Logging::LogAlways(message, sender); }

    Blade();
    ~Blade() override;

    /// "BLADE0", "BLADE1" and so on; its object takes the same name.
    const std::string& SlicerId() const { return m_slicerId; }
    /// Empty while nobody holds it.
    const Ref<IHand>& Hand() const { return m_hand; }
    const Ref<Object>& Base() const { return m_base; }
    const Ref<Object>& Tip() const { return m_tip; }
    /// Not while the game is paused, or while the player moves or turns.
    bool SlicingEnabled() const;

    SliceState CurrentSliceState() const { return m_sliceState; }
    SliceDirection CurrentSliceDirection() const { return m_sliceDirection; }
    /// Of the tip, in metres a second.
    float SliceSpeed() const { return m_sliceSpeed; }
    bool HasFlag(SliceDirection direction) const { return m_swipe.HasFlag(direction); }
    void SetComboBlitzEffectActive(bool toActive, int tier);

    BladeSection GetBladeSectionHit(Vec3 basePosition, Vec3 tipPosition, Vec3 bladeDirection, Vec3 fruitPosition,
                                    Vec3 bladeVelocity, Vec3 fruitVelocity) const;
    bool CanSlice(const SliceableObjectBase& object, BladeSection section, Vec3 bladeVelocity, Vec3 tipVelocity,
                  Vec3 fruitVelocity) const;
    /// Skewers, cuts or deflects the object. False when it could do none of them.
    bool ProcessCollision(SliceableObjectBase& object, Vec3 tipPos, Vec3 tipMotion, Vec3 basePos, Vec3 baseMotion,
                          bool intersectedWithNoRadiusDilation);

    bool CanSkewer(BladeSection section, const SliceableObjectBase& object) const;
    void Skewer(SliceableObjectBase& object);
    float GetSpaceLeftOnBlade() const;
    /// The one nearest the tip comes first.
    const std::vector<SkeweredSliceableObject>& Skewered() const { return m_skeweredSliceableObjects; }

    Ref<Unlockable> m_bladeConfig;  ///< Its id is the slicer type of every cut.

private:
    struct Candidate {
        Ref<SliceableObjectBase> object;
        float distanceSqr = 0;  ///< From the unstretched blade.
    };

    /// Where the blade's line enters an object, and how much of it the object takes.
    struct Penetration {
        Vec3 entry;
        float depth = 0;
    };

    static inline PerRun<int> s_bladeId;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Check(Faults& faults) const override;

    void OnGrabbed(IGrabbable& grabbable, IHand& hand);
    void OnReleased();
    void OnHandCollisionEnterTriggered(const Collision& collision);
    void OnGamePaused(const GameEventGamePaused& event);
    void Vibrate(const VibrationSettingsCurve& pattern) const;
    void UpdateTrails() const;
    void UpdateSwipe();
    void UpdateSounds();
    void EvaluateCombo();

    bool IsCutting() const;
    void GatherCandidates();
    void Test(SliceableObjectBase& object);
    std::string SlicerType() const;
    SliceInfo DescribeCut(SliceableObjectBase& object, Vec3 planeNormal, Vec3 velocity) const;
    void Cut(SliceableObjectBase& object, Vec3 impact, Vec3 velocity);
    void Deflect(SliceableObjectBase& object, Vec3 impact, Vec3 objectVelocity);

    SkeweredSliceableObject* FindSkewered(const Ref<SliceableObjectBase>& object);
    Penetration MeasurePenetration(const SliceableObjectBase& object) const;
    void PushSkeweredDown(float position, float space);
    bool UpdateSkeweredSliceableIfNeeded(float positionOnBlade, float spaceOccupiedByNewFruit,
                                         SkeweredSliceableObject& skewered);
    void SliceSkeweredFruitIfPossible();
    void CutSkewered(Ref<SliceableObjectBase> object, Vec3 velocity);
    void OnSkeweredSliceableSliced(const SliceInfo& sliceInfo);
    void OnSkeweredSliceableRecycled(SliceableObjectBase& object);
    void RemoveSliceableObjectFromSkeweredList(const Ref<SliceableObjectBase>& object);

    // Cutting. Speeds are in metres a second, and times in seconds.
    Ref<Object> m_base;
    Ref<Object> m_tip;
    float m_handleRatio = 0.15F;  ///< Up to this share of its length, a hit is on the handle.
    float m_tipRatio = 0.9F;      ///< From this share on, it is on the tip.
    float m_edgeSpeedModifier = 1;
    float m_tipSpeedModifier = 1;
    float m_sideSpeedModifier = 1;
    float m_backSpeedModifier = 1;
    float m_thrustSpeedModifier = 1;
    float m_minSweepDistance = 0.001F;
    Curve m_tipDistanceFromVelocity;  ///< The extra reach in metres, over the tip's speed.
    float m_sliceTrailTime = 0.15F;
    float m_futurePredictionTime = 1.0F / 72;
    BladeSection m_badSliceBladeSection{};  ///< Where it is blunt.
    float m_sliceVelocityThresholdWhenFree = 1;
    // A blade that hardly moves still cuts what flies into it fast enough.
    float m_stationarySliceMinBladeSpeed = 0.25F;
    float m_stationarySliceEdgeMinRelativeSpeed = 6;
    float m_stationaryTipSliceMinRelativeSpeed = 12;
    float m_stationarySliceBackMinRelativeSpeed = 6;
    float m_deflectionFallbackMinSpeed = 2;  ///< The relative speed at which a near miss deflects.

    // Skewering. Lengths are in metres, and alignments are cosines.
    bool m_canSkewer = true;
    float m_skeweringSpace = 0.8F;
    float m_tipSkeweringSpace = 0.025F;  ///< What an object takes when there is no room for all of it.
    float m_gapBetweenSkeweredSliceable = 0.01F;
    float m_thrustPokeSpeedModifier = 4;
    float m_sliceableSpeedInfluenceOnSkewering = 0.6F;
    float m_angularSpeedInfluenceOnSkewering = 0.25F;
    float m_minSkeweringTipMotionBladeUpAlignment = 0.3F;
    float m_minSkeweringSliceableTipAlignment = 0.1F;
    float m_slicingSkeweredFruitThreshold = 15;  ///< A swipe this fast cuts everything on the blade.

    // Swipes, which show the trail and make the sounds.
    float m_comboTimeBetweenFruit = 0.6F;
    BladeSwipe m_swipe;

    Ref<Renderer> m_bladeRenderer;
    Ref<Object> m_comboBlitzEffect;  ///< Optional.
    EventList<int> m_onComboBlitzUpgraded;
    EventList<> m_onComboBlitzEnded;

    std::string m_slicerId;
    Ref<IGrabbable> m_grabbable;
    Ref<IHand> m_hand;
    bool m_isPaused = false;

    Ref<Object> m_tipDefaultTransform;  ///< The unstretched tip, and the parent of what is skewered.
    Vec3 m_defaultTipPos;
    BladeSweep m_sweep;
    std::vector<Candidate> m_distanceOrderedSliceable;
    bool m_justSlicedBomb = false;
    std::vector<SkeweredSliceableObject> m_skeweredSliceableObjects;
    std::vector<SliceInfo> m_fruitCombo;
    float m_timeSinceLastFruitSliced = -kInfinity;

    SliceState m_sliceState = SliceState::Idle;
    SliceDirection m_sliceDirection = SliceDirection::None;
    float m_sliceSpeed = 0;
    Vec3 m_lastTipPos;  ///< From the parent's position.
    Ref<Object> m_lastParent;
    Vec3 m_lastPosition;  ///< Of the tip, in the world.

    bool m_wasInComboBlitz = false;
    bool m_shouldReenableBlitzEffects = false;
    Ref<Material> m_originalBladeMaterial;
    std::unique_ptr<Material> m_activeBladeMaterial;
};
FLAG_OPERATORS(Blade::BladeSection);

/// Keeps an object at a fixed place on a blade.
class BladeAttachment : public Component {
    DECLARE_TYPE(BladeAttachment, Component);

    void OnFrame() override { m_attachmentTransform->SetLocalPosition(m_attachmentLocalPosition); }

    Ref<Object> m_attachmentTransform;
    Vec3 m_attachmentLocalPosition;
};

}  // namespace orvex
