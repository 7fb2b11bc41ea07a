/*
 * Remembers the game versions that have done their first-run set-up, as a list of version strings
 * compared with the running project's version.
 */
#include "core/saves/objects/first_time_set_up_data.h"

#include "core/collections/list_operations.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"
#include "engine/content/project.h"

namespace orvex {

SAVE_CLASS(VersionFirstTimeSetUpPlayerDataObject);

SaveFields VersionFirstTimeSetUpPlayerDataObject::Fields() { return {SAVED(m_versionsFirstTimeSetUp)}; }

bool VersionFirstTimeSetUpPlayerDataObject::DidCurrentVersionFirstTimeSetUp() const {
    // With 1.0 stored and 1.1 running this is false, although IsFirstTimeSetUp is false as well,
    // because some version has done it.
    return Utils::Contains(m_versionsFirstTimeSetUp, ProjectSettings::Get().version);
}

void VersionFirstTimeSetUpPlayerDataObject::SetDidCurrentVersionFirstTimeSetUp(bool value) {
    // Keeps the current version from being listed twice, and leaves the object clean when nothing
    // would change.
    if (value == DidCurrentVersionFirstTimeSetUp()) return;
    if (value) {
        m_versionsFirstTimeSetUp.push_back(ProjectSettings::Get().version);
    } else {
        std::erase(m_versionsFirstTimeSetUp, ProjectSettings::Get().version);
    }
    SetIsDirty(true);
}

}  // namespace orvex
