#pragma once

#include <string>

#include "game/waves/wave_manager_standard.h"

namespace orvex {

class GameRules;

/// A small fruit game in the hub, which trigger volumes and buttons run without a game manager.
class WaveManagerMinigame : public WaveManagerStandard {
    DECLARE_TYPE(WaveManagerMinigame, WaveManagerStandard);

public:
    void Initialise() override;
    void StopSpawning() override;

    const std::string& InteractionId();

    void Play();
    /// In any state.
    void AbortGame();
    void FoundInteraction();

    void ColliderStart();
    void ColliderAbort();
    void ColliderEnterArea();
    /// Aborts a game that is running.
    void ColliderLeaveArea();

private:
    void OnDestroy() override;

    void OnFruitSliced() { ++m_fruitSliced; }
    void ReportCompletion();
    void ReleasePerformanceLock();

    std::string m_ID;  ///< Names its saved record. When empty, the object's name does.
    Ref<GameRules> m_rules;
    bool m_standaloneMinigame = false;  ///< It reports its own attempts and results.
    EventList<> m_onPlay;
    EventList<> m_onAborted;
    EventList<> m_onFinished;
    EventList<> m_onAreaEnter;
    EventList<> m_onAreaExit;

    float m_minigameStartTime = 0;  ///< On the unscaled clock.
    int m_fruitSliced = 0;
    bool m_aborted = false;
    bool m_inArea = false;
    bool m_minigamePlaying = false;
};

}  // namespace orvex
