/*
 * Lists the saved mission fields and adds progress to a mission.
 */
#include "core/saves/objects/missions_data.h"

#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {

SAVE_CLASS(MissionsPlayerDataObject);

SaveFields MissionsPlayerDataObject::Fields() { return {SAVED(m_missionData)}; }

SaveFields MissionsPlayerDataObject::MissionData::Fields() {
    return {SAVED(m_isActive), SAVED(m_isComplete), SAVED(m_isCollected), SAVED(m_completionValue)};
}

void MissionsPlayerDataObject::IncrementCompletionValue(const std::string& id, float amount) {
    // A new mission starts from 0, so adding 2.5 gives 2.5. There is no upper limit, and
    // m_isComplete is not touched.
    SetCompletionValue(id, GetCompletionValue(id) + amount);
}

}  // namespace orvex
