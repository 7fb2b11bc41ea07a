/*
 * Turns each refused message into counters and, at a limited rate, into log lines. Refuse does
 * this as a refusal happens: it raises the statistics, adds to a tally and logs if that tally is
 * due. HandleRefusals goes over the same tallies later, writes out what is still unlogged and, on
 * the host, disconnects peers over their allowance. CountRefusal feeds a player's tally from
 * outside the core without logging. Tallies are kept by peer, except that Refuse puts ticket
 * refusals into one shared tally.
 */
#include <fmt/format.h>

#include "engine/net/internal/runner_core.h"
#include "engine/net/network_behaviour.h"
#include "engine/system/log.h"

// What a runner refuses of a peer: counted by reason, logged at most once a second for each peer, and on the host a
// client that sends far more of it than a fair one ever does is let go.

namespace engine::net {

std::string_view NameOf(RefusalReason reason) {
    switch (reason) {
        case RefusalReason::NotJoined: return "NotJoined";
        case RefusalReason::UnknownMessage: return "UnknownMessage";
        case RefusalReason::BadJoin: return "BadJoin";
        case RefusalReason::BadInputs: return "BadInputs";
        case RefusalReason::BadCall: return "BadCall";
        case RefusalReason::BadSnapshot: return "BadSnapshot";
        case RefusalReason::BadData: return "BadData";
        case RefusalReason::UnknownTarget: return "UnknownTarget";
        case RefusalReason::WrongWordCount: return "WrongWordCount";
        case RefusalReason::TooManyCalls: return "TooManyCalls";
        case RefusalReason::NotASource: return "NotASource";
        case RefusalReason::BadArguments: return "BadArguments";
        case RefusalReason::NoTicket: return "NoTicket";
        case RefusalReason::ForeignTicket: return "ForeignTicket";
        case RefusalReason::ExpiredTicket: return "ExpiredTicket";
        case RefusalReason::ReplayedTicket: return "ReplayedTicket";
    }
    // Reached only by a value that no case names, such as an integer cast to the enum.
    return "Unknown";
}

namespace detail {
namespace {

bool IsCallRefusal(RefusalReason reason) {
    return reason == RefusalReason::NotASource || reason == RefusalReason::BadArguments;
}

// Relies on the enum declaring the ticket reasons next to each other, from NoTicket to
// ReplayedTicket: a reason placed between them counts as one too, and one placed outside does not.
bool IsTicketRefusal(RefusalReason reason) {
    return reason >= RefusalReason::NoTicket && reason <= RefusalReason::ReplayedTicket;
}

// Each text ends a log line after a colon, as in "Refused a join from the host: the join's ticket
// has expired", hence the lower case and no full stop.
const char* Why(RefusalReason reason) {
    switch (reason) {
        case RefusalReason::NotJoined: return "it came before the join was answered, or is a second join";
        case RefusalReason::UnknownMessage: return "no such message comes this way";
        case RefusalReason::BadJoin: return "the join does not parse";
        case RefusalReason::BadInputs: return "its inputs do not parse";
        case RefusalReason::BadCall: return "the call does not parse";
        case RefusalReason::BadSnapshot: return "the snapshot does not parse";
        case RefusalReason::BadData: return "its data is over the limit";
        case RefusalReason::UnknownTarget: return "it names what does not exist";
        case RefusalReason::WrongWordCount: return "an object has other state words than here";
        case RefusalReason::TooManyCalls: return "too many calls wait for their snapshot";
        case RefusalReason::NotASource: return "the sender is not among its sources";
        case RefusalReason::BadArguments: return "its arguments do not decode";
        case RefusalReason::NoTicket: return "the join carries no ticket from the lobby";
        case RefusalReason::ForeignTicket: return "the join's ticket is not one that the lobby gave it for this room";
        case RefusalReason::ExpiredTicket: return "the join's ticket has expired";
        case RefusalReason::ReplayedTicket: return "the join's ticket was used already";
    }
    return "";
}

}  // namespace

std::string RunnerCore::Sender(PeerId from, const RefusedCall* call) const {
    if (from == 0) return fmt::format("player {} (this peer)", localPlayer.raw);
    // A client hears only from the host, so for a call it names the player the call came from, and
    // for anything else the host itself.
    if (!IsHost()) return call ? fmt::format("player {}, by way of the host", call->source.raw) : "the host";
    const auto client = std::ranges::find(clients, from, &ClientConnection::peer);
    // Before its join is accepted a client has no player number to show, so its address stands in.
    if (client == clients.end() || !client->joined) {
        return transport ? fmt::format("a connection from {}", transport->PeerAddress(from)) : "a connection";
    }
    return fmt::format("player {}", client->player.raw);
}

void RunnerCore::Refuse(PeerId from, RefusalReason reason, const RefusedCall* call) {
    ++statistics.refusals[static_cast<int>(reason)];
    // Each refusal goes into one of the two totals: NotASource and BadArguments are refused calls,
    // while the rest, BadCall and TooManyCalls among them, count as malformed messages.
    ++(IsCallRefusal(reason) ? statistics.refusedCalls : statistics.malformedMessages);
    // A join refused for its ticket ends its connection, and a stranger can make new ones: the lines about them share
    // one tally, whatever connection they came from.
    RefusalTally& tally = IsTicketRefusal(reason) ? ticketRefusals : refusals[from];
    const std::uint64_t now = Now();
    tally.Count(reason, now);
    // What is not logged now stays in the tally, for a later refusal or HandleRefusals to report.
    if (!tally.IsLogDue(now)) return;
    // Read before TakeUnlogged, which takes the unlogged refusals out of the tally.
    const std::uint64_t count = tally.Unlogged();
    const std::string since = tally.TakeUnlogged(now);
    const std::string what = call ? fmt::format("call {} of {}", call->index, call->target.DebugName())
                             : IsTicketRefusal(reason) ? "a join"
                                                       : "a message";
    // A single refusal needs no summary; with a count of 5 the line ends in "(5 refused since the
    // line before: ...)".
    LogWarning("Refused {} from {}: {}{}", what, Sender(from, call), Why(reason),
               count > 1 ? fmt::format(" ({} refused since the line before: {})", count, since) : "");
}

// Looks up with find, since operator[] would make a tally for every peer asked about.
bool RunnerCore::IsLetGo(PeerId peer) const {
    const auto found = refusals.find(peer);
    return found != refusals.end() && found->second.letGo;
}

// Refuse logs only when another refusal arrives, so the remainder of a burst that has stopped
// would go unreported without this pass.
void RunnerCore::HandleRefusals() {
    const std::uint64_t now = Now();
    std::vector<PeerId> letGo;
    for (auto& [peer, tally] : refusals) {
        // The host never lets itself go (peer 0), and the letGo mark keeps a peer from being let
        // go twice. Refusals that Refuse put into ticketRefusals do not count here.
        const bool goes = IsHost() && peer != 0 && !tally.letGo && tally.IsOverAllowance();
        if (goes) {
            // A fair client never comes near: this one sends what it knows will be refused, and fast.
            const std::string since =
                tally.Unlogged() > 0 ? fmt::format(" ({} since the line before)", tally.TakeUnlogged(now)) : "";
            LogWarning(
                "Let {} go: what it sent was refused more often than a fair player's ever is, over {} times "
                "beyond {} a second{}",
                Sender(peer), kRefusalAllowance, kRefusalsForgivenPerSecond, since);
            tally.letGo = true;
            // Dropping waits until the loop is over, so that nothing HostDropClient does to the
            // tallies can disturb the iteration, and Sender can still find the player's number.
            letGo.push_back(peer);
        } else if (tally.IsLogDue(now)) {
            LogWarning("Refused from {} in the last second: {}", Sender(peer), tally.TakeUnlogged(now));
        }
    }
    if (ticketRefusals.IsLogDue(now)) {
        LogWarning("Joins refused for their tickets in the last second: {}", ticketRefusals.TakeUnlogged(now));
    }
    for (const PeerId peer : letGo) {
        // A peer can have a tally without being a client: there is then nothing to drop, and
        // playersLetGo stays as it is.
        if (!ClientByPeer(peer)) continue;
        ++statistics.playersLetGo;
        transport->DisconnectNow(peer, static_cast<std::uint32_t>(ShutdownReason::DisconnectedByPluginLogic));
        HostDropClient(peer);
    }
}

}  // namespace detail

// Does nothing unless this runner is the host and the player has a connection; even the statistics
// stay untouched then. The refusal joins the tally that Refuse keeps for that peer, whatever its
// reason.
void Runner::CountRefusal(PlayerRef player, RefusalReason reason) {
    detail::RunnerCore& core = *m_core;
    const detail::ClientConnection* client = core.IsHost() ? core.ClientByPlayer(player) : nullptr;
    if (!client) return;
    ++core.statistics.refusals[static_cast<int>(reason)];
    ++(detail::IsCallRefusal(reason) ? core.statistics.refusedCalls : core.statistics.malformedMessages);
    core.refusals[client->peer].Count(reason, core.Now(), false);
}

}  // namespace engine::net
