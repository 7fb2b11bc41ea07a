/*
 * Spawns a networked template through the session's runner and reports the result as text. The
 * operation bound to developer controls wraps the method and shows that text on a panel among the
 * object's children, if there is one.
 */
#include "devtools/testing/debug_network_spawner.h"

#include "devtools/menus/debug_menu_display.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/render/components/camera.h"
#include "multiplayer/session/server_manager.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(DebugNetworkSpawner) {
    FIELD(m_distance);
    OPERATION_AS("SpawnInFront", [](DebugNetworkSpawner& self, const Ref<engine::net::NetworkObject>& networkTemplate) {
        const std::string said = self.SpawnInFront(networkTemplate);
        // Inactive children are searched too, so a closed panel is also found.
        if (const Ref<DebugMenuDisplay> display = self.GetComponentInChildren<DebugMenuDisplay>(Inactive::Include))
            display->ShowDebugMessage(said);
    });
}

std::string DebugNetworkSpawner::SpawnInFront(const Ref<engine::net::NetworkObject>& networkTemplate) {
    engine::net::Runner* runner = ServerManager::Instance ? ServerManager::Instance->Runner() : nullptr;
    if (!networkTemplate) return "Nothing to spawn";
    if (!runner || !runner->IsRunning()) return "Only in a session";
    if (!runner->IsServer()) return "Only the host spawns";
    // The spawner's own position serves when there is no player or camera.
    Vec3 position = Owner().Position();
    if (Player::Instance && Player::Instance->Camera()) {
        const Object& head = Player::Instance->Camera()->Owner();
        // Flattening the gaze keeps the spawn at head height: a head at (0, 1.6, 0) looking along
        // (0, -0.6, 0.8) with distance 1 gives (0, 1.6, 1).
        position = head.Position() + Normalized(ProjectOnPlane(head.Forward(), kUp)) * m_distance;
    }
    const Ref<engine::net::NetworkObject> spawned = runner->Spawn(*networkTemplate, position, Quat(1, 0, 0, 0));
    return spawned ? "Spawned " + networkTemplate->Owner().Name() : "It could not be spawned";
}

}  // namespace orvex
