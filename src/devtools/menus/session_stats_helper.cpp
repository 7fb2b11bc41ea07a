/*
 * Gives the overlay the server manager's runner as it is at enabling, or null without a manager;
 * later changes wait for the next enabling.
 */
#include "devtools/menus/session_stats_helper.h"

#include "engine/net/network_stats_overlay.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

DESCRIBE_TYPE(SessionStatsHelper) { FIELD(m_sessionStats); }

void SessionStatsHelper::OnEnable() {
    if (!m_sessionStats) return;
    const Ref<ServerManager>& manager = ServerManager::Instance;
    m_sessionStats->SetRunner(manager ? manager->Runner() : nullptr);
}

}  // namespace orvex
