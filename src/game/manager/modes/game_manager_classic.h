#pragma once

#include <vector>

#include "game/manager/modes/game_manager_vr1.h"

namespace orvex {

class AchievementBase;
class ClassicCross;
class ISound;
class PooledObject;

/// Three lives: one is lost for each fruit that lands uncut, and one comes back for every 100 points.
class GameManagerClassic : public GameManagerVR1 {
    DECLARE_TYPE(GameManagerClassic, GameManagerVR1);

public:
    using ClassicGameOverReason = orvex::ClassicGameOverReason;

    static constexpr int LifeCount = 3;

    void DisplayLevelSelectMenu() override { SetUIInteractionActive(true); }
    int Lives() const { return m_lives; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void StartGame(const Ref<Level>& level, bool isRestart) override;
    void OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                       const FruitSlicedEvent& sliced) override;
    void ModifyScore(int delta) override;
    void GameOver(GameOverReason reason) override;
    std::unique_ptr<Analytics::Events::LevelEnd> CreateLevelEndEvent(const LevelData*, const GameOverInfo&) override;
    virtual bool ValidateAchievements();

    bool HasLostALife() const { return m_livesLost > 0; }

    int m_bombsDodged = 0;

private:
    void OnFruitDropped(Fruit& fruit);
    void OnCountDown(int countdown);
    void UpdateLives(int lives, bool animateCrosses);
    void Play(const Ref<ISound>& sound) const;

    std::vector<Ref<ClassicCross>> m_crosses;  ///< In the order in which lives are lost.
    std::vector<Ref<ClassicCross>> m_crossesCountdownOrder;
    Ref<ISound> m_lifeLostSound;  ///< Optional, as are the next two.
    Ref<ISound> m_lifeGainedSound;
    Ref<PooledObject> m_gankEffectTemplate;          ///< Marks where a fruit landed.
    int m_achievementMinScoreWithoutMistakes = 100;  ///< Only counts score with a full amount of lives.
    Ref<AchievementBase> m_achievementScoreWithoutMistakes;

    int m_lives = LifeCount;
    int m_livesLost = 0;
    int m_fruitSlicedBeforeLosingLife = 0;
    int m_scoreBeforeFirstFruitDropped = 0;
    ClassicGameOverReason m_classicGameOverReason = ClassicGameOverReason::BombSliced;
};

}  // namespace orvex
