/*
 * Decides which devices play a target's reactions to a hit. GetHit turns hits away by the
 * replicated flag and timer, then runs the lists that belong to this device; on the host it also
 * sends the remaining players a call that runs the proxies' list. The hitter's own device gets no
 * such call, so it reacts only if GetHit runs there as well.
 */
#include "multiplayer/props/network_environment_hit.h"

#include "engine/net/network_object.h"
#include "engine/net/runner.h"

namespace orvex {

using namespace engine::net;

DESCRIBE_TYPE(NetworkEnvironmentHit) {
    FIELD_AS("m_enabled", m_initiallyEnabled);
    FIELD(m_minRepeatTime);
    FIELD(m_hitTypesServerOnly);
    FIELD(m_hitTypesInputAuthorityOrServer);
    FIELD(m_hitTypesProxiesOnly);
    OPERATION(SetEnabled);
}

void NetworkEnvironmentHit::OnNetworkSpawned() {
    if (HasStateAuthority()) Enabled = m_initiallyEnabled;
}

void NetworkEnvironmentHit::GetHit(NetworkObject* hitter, Vec3 /*hitPosition*/) {
    if (!hitter || !hitter->IsSpawned() || !IsSpawned() || !NetObject().IsSpawned() || !Enabled) return;
    net::Runner& runner = Runner();
    const TickTimer timer = NextAvailableHitTime;
    if (timer.IsRunning() && !timer.Expired(runner.CurrentTick())) return;
    if (m_minRepeatTime > 0) {
        // Started before any reaction is tried, so a hit that matches none still closes the
        // window. With 0.5 s, a hit at 10.0 s turns away one at 10.3 s.
        NextAvailableHitTime = TickTimer::FromSeconds(runner.CurrentTick(), runner.TickRate(), m_minRepeatTime);
    }

    const bool host = HasStateAuthority();
    const Object& hitterObject = hitter->Owner();
    if (host) TryAll(m_hitTypesServerOnly, hitterObject);
    if (host || hitter->HasInputAuthority()) TryAll(m_hitTypesInputAuthorityOrServer, hitterObject);
    if (!host) return;
    const PlayerRef shooter = hitter->InputAuthority();
    for (const PlayerRef player : runner.ActivePlayers()) {
        // With the host as player 1 and the shooter as player 2, only players 3 and up are called.
        if (player == runner.LocalPlayer() || player == shooter) continue;
        RpcExecuteProxiesEvent.ToPlayer(player, hitter->Id());
    }
}

void NetworkEnvironmentHit::ExecuteProxiesEvent(const RpcInfo& /*info*/, NetworkId hitter) {
    // The hitter may not be found on this device when the call arrives; then nothing reacts.
    if (NetworkObject* object = Runner().FindObject(hitter)) TryAll(m_hitTypesProxiesOnly, object->Owner());
}

bool NetworkEnvironmentHit::TryAll(std::vector<HitType>& reactions, const Object& hitter) {
    bool any = false;
    for (HitType& reaction : reactions) {
        // Does not stop at the first match: every reaction that fits the hitter runs.
        if (!reaction.Matches(hitter)) continue;
        reaction.React(Owner().Position());
        any = true;
    }
    return any;
}

}  // namespace orvex
