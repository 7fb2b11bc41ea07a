#pragma once

#include <vector>

#include "core/types/hand_side.h"
#include "game/manager/modes/game_manager_vr1.h"

namespace engine {
class AudioMixerGroup;
}

namespace orvex {

class ComboBlitzMusicLayer;
class FruitConfig;
class GameEventArrowDead;
class GameEventArrowShot;
class WaveManagerWaveMaster;

/// Archery that climbs and falls through tiers of waves as the player hits and misses, with a layer of music for each.
class GameManagerWaveMaster : public GameManagerVR1 {
    DECLARE_TYPE(GameManagerWaveMaster, GameManagerVR1);

public:
    const Ref<WaveManagerWaveMaster>& WaveManager() const { return m_waveManager; }
    /// Whether the layer that last faded out has fallen silent.
    bool ReadyForTransition() const;

private:
    void SetupWaveManager() override;
    void OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                       const FruitSlicedEvent& sliced) override;
    void ProcessCombos(std::span<const SliceInfo> slicedFruits,
                       std::span<const ScoringSystem::AchievedCombo> combos) override;
    void GameOver(GameOverReason reason) override;
    std::unique_ptr<Analytics::Events::LevelEnd> CreateLevelEndEvent(const LevelData*, const GameOverInfo&) override;

    void OnTierChanged(int previousTier, int tier);
    void OnArrowShot(const GameEventArrowShot& shot);
    void OnArrowDead(const GameEventArrowDead& arrow);
    void ResetStatistics();
    void StartMusic();
    void StopMusic();
    void UpdateMusicTier(int tier);

    Ref<FruitConfig> m_configTimePeach;
    std::vector<Ref<ComboBlitzMusicLayer>> m_musicTiers;  ///< The last serves all higher tiers.
    Ref<AudioMixerGroup> m_audioMixerGroup;               ///< Optional.
    float m_musicTransitionTime = 2;                      ///< Seconds.
    float m_musicStopTime = 1;

    Ref<WaveManagerWaveMaster> m_waveManager;
    int m_lastMusicTier = -1;
    int m_queuedMusicTier = -1;
    int m_currentMusicTier = -1;

    int m_statisticsMaxTier = 0;
    int m_statisticsEndTier = 0;
    int m_statisticsTotalArrows = 0;
    int m_statisticsTotalArrowHits = 0;
    int m_statisticsCurrentConsecutiveSlices = 0;
    int m_statisticsMaxConsecutiveSlices = 0;
    int m_statisticsMaxScoreWithOneHand = 0;
    bool m_trackingOneHandScore = true;
    HandSide m_firstHandThatSliced = HandSide::Unassigned;
};

}  // namespace orvex
