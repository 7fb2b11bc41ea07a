#pragma once

#include <vector>

#include "audio/sounds/sound_playback_context.h"
#include "engine/animation/tween/tween.h"
#include "game/spawning/spawner_base.h"

namespace engine {
class Animator;
class ClipPlayer;
class TweenPath;
}  // namespace engine

namespace orvex {

class FruitAttachment;
class ISound;
class ObjectShaker;
class SingleAudioSource;
class SpawnerVisuals;

/// A wave's own spawner. For each run it appears, shoots a rolled list of fruit (flying, along paths, or standing on
/// it), lingers, warns that it is about to go, and hides. It is hidden from its creation until its first run.
///
/// spawner.cpp has the run, and spawner_fruit.cpp the fruit.
class Spawner : public SpawnerBase {
    DECLARE_TYPE(Spawner, SpawnerBase);

public:
    void RollFruitToSpawn();
    /// Starts a run with the list rolled last, and gives the number of its fruit, bombs aside.
    virtual int StartSpawning(int waveId);
    /// Rolls, and starts a run.
    virtual void Spawn(int waveId);
    /// This run and all later ones shoot that one fruit.
    void Spawn(const SpawnData& data) override;
    /// Shortens the start or spawn delay that is under way.
    void SkipDelay();
    /// Ends a run that is under way, as if its time were up.
    void CancelSpawning();
    /// Abandons the run, and hides.
    virtual void ResetState();

    /// True while more are to come.
    virtual bool SpawnNextFruit(int waveId);
    void DoFruitPath(Fruit& fruit);
    void DestroyAllNonLaunchedFruit();
    void HandleKilledFruit(Fruit& fruit) override;
    Vec3 GetNextFruitPosition() override;
    virtual int GetNumberOfFruitToSpawn() const { return m_fruitCount.GetRandomValue(); }

    const std::vector<Ref<FruitConfig>>& FruitToSpawn() const { return m_fruitToSpawn; }
    /// In this run, bombs included.
    int FruitSpawnedCount() const { return m_numFruitSpawned; }
    int BombsSpawnedCount() const { return m_numBombsSpawned; }
    /// Of the rolled list, bombs aside.
    int CountRolledFruit() const;
    bool IsFinished() const { return !m_isRunning; }
    bool HasAllFruitAndBombsLaunched() const;

    void Check(Faults& faults) const override;

    // After the last shot, when a cut or a skewer leaves no fruit untouched.
    Event<Spawner&> OnAllFruitSliced;
    Event<Spawner&> OnAllFruitInteracted;

    float m_startDelay = 0;  ///< Wave seconds before it appears.
    float m_spawnDelay = 0;  ///< From then to its first shot.
    bool m_skipNextSpawnerDelaysWhenAllFruitSliced = true;
    Vec3 m_spawnMoveAmount;  ///< How far the animated part moves out, in world space.

protected:
    void OnCreate() override;
    void OnGamePaused(const GameEventGamePaused& event) override;
    void OnSpawnedFruitSliced(Fruit& fruit) override;
    void OnSpawnedFruitSkewered(Fruit& fruit) override;

    virtual Routine PlayShootAnimation();
    virtual void Deactivate();
    /// What a reset does besides hiding the spawner: a run's counts and lists, and its fruit not yet launched.
    void ClearRun();
    /// Mounts what the spawner gives its fruit, places it and launches it.
    void LaunchFruit(Fruit& fruit);
    /// A fruit that neither stands on the spawner nor follows a path: thrown, by default.
    virtual void Fly(Fruit& fruit) { Throw(fruit); }
    /// Counts one more launched, and gives whether more are to come.
    bool CountLaunched(const FruitConfig& config);
    void RemoveParentedFruit();
    void EndSpawning();
    void ShowAboutToExpireIndication();
    Tween MoveAlong(Fruit& fruit, const std::vector<Vec3>& waypoints, bool closed, float seconds, Ease ease);

    RangedInt m_fruitCount;
    Ref<SpawnableFruit> m_spawnableFruit;
    std::vector<Ref<SpawnableFruit>> m_spawnableFruitSequence;  ///< Replaces the one above, and repeats.
    bool m_spawnStaticFruit = false;                            ///< They stand on the spawn point.
    bool m_keepFruitParented = true;                            ///< Off, those fall when the run ends.
    bool m_fruitUnbounceableDuringSpawn = false;                ///< Until the visuals have appeared.
    Ref<FruitAttachment> m_fruitAttachmentTemplate;

    float m_shootAnimDelay = 0;        ///< Wave seconds from the shoot animation to the shot.
    float m_delayBetweenFruit = 0.1F;  ///< Wave seconds, that delay included.
    float m_endDelay = 0;              ///< Scaled seconds that it stays after the last shot.
    float m_overrideDelayWhenSkippingSpawner = 0.3F;
    bool m_animateOutWhenAllFruitSliced = false;

    float m_expiryAnimationTimer = 3;  ///< The length of the warning.
    int m_expiryAnimationStages = 1;
    float m_expiryAnimationBreakTime = 0;
    Ref<ObjectShaker> m_objectShaker;  ///< Without one, the attachments give the warning.

    Ref<Object> m_objectToAnimate;
    Ease m_spawnAnimEaseType = Ease::InOutQuad;
    Ease m_despawnAnimEaseType = Ease::OutElastic;
    float m_spawnAnimDuration = 0.5F;
    float m_despawnAnimDuration = 0.5F;
    Ref<SingleAudioSource> m_singleAudioSource;
    Ref<ISound> m_movingSound;
    std::vector<Ref<Object>> m_objectsToEnableOnBegin;
    std::vector<Ref<Object>> m_objectsToEnableOnEnd;  ///< They stay on through later runs.
    Ref<Object> m_onEndEffectTemplate;
    Ref<Object> m_effectTransform;
    Ref<Animator> m_animator;     ///< Its own object's when empty,
    Ref<ClipPlayer> m_animation;  ///< as is this.
    Ref<SpawnerVisuals> m_spawnerVisuals;

    Ref<TweenPath> m_entryPath;
    bool m_linkToFruitPathFirstPoint = false;  ///< Off, the entry path ends at the fruit path's object.
    Ref<TweenPath> m_fruitPath;
    Ref<TweenPath> m_exitPath;  ///< Without one, fruit fly on from the fruit path's end.

    std::vector<Ref<FruitConfig>> m_fruitToSpawn;
    int m_numFruitSpawned = 0;
    int m_numBombsSpawned = 0;
    int m_fruitSliced = 0;
    std::vector<int> m_fruitsSkewered;  ///< Ids of those not yet cut.
    std::vector<Ref<Fruit>> m_parentedFruit;
    std::vector<Ref<FruitAttachment>> m_fruitAttachments;
    bool m_isRunning = false;  ///< From its appearance to the end of the run.
    bool m_hasSpawnedAllFruit = false;
    bool m_despawning = false;

    std::vector<Vec3> m_entryPathPositions;
    std::vector<Vec3> m_fruitPathPositions;
    std::vector<Vec3> m_exitPathPositions;
    float m_entryPathDuration = 0;
    float m_fruitPathDuration = 0;
    float m_exitPathDuration = 0;

private:
    Routine SpawnFruitRoutine(int waveId);
    Routine SkippableWait(float delay);
    Routine Linger();
    void MeasurePaths();
    void CopyPaths();
    void Appear();
    Tween MovePart(Vec3 to, float seconds, Ease ease, Vec3 soundPosition);
    void StopMovingSound();
    void Retract();
    void CutRetreatShort();

    void PlaceFruit(Fruit& fruit);
    void DoExitPath(Fruit& fruit);
    void RestoreBounciness();
    void ReleaseFruit();
    void ReportIfCleared(Event<Spawner&>& event);

    Vec3 m_defaultPosition;
    Vec3 m_spawnerObjectDefaultPos;  ///< Where the animated part rests.
    RoutineHandle m_spawnFruitRoutine;
    Tween m_partMove;
    SoundHandle m_soundPlaybackContext;
    float m_currentSkippableDelay = 0;
    float m_endDelayExpiryIndicationStartTime = 0;  ///< Seconds after the last shot.
};

}  // namespace orvex
