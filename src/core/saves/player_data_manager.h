#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/saves/save_class.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"

namespace orvex {

struct DataUpgradeOutcome {
    std::optional<UpgradeFailure> m_error;
    std::unique_ptr<PlayerDataObject> m_resultingData;  ///< Null after a failure.
    int m_fromVersion = 0;
    int m_toVersion = 0;
    int m_latestVersion = 0;
};

/// The store of all save objects. It loads each on first use, and writes the dirty ones after every late frame and at
/// the end of the run. A derived class is the storage.
///
///     PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetMusicVolume(-6);
///
/// A save object lasts as long as the store. One that a reset has replaced stays safe to use, but is no longer written.
class PlayerDataManager {
public:
    static constexpr int UnsavedDataVersion = -1;

    static inline PerRun<Event<>> OnPlayerDataReset;
    static inline PerRun<Event<>> OnPlayerChanged;

    /// Made on first use, which must come after the platform facade's creation. It outlives every scene object.
    static PlayerDataManager& Instance();

    PlayerDataManager() = default;
    PlayerDataManager(const PlayerDataManager&) = delete;
    PlayerDataManager& operator=(const PlayerDataManager&) = delete;
    virtual ~PlayerDataManager() = default;

    template <class T>
    T& Get() {
        return static_cast<T&>(Get(ClassOf<T>()));
    }
    PlayerDataObject& Get(const SaveClass& saveClass);

    /// Writes the object now, or once saves are no longer deferred, and tells its listeners of any change.
    void Save(PlayerDataObject& data);
    template <class T>
    void Save() {
        Save(Get<T>());
    }
    void SaveDirtyObjects();

    /// Writes whatever is dirty or deferred, without telling listeners, and waits until it is stored.
    void Flush();

    /// Ending a deferral writes what waited, or with `applySaves` false forgets those changes.
    void DeferSaves(bool defer, bool applySaves = true);
    bool AreSavesDeferred() const { return m_areSavesDeferred; }

    /// Calls `listener`, a member function of `owner` that takes a `T&` or nothing, now and after each change.
    template <class T, class Owner, class Function>
    void AddAndCallObjectChangeListener(Owner* owner, Function listener) {
        ListenersOf<T>().Subscribe(owner, listener);
        Event<T&> alone;
        alone.Subscribe(owner, listener);
        alone.Raise(Get<T>());
    }

    /// Does not create the store.
    template <class T, class Owner, class Function>
    static void RemoveObjectChangeListener(Owner* owner, Function listener) {
        if (PlayerDataManager* store = IfCreated()) store->ListenersOf<T>().Unsubscribe(owner, listener);
    }

    /// Neither reset tells the change listeners.
    template <class T>
    void ResetData() {
        Reset(ClassOf<T>());
    }
    virtual void ResetAllData();

    /// Loads everything afresh, and tells the listeners.
    virtual void PlayerChanged();

    /// Whether there was any document when the store was created.
    bool HadPreviouslySavedData() const { return m_hadPreviouslySavedData; }

protected:
    /// `UnsavedDataVersion` without a usable document.
    virtual int GetDataVersion(const SaveClass& saveClass);

    /// The class's document, read as one of its versions; null when there is no usable one.
    virtual std::unique_ptr<PlayerDataObject> GetInternal(const SaveClass& saveClass, const SaveVersion& version) = 0;
    virtual void SaveInternal(const SaveClass& saveClass, PlayerDataObject& data) = 0;

    /// The stored document could not be taken over whole, so the next write would lose what it holds.
    virtual void OnDocumentUnusable(const SaveClass& /*saveClass*/, const PlayerDataObject& /*replacement*/) {}
    virtual void FinishWrites() {}

    bool m_hadPreviouslySavedData = false;

private:
    struct Entry {
        std::unique_ptr<PlayerDataObject> cached;
        std::shared_ptr<EventBase> listeners;  ///< An `Event<T&>`.
        void (*raise)(EventBase& listeners, PlayerDataObject& data) = nullptr;

        bool HasListeners() const { return listeners && listeners->HasHandlers(); }
    };

    static PlayerDataManager* IfCreated();

    template <class T>
    static const SaveClass& ClassOf() {
        static const SaveClass& saveClass = SaveClass::Of(typeid(T));
        return saveClass;
    }

    template <class T>
    Event<T&>& ListenersOf() {
        Entry& entry = m_entries[&ClassOf<T>()];
        if (!entry.listeners) entry.listeners = std::make_shared<Event<T&>>();
        entry.raise = [](EventBase& listeners, PlayerDataObject& data) {
            static_cast<Event<T&>&>(listeners).Raise(static_cast<T&>(data));
        };
        return static_cast<Event<T&>&>(*entry.listeners);
    }

    void Load(const SaveClass& saveClass);
    std::unique_ptr<PlayerDataObject> GetOrCreateDefault(const SaveClass& saveClass, int version);
    DataUpgradeOutcome PerformDataUpgrade(const SaveClass& saveClass, const VersionHistory& history, int storedVersion);
    std::optional<UpgradeFailure> UpgradeOneStep(const SaveClass& saveClass, const VersionHistory& history,
                                                 DataUpgradeOutcome& outcome);
    void Reset(const SaveClass& saveClass);
    void DropCached(const SaveClass& saveClass);
    void TellListeners(const SaveClass& saveClass);

    std::map<const SaveClass*, Entry> m_entries;
    std::vector<const SaveClass*> m_deferredSaveObjects;
    std::vector<std::unique_ptr<PlayerDataObject>> m_replaced;  ///< Their users may still hold them.
    std::vector<const SaveClass*> m_walk;
    bool m_areSavesDeferred = false;
};

}  // namespace orvex
