#pragma once

#include <map>

#include "audio/sounds/sound_playback_context.h"
#include "game/manager/modes/game_manager_vr1.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class ClassicCross;
class FreezeEffect;
class FruitConfig;
class ISound;
class SoundTrigger;
class WaveManagerArcade;

/// A timed game with three power bananas (double points, freeze and frenzy), time peaches and a combo blitz. Only its
/// three largest end bonuses count.
class GameManagerArcade : public GameManagerVR1 {
    DECLARE_TYPE(GameManagerArcade, GameManagerVR1);

public:
    using PowerBananas = orvex::PowerBananas;

    /// Empty outside a game.
    const Ref<orvex::WaveManagerArcade>& WaveManagerArcade() const { return m_waveManagerArcade; }
    bool CanStopWaves() const { return !m_isFreezeBananaActive && !m_isFrenzyBananaActive && !m_isDoubleBananaActive; }
    void ResetPowerBananas(bool fromGameOver);

private:
    struct FruitInfo {
        int m_sliced = 0;
        int m_spawned = 0;
    };

    void OnStart() override { HideMarkers(false); }
    void OnFrame() override;
    void StartGame(const Ref<Level>& level, bool isRestart) override;
    void SetupWaveManager() override;
    void UpdateGameTimeRemaining() override;
    void ModifyScore(int delta) override;
    void OnFruitLaunched(Fruit& fruit) override;
    void OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                       const FruitSlicedEvent& sliced) override;
    void OnCombo(const GameEventCombo& event) override;
    BonusCalculationInfo ModifyScoreBasedOnBonuses() override;
    void GameOver(GameOverReason reason) override;
    std::unique_ptr<Analytics::Events::LevelEnd> CreateLevelEndEvent(const LevelData*, const GameOverInfo&) override;

    void OnPowerBananaSliced(const Ref<FruitConfig>& config);
    void StartFreeze();
    void StartFrenzy();
    void StartDouble();
    void EndFreeze();
    void EndFrenzy();
    void EndDouble(bool fromGameOver);
    void HideMarkers(bool animate);

    Ref<FruitConfig> m_configTimePeach;
    Ref<FruitConfig> m_configFrenzy;
    Ref<FruitConfig> m_configFreeze;
    Ref<FruitConfig> m_configDouble;
    float m_powerBananaEffectLength = 8;  ///< Real seconds.
    Ref<SoundTrigger> m_powerBananaTickSound;
    Ref<SoundTrigger> m_powerBananaTockSound;
    Ref<Animator> m_doubleBananaUI;
    Ref<TextGraphic> m_doubleBananaScoreText;
    Ref<Object> m_doubleBananaUIParticles;
    Ref<ISound> m_doubleSoundEnd;  ///< Optional, as are the next three.
    Ref<ISound> m_freezeSoundEnd;
    Ref<ISound> m_frenzySoundEnd;
    Ref<ISound> m_freezeSoundLoop;
    Ref<FreezeEffect> m_freezeEffect;
    Ref<ClassicCross> m_doubleDisplay;
    Ref<ClassicCross> m_freezeDisplay;
    Ref<ClassicCross> m_frenzyDisplay;

    Ref<orvex::WaveManagerArcade> m_waveManagerArcade;
    float m_currentPowerBananaTimer = 0;    ///< All running effects end together.
    int m_currentPowerBananaTickTimer = 0;  ///< The second below which the next tick sounds.
    bool m_isFreezeBananaActive = false;
    bool m_isFrenzyBananaActive = false;
    bool m_isDoubleBananaActive = false;
    int m_doubleScoreValue = 0;  ///< Banked, to be paid again when the effect ends.
    int m_scoreDuringFrenzy = 0;
    int m_scoreDuringFreeze = 0;
    int m_scoreDuringDouble = 0;
    SoundHandle m_freezeSoundLoopContext;
    std::map<Ref<FruitConfig>, FruitInfo> m_fruitStatistics;
};

}  // namespace orvex
