/*
 * Makes fruit for a session by having the host spawn a networked object from a template. A request
 * names a fruit kind, which is turned into its index in the shared list; the index and the cut
 * direction are written into the new object by a callback handed to the spawn. The result is then
 * parented, numbered and added to the same live list that the base manager keeps. When the manager
 * is destroyed, the current-manager role passes to another one.
 */
#include "multiplayer/fruit/network_fruit_manager.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_config_holder.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/session/server_manager.h"
#include "world/effects/juice_manager.h"

namespace orvex {
namespace {

/// Peers name a kind by its place in the holder's list; -1 when it is not there.
int IndexOfConfig(const FruitConfig& config) {
    if (!FruitConfigHolder::Instance) return -1;
    const auto& configs = FruitConfigHolder::Instance->FruitConfigs();
    // Finds the entry by identity, not by content: a separate config with equal values gives -1.
    // The third entry gives 2.
    const auto found = std::ranges::find_if(configs, [&](const Ref<FruitConfig>& each) { return each == &config; });
    return found == configs.end() ? -1 : static_cast<int>(found - configs.begin());
}

}  // namespace

DESCRIBE_TYPE(NetworkFruitManager) {}

engine::net::Runner* NetworkFruitManager::Runner() const {
    // A runner above this object in the hierarchy wins, so the session manager is asked only when
    // there is none.
    if (const Ref<engine::net::Runner> own = GetComponentInParent<engine::net::Runner>()) return own.Get();
    return ServerManager::Instance ? ServerManager::Instance->Runner() : nullptr;
}

Ref<Fruit> NetworkFruitManager::SpawnFruit(const Ref<FruitConfig>& config, Fruit::SliceDirection direction,
                                           std::optional<Vec3> position, std::optional<Quat> rotation) {
    return SpawnSyncedFruit(config, direction, position, rotation);
}

Ref<SyncedFruit> NetworkFruitManager::SpawnSyncedFruit(const Ref<FruitConfig>& config, Fruit::SliceDirection direction,
                                                       std::optional<Vec3> position, std::optional<Quat> rotation) {
    if (!config) {
        Logging::LogError("Fruit config is null");
        return nullptr;
    }
    // A kind may bring its own template; the manager's template serves the others. Either must
    // carry a NetworkObject to be spawned.
    const Ref<Fruit> fruitTemplate = config->m_templateOverride ? config->m_templateOverride : m_fruitTemplate;
    const Ref<engine::net::NetworkObject> source =
        fruitTemplate ? fruitTemplate->GetComponent<engine::net::NetworkObject>() : nullptr;
    engine::net::Runner* runner = Runner();
    // Only a running host spawns: a launch asked after its session ended is dropped without fuss.
    if (runner && !runner->IsServer()) return nullptr;
    const int index = IndexOfConfig(*config);
    // A kind missing from the list could not be named to the other peers.
    if (!source || !runner || index < 0) {
        Logging::LogError("Could not create fruit");
        return nullptr;
    }

    const Object& model = source->Owner();
    // Without a position or rotation the template's own is used. The callback captures the index
    // and direction by value, so it does not depend on this call's locals.
    engine::net::NetworkObject* spawned =
        runner->Spawn(*source, position.value_or(model.Position()), rotation.value_or(model.Rotation()), {},
                      [index, direction](engine::net::Runner&, engine::net::NetworkObject& object) {
                          if (const Ref<NetworkFruit> fruit = object.GetComponent<NetworkFruit>()) {
                              fruit->SelectedFruitConfigIndex = index;
                              fruit->SliceDirection = direction;
                          }
                      });
    const Ref<SyncedFruit> fruit = spawned ? spawned->GetComponent<SyncedFruit>() : nullptr;
    if (!fruit) {
        Logging::LogError("Could not create fruit");
        // An object without the view is of no use to the caller, and is despawned so that it does
        // not stay in the session unowned.
        if (spawned) runner->Despawn(*spawned);
        return nullptr;
    }

    fruit->Owner().SetParent(&Owner());
    // Incremented before use: after four fruits the next one gets id 5. Failed spawns return
    // earlier and use up no number.
    fruit->SpawnId = ++NumFruitSpawned;
    m_liveFruitList.push_back(fruit);
    return fruit;
}

void NetworkFruitManager::OnDestroy() {
    FruitManager::OnDestroy();
    // Runs after the base's clean-up, so this choice of Instance is the last. If no other manager
    // exists, Instance stays as the base left it.
    for (const Ref<FruitManager>& manager : FindComponents<FruitManager>()) {
        if (manager != this) {
            Instance = manager;
            break;
        }
    }
}

}  // namespace orvex
