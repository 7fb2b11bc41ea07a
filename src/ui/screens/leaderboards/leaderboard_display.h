#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "platform/leaderboard_base.h"

namespace orvex {

class GameManager;
class LeaderboardEntryDisplay;
class Level;
class PooledObject;

/// What the boards that show a leaderboard share: their pooled rows, and the retries of a download.
class LeaderboardDisplay : public Component {
    DECLARE_TYPE(LeaderboardDisplay, Component);

public:
    /// Retries, after the first attempt.
    static constexpr int MaxDownloadAttempts = 5;

protected:
    using Board = std::shared_ptr<Platform::LeaderboardBase>;

    struct Answer {
        Board board;  ///< Null until it has come.
        bool failed = false;
    };

    void OnDestroy() override;

    Ref<GameManager> Game() const;
    /// The game's selected level; may be empty.
    Ref<Level> CurrentLevel() const;

    /// Counts an attempt. After the last it shows the failure, has the network watched closely, and returns false.
    bool BeginAttempt(const std::string& levelId);
    bool HasUsedAllAttempts() const { return m_downloadingAttempts > MaxDownloadAttempts; }
    void ReleasePingLock();

    // Each takes its row from a pool, and logs an error if it gets none.
    Ref<LeaderboardEntryDisplay> AddRow(const LeaderboardEntry& entry, int index, Object& parent);
    Ref<LeaderboardEntryDisplay> AddDummyRow(int index, Object& parent);
    void AddSeparator(Object& parent);
    /// Gives an entry without extra data the default items, and queues the row's picture.
    void SetUpRow(LeaderboardEntryDisplay& row, LeaderboardEntry entry, int index);
    void RecycleRows();
    /// One queued row a frame. While the board is inactive they stay queued.
    void StartLoadingAvatars();

    Ref<Object> m_loadingPage;
    Ref<Object> m_failedText;
    RangedInt m_globalLeaderboardRange;

    std::string m_levelId;
    int m_downloadingAttempts = 0;
    bool m_retrievingLeaderboards = false;
    Answer m_globalLeaderboard;

private:
    Ref<LeaderboardEntryDisplay> TakeRow(const Ref<LeaderboardEntryDisplay>& rowTemplate, Object& parent);
    void Adopt(Object& instance, Object& original);
    Routine LoadAvatars();

    Ref<LeaderboardEntryDisplay> m_leaderboardEntryDisplayTemplate;
    Ref<LeaderboardEntryDisplay> m_leaderboardEntryDisplayActivePlayerTemplate;
    Ref<PooledObject> m_lineSeparator;
    ItemType m_defaultLeftHandItem = ItemType::Blade;  ///< Unless the level has its own, like the next.
    ItemType m_defaultRightHandItem = ItemType::Blade;
    Ref<GameManager> m_gameManager;  ///< The current game unless set.

    std::deque<Ref<LeaderboardEntryDisplay>> m_leaderboardEntryDisplays;  ///< Whose pictures are still to load.
    std::vector<Ref<PooledObject>> m_objectsToRecycle;
    RoutineHandle m_loadAvatarImageRoutine;
};

}  // namespace orvex
