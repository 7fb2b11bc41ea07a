/*
 * Reports arrow hits and misses to the wave manager, and follows the tiers it announces with
 * layers of music. SetupWaveManager subscribes, clears the statistics and starts the layers;
 * GameOver undoes the subscriptions and stops the music. In between, arrow events feed the
 * statistics and slices change the remaining time. The statistics outlive GameOver, since
 * CreateLevelEndEvent reads them and the next SetupWaveManager clears them.
 */
#include "game/manager/modes/game_manager_wave_master.h"

#include <algorithm>

#include "analytics/events/level_events.h"
#include "audio/music/combo_blitz_music_layer.h"
#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "engine/audio/audio_source.h"
#include "game/waves/tiers/wave_manager_wave_master.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {

DESCRIBE_TYPE(GameManagerWaveMaster) {
    FIELD(m_configTimePeach);
    FIELD(m_musicTiers).Required();
    FIELD(m_audioMixerGroup);
    FIELD(m_musicTransitionTime);
    FIELD(m_musicStopTime);
}

void GameManagerWaveMaster::SetupWaveManager() {
    GameManagerVR1::SetupWaveManager();
    GameEvent::AddEventTypeCallback<GameEventArrowShot>(this, &Self::OnArrowShot);
    GameEvent::AddEventTypeCallback<GameEventArrowDead>(this, &Self::OnArrowDead);
    // Null when the current manager is of another type; the mode then runs without tier changes or
    // hit reports.
    m_waveManager = m_currentWaveManager.As<WaveManagerWaveMaster>();
    if (m_waveManager) m_waveManager->OnTierChanged.Subscribe(this, &Self::OnTierChanged);
    ResetStatistics();
    StartMusic();
}

void GameManagerWaveMaster::ResetStatistics() {
    m_statisticsMaxTier = m_statisticsEndTier = 0;
    m_statisticsTotalArrows = m_statisticsTotalArrowHits = 0;
    m_statisticsCurrentConsecutiveSlices = m_statisticsMaxConsecutiveSlices = 0;
    m_statisticsMaxScoreWithOneHand = 0;
    m_trackingOneHandScore = true;
    m_firstHandThatSliced = HandSide::Unassigned;
}

void GameManagerWaveMaster::OnTierChanged(int, int tier) {
    m_statisticsEndTier = tier;
    m_statisticsMaxTier = std::max(m_statisticsMaxTier, tier);
    UpdateMusicTier(tier);
}

// The first arrow only fixes the hand. Each later one from that hand records the score so far:
// right at 0, right again at 30, then left leaves 30. The first arrow from the other hand ends the
// tracking until ResetStatistics.
void GameManagerWaveMaster::OnArrowShot(const GameEventArrowShot& shot) {
    ++m_statisticsTotalArrows;
    if (!m_trackingOneHandScore) return;
    if (m_firstHandThatSliced == HandSide::Unassigned) {
        m_firstHandThatSliced = shot.m_shooterHand;
    } else if (m_firstHandThatSliced == shot.m_shooterHand) {
        m_statisticsMaxScoreWithOneHand = m_currentScore;
    } else {
        m_trackingOneHandScore = false;
    }
}

// An arrow counts as one hit however many fruit it cut. Three hits, a miss and two hits leave a
// current run of 2 and a best of 3.
void GameManagerWaveMaster::OnArrowDead(const GameEventArrowDead& arrow) {
    if (arrow.m_shotFruits != 0) {
        ++m_statisticsTotalArrowHits;
        m_statisticsMaxConsecutiveSlices =
            std::max(m_statisticsMaxConsecutiveSlices, ++m_statisticsCurrentConsecutiveSlices);
    } else {
        if (m_waveManager) m_waveManager->OnNoHit();
        m_statisticsCurrentConsecutiveSlices = 0;
    }
    // Tries again a tier that UpdateMusicTier held back while an earlier layer was fading.
    UpdateMusicTier(m_queuedMusicTier);
}

void GameManagerWaveMaster::OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                                          const FruitSlicedEvent& sliced) {
    GameManagerVR1::OnFruitSliced(fruit, leftHalf, rightHalf, sliced);
    // A bomb cut at 0.4 seconds leaves -0.6, which RunTimer raises to 0 before it reports the time
    // as up.
    if (sliced.m_fruitConfig->m_isBomb) m_gameTimeRemaining -= kBombSeconds;
    if (sliced.m_fruitConfig == m_configTimePeach) m_gameTimeRemaining += kTimePeachSeconds;
    if (m_waveManager) m_waveManager->OnHitWithFruit();
}

void GameManagerWaveMaster::ProcessCombos(std::span<const SliceInfo> slicedFruits,
                                          std::span<const ScoringSystem::AchievedCombo> combos) {
    GameManagerVR1::ProcessCombos(slicedFruits, combos);
    if (m_waveManager) combos.empty() ? m_waveManager->OnHit() : m_waveManager->OnHitWithCombo();
}

void GameManagerWaveMaster::GameOver(GameOverReason reason) {
    GameEventGameOverWaveMaster event;
    event.m_maxConsecutiveFruitSliced = m_statisticsMaxConsecutiveSlices;
    event.m_maxScoreWithOneHand = m_statisticsMaxScoreWithOneHand;
    event.Trigger();
    // The member is cleared first, so that slices or arrows arriving from here on no longer reach
    // the waves being reset.
    if (const Ref<WaveManagerWaveMaster> waves = std::exchange(m_waveManager, nullptr)) {
        waves->ResetWaves();
        waves->OnTierChanged.Unsubscribe(this, &Self::OnTierChanged);
    }
    GameEvent::RemoveEventTypeCallback<GameEventArrowShot>(this, &Self::OnArrowShot);
    GameEvent::RemoveEventTypeCallback<GameEventArrowDead>(this, &Self::OnArrowDead);
    StopMusic();
    GameManagerVR1::GameOver(reason);
}

std::unique_ptr<Analytics::Events::LevelEnd> GameManagerWaveMaster::CreateLevelEndEvent(const LevelData*,
                                                                                        const GameOverInfo&) {
    auto end = std::make_unique<Analytics::Events::LevelEndWaveMaster>(
        MakeLevelEvent<Analytics::Events::LevelEndWaveMaster>());
    end->endTier = m_statisticsEndTier;
    end->maxTier = m_statisticsMaxTier;
    // The arrow that started the game may land, as a hit, after the counts have been reset.
    const int arrows = std::max(m_statisticsTotalArrows, m_statisticsTotalArrowHits);
    // A fraction of 1, not of 100: 7 hits from 10 arrows give 0.7. No arrows give 0 instead of a
    // division by zero.
    end->arrowHitPercentage =
        arrows == 0 ? 0 : static_cast<float>(m_statisticsTotalArrowHits) / static_cast<float>(arrows);
    return end;
}

void GameManagerWaveMaster::StartMusic() {
    for (const Ref<ComboBlitzMusicLayer>& layer : m_musicTiers) {
        if (m_audioMixerGroup) layer->AudioSource()->m_output = m_audioMixerGroup;
        layer->SetDefaultFadeValue(m_musicTransitionTime);
        // All layers start together, because UpdateMusicTier only fades them and does not call
        // Play.
        layer->AudioSource()->Play();
    }
    // -1 stands for no layer. Without this, a game that ended on tier 0 would leave 0 as current,
    // and UpdateMusicTier(0) would return without fading in.
    m_currentMusicTier = m_lastMusicTier = m_queuedMusicTier = -1;
    m_musicTiers.at(0)->ResetMusicLayer();
    UpdateMusicTier(0);
}

void GameManagerWaveMaster::StopMusic() {
    for (int tier = 0; tier < std::ssize(m_musicTiers); ++tier) {
        ComboBlitzMusicLayer& layer = *m_musicTiers[tier];
        if (tier == m_currentMusicTier) {
            layer.FadeOut(true, m_musicStopTime);
            if (layer.AudioSource()->Volume() == 0) layer.AudioSource()->Pause();
        } else {
            layer.ForceVolume(0);
            layer.AudioSource()->Stop();
        }
    }
}

bool GameManagerWaveMaster::ReadyForTransition() const {
    return m_lastMusicTier < 0 || m_musicTiers[m_lastMusicTier]->AudioSource()->Volume() == 0;
}

// Tiers beyond the layers use the last one: with four layers, tier 6 plays layer 3. The tier is
// queued before the checks, so a change refused while the previous layer is still audible is kept
// for OnArrowDead to repeat.
void GameManagerWaveMaster::UpdateMusicTier(int tier) {
    m_queuedMusicTier = std::min(tier, static_cast<int>(m_musicTiers.size()) - 1);
    if (m_queuedMusicTier < 0 || m_queuedMusicTier == m_currentMusicTier || !ReadyForTransition()) return;
    m_lastMusicTier = std::exchange(m_currentMusicTier, m_queuedMusicTier);
    if (m_lastMusicTier >= 0) m_musicTiers[m_lastMusicTier]->FadeOut(false, m_musicTransitionTime);
    m_musicTiers[m_currentMusicTier]->FadeIn();
}

}  // namespace orvex
