/*
 * Supplies the shared groundwork of a leaderboard: it counts download attempts and builds rows
 * from pooled objects. Each object taken goes through Adopt, which records it for RecycleRows.
 * Rows also enter a second queue, from which LoadAvatars requests pictures one frame at a time. A
 * caller begins an attempt, adds rows when the answer comes, then starts the avatars.
 */
#include "ui/screens/leaderboards/leaderboard_display.h"

#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "engine/ui/rect_transform.h"
#include "game/manager/game_manager.h"
#include "platform/network_manager.h"
#include "ui/screens/leaderboards/leaderboard_entry_display.h"

namespace orvex {

using Systems::NetworkManager;

DESCRIBE_TYPE(LeaderboardDisplay) {
    FIELD(m_leaderboardEntryDisplayTemplate).Required();
    FIELD(m_leaderboardEntryDisplayActivePlayerTemplate).Required();
    FIELD(m_lineSeparator).Required();
    FIELD(m_loadingPage).Required();
    FIELD(m_failedText).Required();
    FIELD(m_defaultLeftHandItem);
    FIELD(m_defaultRightHandItem);
    FIELD(m_globalLeaderboardRange);
    FIELD(m_gameManager);
}

// The lock is held in this board's name, so it must be given up before the board goes.
void LeaderboardDisplay::OnDestroy() { ReleasePingLock(); }

Ref<GameManager> LeaderboardDisplay::Game() const {
    return m_gameManager ? m_gameManager.Get() : GameManager::CurrentGame.Get();
}

Ref<Level> LeaderboardDisplay::CurrentLevel() const { return Game() ? Game()->CurrentlySelectedLevel() : nullptr; }

// The counter is tested before it is raised, so with a limit of 5 the first call and five retries
// pass and the seventh call fails. A failing call keeps the previous level id and answer; a
// passing one clears the answer, lest an old board be taken for the new one.
bool LeaderboardDisplay::BeginAttempt(const std::string& levelId) {
    m_retrievingLeaderboards = !HasUsedAllAttempts();
    m_loadingPage->SetActive(m_retrievingLeaderboards);
    m_failedText->SetActive(!m_retrievingLeaderboards);
    if (!m_retrievingLeaderboards) {
        Logging::LogError("Too many attempts to get leaderboards, aborting", this);
        if (const Ref<NetworkManager> network = NetworkManager::Instance.Get())
            network->m_pingFrequencyFeatureLock.Lock(this, network->DefaultOfflineFrequencyCheck());
        return false;
    }
    ReleasePingLock();
    m_levelId = levelId;
    m_globalLeaderboard = {};
    ++m_downloadingAttempts;
    return true;
}

void LeaderboardDisplay::ReleasePingLock() {
    if (NetworkManager::Instance) NetworkManager::Instance->m_pingFrequencyFeatureLock.Release(this);
}

Ref<LeaderboardEntryDisplay> LeaderboardDisplay::AddRow(const LeaderboardEntry& entry, int index, Object& parent) {
    const Ref<LeaderboardEntryDisplay> row =
        TakeRow(IsActiveUser(entry.m_userId) ? m_leaderboardEntryDisplayActivePlayerTemplate
                                             : m_leaderboardEntryDisplayTemplate,
                parent);
    if (row) {
        SetUpRow(*row, entry, index);
    } else {
        Logging::LogError("[Leaderboard] Could not get leaderboardEntryDisplay", this);
    }
    return row;
}

Ref<LeaderboardEntryDisplay> LeaderboardDisplay::AddDummyRow(int index, Object& parent) {
    const Ref<LeaderboardEntryDisplay> row = TakeRow(m_leaderboardEntryDisplayActivePlayerTemplate, parent);
    if (row) {
        row->SetDummyActiveUser(index);
        m_leaderboardEntryDisplays.push_back(row);
    } else {
        Logging::LogError("[Leaderboard] Could not get  dummyLeaderboardEntryDisplay", this);
    }
    return row;
}

void LeaderboardDisplay::AddSeparator(Object& parent) {
    const Ref<PooledObject> separator = ObjectPool::GetObject(m_lineSeparator, &parent);
    if (!separator) return Logging::LogError("[Leaderboard] Could not get Line Separator", this);
    Adopt(separator->Owner(), m_lineSeparator->Owner());
}

Ref<LeaderboardEntryDisplay> LeaderboardDisplay::TakeRow(const Ref<LeaderboardEntryDisplay>& rowTemplate,
                                                         Object& parent) {
    const Ref<LeaderboardEntryDisplay> row = ObjectPool::GetObject(rowTemplate, &parent);
    if (row) Adopt(row->Owner(), rowTemplate->Owner());
    return row;
}

// Pooled objects may come back changed: RiseThroughList, for instance, squeezes a row's height to
// 0. Layout, pose and scale are therefore set afresh from the template or to neutral values on
// each use.
void LeaderboardDisplay::Adopt(Object& instance, Object& original) {
    RectTransform& rectangle = RectTransform::Of(instance);
    rectangle.SetAnchors(RectTransform::Of(original).GetAnchors());
    rectangle.SetSizeDelta(RectTransform::Of(original).SizeDelta());
    instance.SetLocalPose(kZero, Quat());
    instance.SetLocalScale(kOne);
    m_objectsToRecycle.push_back(instance.GetComponent<PooledObject>());
}

// The entry is a copy, so filling in the items leaves the caller's data alone. The selected
// level's own items apply only if it is the level this board was requested for and it overrides
// the defaults.
void LeaderboardDisplay::SetUpRow(LeaderboardEntryDisplay& row, LeaderboardEntry entry, int index) {
    if (!entry.m_extraData) {
        const Ref<Level> level = CurrentLevel();
        entry.m_extraData = level && level->m_id == m_levelId && level->OverrideDefaultItems()
                                ? LeaderboardEntryExtraData{level->DefaultLeftHandItem(), level->DefaultRightHandItem()}
                                : LeaderboardEntryExtraData{m_defaultLeftHandItem, m_defaultRightHandItem};
    }
    row.SetUp(entry, index);
    m_leaderboardEntryDisplays.emplace_back(row);
}

// The picture queue is emptied first, so a running LoadAvatars finds nothing more to load into
// returned rows.
void LeaderboardDisplay::RecycleRows() {
    m_leaderboardEntryDisplays.clear();
    for (; !m_objectsToRecycle.empty(); m_objectsToRecycle.pop_back())
        if (const Ref<PooledObject> instance = m_objectsToRecycle.back()) instance->Recycle();
}

void LeaderboardDisplay::StartLoadingAvatars() {
    // A second routine on the same queue would load two rows a frame.
    m_loadAvatarImageRoutine.Stop();
    m_loadAvatarImageRoutine = StartRoutine(LoadAvatars());
}

// The queue is read anew each frame, so rows added during the run are included. Once it has run
// empty the routine ends, and later rows need another StartLoadingAvatars.
Routine LeaderboardDisplay::LoadAvatars() {
    while (!m_leaderboardEntryDisplays.empty()) {
        const Ref<LeaderboardEntryDisplay> row = m_leaderboardEntryDisplays.front();
        m_leaderboardEntryDisplays.pop_front();
        if (row) row->LoadAvatarImage();
        co_await NextFrame();
    }
}

}  // namespace orvex
