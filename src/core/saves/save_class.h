#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/saves/player_data_object.h"

namespace orvex {

enum class DataUpgradeError {
    DuplicateVersion,
    MissingVersion,
    SerialisedVersionMismatch,
    TypeNotFound,
    MethodNotFound,
    StepCall,
};

struct UpgradeFailure {
    DataUpgradeError Code;
    std::string Message;

    /// "MissingVersion : Missing version (2)...".
    std::string ToString() const;
};

/// One version of a save class: a C++ class of its own with the fields of that time.
struct SaveVersion {
    const std::type_info* type;
    std::unique_ptr<PlayerDataObject> (*create)();
    int number = 0;                            ///< Of an older version.
    const std::type_info* nextType = nullptr;  ///< The class that `upgrade` fills.
    bool (*upgrade)(PlayerDataObject& from, PlayerDataObject& to) = nullptr;

    template <class T>
    static SaveVersion Of() {
        return {&typeid(T), []() -> std::unique_ptr<PlayerDataObject> { return std::make_unique<T>(); }};
    }

    std::string Name() const;
};

using VersionHistory = std::map<int, SaveVersion>;

/// A save class as the store knows it.
class SaveClass {
public:
    /// Where a class stands in the registry. Classes of one place go by key.
    enum class Place { First, Middle, Last };

    explicit SaveClass(SaveVersion latest, Place place = Place::Middle);

    /// For `SAVE_CLASS`, before `main`.
    static SaveClass& Register(SaveClass saveClass);
    static std::span<const std::unique_ptr<SaveClass>> All();

    /// Throws for a class that is not registered.
    static const SaveClass& Of(const std::type_info& type);
    static const SaveClass* GetObjectTypeForKey(std::string_view key);

    /// Declares that version `number` had the class `Old`, whose `DataUpgrade(Next&)` fills the version after it.
    template <class Old, class Next>
    SaveClass& UpgradesFrom(int number) {
        SaveVersion& version = m_olderVersions.emplace_back(SaveVersion::Of<Old>());
        version.number = number;
        version.nextType = &typeid(Next);
        version.upgrade = [](PlayerDataObject& from, PlayerDataObject& to) {
            return static_cast<Old&>(from).DataUpgrade(static_cast<Next&>(to));
        };
        return *this;
    }

    /// The class's name without "PlayerDataObject". It names the document.
    const std::string& Key() const { return m_key; }
    const SaveVersion& Latest() const { return m_latest; }

    /// Fills `history` with every version by number, unless the numbers have a gap or a repeat.
    std::optional<UpgradeFailure> GetDataVersionHistory(VersionHistory& history) const;

    /// -1 when the history is broken.
    int GetLatestVersion() const;

    /// A new object of this class with the matching fields of `from`.
    std::unique_ptr<PlayerDataObject> CloneDataObjectToOtherType(PlayerDataObject& from) const;

private:
    SaveVersion m_latest;
    std::vector<SaveVersion> m_olderVersions;
    std::string m_key;
    Place m_place;
};

}  // namespace orvex

/// Registers a save class, in its .cpp file: `SAVE_CLASS(PlayerBank, SaveClass::Place::Last);`. Calls of
/// `UpgradesFrom` may follow.
#define SAVE_CLASS(Type, ...)                                     \
    [[maybe_unused]] static const SaveClass& kSaveClassOf##Type = \
        SaveClass::Register(SaveClass(SaveVersion::Of<Type>() __VA_OPT__(, ) __VA_ARGS__))
