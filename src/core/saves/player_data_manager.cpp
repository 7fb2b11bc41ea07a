/*
 * Loads save objects on demand, upgrades old documents, writes changed objects and tells their
 * listeners. `Get` fills a class's cache entry through `Load`; from then on the per-frame
 * `SaveDirtyObjects` passes the object to `Save` whenever it is dirty. A deferral makes `Save`
 * queue classes instead of writing them, until `DeferSaves` works off the queue. Objects taken out
 * of the cache are kept in `m_replaced`, as callers may still hold references to them.
 */
#include "core/saves/player_data_manager.h"

#include <fmt/format.h>

#include "core/collections/list_operations.h"
#include "core/saves/json_file_player_data_manager.h"
#include "engine/scene/runtime.h"

namespace orvex {
namespace {

/// As per-run state it ends after the last object, so what objects change as they are destroyed is saved too.
struct RunningStore {
    RunningStore() {
        Runtime::AddSystem(Stage::Layout, [this] { store.SaveDirtyObjects(); });
    }
    // Flushed here and not in the base class's destructor, since the derived storage behind
    // `SaveInternal` must still exist.
    ~RunningStore() { store.Flush(); }

    JsonFilePlayerDataManager store;
};

PerRun<RunningStore> s_instance;

}  // namespace

PlayerDataManager& PlayerDataManager::Instance() { return s_instance->store; }

PlayerDataManager* PlayerDataManager::IfCreated() { return s_instance.IfCreated() ? &Instance() : nullptr; }

PlayerDataObject& PlayerDataManager::Get(const SaveClass& saveClass) {
    // The reference outlasts `Load`, as a map never moves its nodes, and `Load` leaves `cached`
    // set on each of its paths.
    const Entry& entry = m_entries[&saveClass];
    if (!entry.cached) Load(saveClass);
    return *entry.cached;
}

void PlayerDataManager::Load(const SaveClass& saveClass) {
    std::unique_ptr<PlayerDataObject>& cached = m_entries[&saveClass].cached;
    VersionHistory history;
    if (saveClass.GetDataVersionHistory(history)) {
        // A broken history gives no latest number, so the object is marked -1 instead.
        cached = GetOrCreateDefault(saveClass, UnsavedDataVersion);
        OnDocumentUnusable(saveClass, *cached);
        return;
    }

    const int stored = GetDataVersion(saveClass);
    const int latest = static_cast<int>(history.size());
    if (stored != UnsavedDataVersion && stored != latest) {
        // A stored version 1 with latest 3 takes two steps and is saved straight away, so that the
        // work need not be repeated on the next load.
        cached = PerformDataUpgrade(saveClass, history, stored).m_resultingData;
        if (cached) return Save(*cached);
    }
    // Reached with a current document, with none, or after a failed upgrade, when the old document
    // is read as the latest class if possible. The hook runs in the last two cases.
    cached = GetOrCreateDefault(saveClass, latest);
    if (stored != latest) OnDocumentUnusable(saveClass, *cached);
}

int PlayerDataManager::GetDataVersion(const SaveClass& saveClass) {
    const std::unique_ptr<PlayerDataObject> stored = GetInternal(saveClass, saveClass.Latest());
    return stored ? stored->m_version : UnsavedDataVersion;
}

std::unique_ptr<PlayerDataObject> PlayerDataManager::GetOrCreateDefault(const SaveClass& saveClass, int version) {
    std::unique_ptr<PlayerDataObject> data = GetInternal(saveClass, saveClass.Latest());
    if (!data) data = saveClass.Latest().create();
    data->m_version = version;
    return data;
}

// Climbs one version at a time, with `m_toVersion` as the version reached so far. A stored 4 with
// latest 3 is refused before any step. Equal versions would give neither data nor error, so `Load`
// calls this only when they differ.
DataUpgradeOutcome PlayerDataManager::PerformDataUpgrade(const SaveClass& saveClass, const VersionHistory& history,
                                                         int storedVersion) {
    const int latest = static_cast<int>(history.size());
    DataUpgradeOutcome outcome{.m_fromVersion = storedVersion, .m_toVersion = storedVersion, .m_latestVersion = latest};
    if (storedVersion > latest) {
        outcome.m_error = {DataUpgradeError::SerialisedVersionMismatch,
                           fmt::format("Trying to upgrade object {} from version {} to version {}. "
                                       "original version must be less than new version",
                                       saveClass.Key(), storedVersion, latest)};
    }
    while (!outcome.m_error && outcome.m_toVersion < latest)
        outcome.m_error = UpgradeOneStep(saveClass, history, outcome);
    if (outcome.m_error) outcome.m_resultingData.reset();
    return outcome;
}

std::optional<UpgradeFailure> PlayerDataManager::UpgradeOneStep(const SaveClass& saveClass,
                                                                const VersionHistory& history,
                                                                DataUpgradeOutcome& outcome) {
    if (!history.contains(outcome.m_toVersion) || !history.contains(outcome.m_toVersion + 1)) {
        return UpgradeFailure{
            DataUpgradeError::TypeNotFound,
            "Failed to get from and to version types for data upgrade - something is seriously wrong: " +
                saveClass.Key()};
    }
    const SaveVersion& from = history.at(outcome.m_toVersion);
    const SaveVersion& to = history.at(outcome.m_toVersion + 1);
    const std::string step = fmt::format("{} -> {} [{}]", from.Name(), to.Name(), saveClass.Key());
    // `upgrade` casts its target to `nextType` unchecked, so a chain whose classes do not join up
    // has to stop here.
    if (*from.nextType != *to.type) {
        return UpgradeFailure{DataUpgradeError::MethodNotFound,
                              "Failed to get a suitable upgrade method for data upgrade step: " + step};
    }

    std::unique_ptr<PlayerDataObject>& current = outcome.m_resultingData;
    // Only the first step reads storage; later ones start from the object that the step before
    // produced.
    if (!current) current = GetInternal(saveClass, from);
    std::unique_ptr<PlayerDataObject> next = to.create();
    if (!current || !from.upgrade(*current, *next)) {
        return UpgradeFailure{DataUpgradeError::StepCall, "Data upgrade step failed: " + step};
    }
    current = std::move(next);
    current->m_version = ++outcome.m_toVersion;
    return std::nullopt;
}

void PlayerDataManager::Save(PlayerDataObject& data) {
    const SaveClass& saveClass = SaveClass::Of(typeid(data));
    const Entry& entry = m_entries[&saveClass];
    const bool tellListeners = data.IsDirtyNotify && entry.HasListeners();

    // The flags are cleared first, so that a change made by a listener is due in its turn.
    if (m_areSavesDeferred) {
        // A deferred object stays dirty and comes back here on each `SaveDirtyObjects`, so its
        // class is queued just once, and `IsDirtyNotify` is cleared to keep listeners from being
        // told again every time.
        if (!Utils::Contains(m_deferredSaveObjects, &saveClass)) m_deferredSaveObjects.push_back(&saveClass);
        if (tellListeners) data.IsDirtyNotify = false;
    } else {
        SaveInternal(saveClass, data);
        data.SetIsDirty(false);
    }
    if (tellListeners) entry.raise(*entry.listeners, data);
}

// The list is made first because a listener run by `Save` may load, drop or reset objects. For the
// same reason the second loop looks each object up anew.
void PlayerDataManager::SaveDirtyObjects() {
    m_walk.clear();
    for (const auto& saveClass : SaveClass::All()) {
        if (m_entries[saveClass.get()].cached) m_walk.push_back(saveClass.get());
    }
    for (const SaveClass* saveClass : m_walk) {
        PlayerDataObject* data = m_entries[saveClass].cached.get();
        if (data && data->IsDirty()) Save(*data);
    }
}

void PlayerDataManager::Flush() {
    for (const auto& [saveClass, entry] : m_entries) {
        // The queue is asked as well, since `Save` also queues objects that are not dirty. Calling
        // `SaveInternal` directly writes them even during a deferral.
        if (entry.cached && (entry.cached->IsDirty() || Utils::Contains(m_deferredSaveObjects, saveClass))) {
            SaveInternal(*saveClass, *entry.cached);
        }
    }
    FinishWrites();
}

void PlayerDataManager::DeferSaves(bool defer, bool applySaves) {
    const bool wasDeferred = std::exchange(m_areSavesDeferred, defer);
    if (!wasDeferred || defer) return;

    // The queue is emptied before the loop, so a deferral begun by a listener collects into a
    // fresh list.
    for (const SaveClass* saveClass : std::exchange(m_deferredSaveObjects, {})) {
        if (applySaves) {
            Save(Get(*saveClass));
        } else {
            // The next use reads the stored document again, which is how the changes are
            // forgotten.
            DropCached(*saveClass);
            TellListeners(*saveClass);
        }
    }
}

void PlayerDataManager::ResetAllData() {
    // Ended first, or `Save` inside `Reset` would queue the new objects instead of writing them.
    m_areSavesDeferred = false;
    m_deferredSaveObjects.clear();
    for (const auto& saveClass : SaveClass::All()) Reset(*saveClass);
    OnPlayerDataReset->Raise();
}

void PlayerDataManager::PlayerChanged() {
    // All are dropped before any listener runs, so that one asking for another class does not get
    // the previous player's object. Changes not yet written are discarded.
    for (const auto& saveClass : SaveClass::All()) DropCached(*saveClass);
    for (const auto& saveClass : SaveClass::All()) TellListeners(*saveClass);
    OnPlayerChanged->Raise();
}

void PlayerDataManager::Reset(const SaveClass& saveClass) {
    DropCached(saveClass);
    std::unique_ptr<PlayerDataObject>& cached = m_entries[&saveClass].cached;
    cached = saveClass.Latest().create();
    cached->m_version = saveClass.GetLatestVersion();
    // A new object starts with `IsDirtyNotify` false, so this writes it without telling listeners.
    Save(*cached);
}

void PlayerDataManager::DropCached(const SaveClass& saveClass) {
    std::unique_ptr<PlayerDataObject>& cached = m_entries[&saveClass].cached;
    // The move leaves `cached` null, which makes the next `Get` load.
    if (cached) m_replaced.push_back(std::move(cached));
}

void PlayerDataManager::TellListeners(const SaveClass& saveClass) {
    const Entry& entry = m_entries[&saveClass];
    // Loads only what someone listens to; other classes wait for their next `Get`.
    if (entry.HasListeners()) entry.raise(*entry.listeners, Get(saveClass));
}

}  // namespace orvex
