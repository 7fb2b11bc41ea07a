/*
 * Keeps the sorted registry of save classes and works out their version numbers. Classes register
 * themselves before `main`; later the store walks the list, finds a class by its type and asks for
 * its history. Older versions are numbered by hand, while the latest gets the number after the
 * highest of them.
 */
#include "core/saves/save_class.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>

#include "core/logging/logging.h"

namespace orvex {
namespace {

// A local static is made on the first call, whatever order the files' initialisers run in. The
// pointers keep each `SaveClass` at its address while the vector grows, as references from
// `Register` need.
std::vector<std::unique_ptr<SaveClass>>& Registry() {
    static std::vector<std::unique_ptr<SaveClass>> classes;
    return classes;
}

// `UnlocksPlayerDataObject` gives `Unlocks`. Renaming a latest class therefore changes its key,
// and documents under the old key are no longer found.
std::string KeyFromName(std::string name) {
    constexpr std::string_view kSuffix = "PlayerDataObject";
    for (std::size_t at = name.find(kSuffix); at != std::string::npos; at = name.find(kSuffix, at)) {
        name.erase(at, kSuffix.size());
    }
    return name;
}

}  // namespace

std::string UpgradeFailure::ToString() const {
    // In the order of `DataUpgradeError`, whose value is the index.
    constexpr std::array kNames = {"DuplicateVersion", "MissingVersion", "SerialisedVersionMismatch",
                                   "TypeNotFound",     "MethodNotFound", "StepCall"};
    return fmt::format("{} : {}", kNames.at(static_cast<std::size_t>(Code)), Message);
}

std::string SaveVersion::Name() const { return Logging::SimpleName(*type); }

SaveClass::SaveClass(SaveVersion latest, Place place)
    : m_latest(latest), m_key(KeyFromName(latest.Name())), m_place(place) {}

SaveClass& SaveClass::Register(SaveClass saveClass) {
    // Finds the first class that sorts after the new one, so the order does not depend on which
    // file registers first.
    const auto next = std::ranges::find_if(Registry(), [&](const auto& other) {
        return std::tie(saveClass.m_place, saveClass.m_key) < std::tie(other->m_place, other->m_key);
    });
    return **Registry().insert(next, std::make_unique<SaveClass>(std::move(saveClass)));
}

std::span<const std::unique_ptr<SaveClass>> SaveClass::All() { return Registry(); }

// Matches the exact type, so the class of an older version throws too.
const SaveClass& SaveClass::Of(const std::type_info& type) {
    for (const auto& saveClass : All()) {
        if (*saveClass->m_latest.type == type) return *saveClass;
    }
    throw std::invalid_argument(Logging::SimpleName(type) + " is not registered with SAVE_CLASS");
}

const SaveClass* SaveClass::GetObjectTypeForKey(std::string_view key) {
    const auto found = std::ranges::find(Registry(), key, &SaveClass::m_key);
    return found == Registry().end() ? nullptr : found->get();
}

// A returned value means failure, and `history` is then incomplete. Older versions 1 and 2 make
// the latest 3, none make it 1, and 1 with 3 fails on the missing 2. Without gaps, the size of
// `history` is the latest number.
std::optional<UpgradeFailure> SaveClass::GetDataVersionHistory(VersionHistory& history) const {
    const auto failure = [this](DataUpgradeError code, std::string_view problem, int number) {
        return UpgradeFailure{
            code, fmt::format("{} version ({}) for player data object: {}", problem, number, m_latest.Name())};
    };

    history.clear();
    int highest = 0;
    for (const SaveVersion& version : m_olderVersions) {
        if (!history.emplace(version.number, version).second) {
            return failure(DataUpgradeError::DuplicateVersion, "Duplicate", version.number);
        }
        highest = std::max(highest, version.number);
    }
    for (int number = 1; number <= highest; ++number) {
        if (!history.contains(number)) return failure(DataUpgradeError::MissingVersion, "Missing", number);
    }
    history.emplace(highest + 1, m_latest);
    return std::nullopt;
}

int SaveClass::GetLatestVersion() const {
    VersionHistory history;
    return GetDataVersionHistory(history) ? -1 : static_cast<int>(history.size());
}

std::unique_ptr<PlayerDataObject> SaveClass::CloneDataObjectToOtherType(PlayerDataObject& from) const {
    std::unique_ptr<PlayerDataObject> clone = m_latest.create();
    // This includes the version number of `from`.
    CopyMatchingFields(from, *clone);
    return clone;
}

}  // namespace orvex
