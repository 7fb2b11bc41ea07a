#pragma once

#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "engine/net/rpc_arguments.h"

namespace engine::net {

namespace detail {

template <class F>
struct RpcHandlerTraits;
template <class C, class... A>
struct RpcHandlerTraits<void (C::*)(const RpcInfo&, A...)> {
    using Class = C;
    using Arguments = std::tuple<std::decay_t<A>...>;
};

/// Sends an encoded call, or refuses it with a notice. True when the caller is a target and must run it now.
bool RouteRpc(RpcBase& rpc, PlayerRef onlyTo, std::span<const Word> arguments, RpcInfo& localInfo);

}  // namespace detail

/// A remote call of a `NetworkBehaviour`, declared as a member after its handler:
///
///     void SetUpPlayer(const RpcInfo& info, std::string name, std::string id);
///     Rpc<&NetworkPlayer::SetUpPlayer> RpcSetUpPlayer{this, RpcSources::All, RpcTargets::StateAuthority};
///
///     RpcSetUpPlayer("Ada", "42");                 // to its targets
///     RpcShowHit.ToPlayer(player, position);       // to one player, who must be among its targets
///
/// Calls are numbered from 1 in declaration order, base class first. The receiver checks the source rule against the
/// true sender, and the handler is told who that was (`RpcInfo::source`); a refused call logs one notice and runs
/// nothing. A caller that is a target runs the handler at once. No call is made during a resimulated tick. Arguments
/// travel as rpc_arguments.h says; a reference to a behaviour that the receiver does not have arrives empty.
template <auto Handler>
class Rpc final : public detail::RpcBase {
    using Traits = detail::RpcHandlerTraits<decltype(Handler)>;
    using C = typename Traits::Class;
    using Arguments = typename Traits::Arguments;

public:
    Rpc(C* owner, RpcSources sources, RpcTargets targets, RpcChannel channel = RpcChannel::Reliable)
        : RpcBase(*owner, sources, targets, channel) {}

    template <class... A>
    void operator()(A&&... arguments) {
        Send(PlayerRef::None(), std::forward<A>(arguments)...);
    }

    template <class... A>
    void ToPlayer(PlayerRef player, A&&... arguments) {
        Send(player, std::forward<A>(arguments)...);
    }

    bool Invoke(const RpcInfo& info, std::span<const Word> words) override {
        Arguments arguments;
        ArgumentReader reader(words, m_owner);
        if (!std::apply([&](auto&... each) { return (reader.Read(each) && ...); }, arguments) || !reader.AtEnd()) {
            return false;
        }
        std::apply([&](auto&... each) { (static_cast<C&>(m_owner).*Handler)(info, std::move(each)...); }, arguments);
        return true;
    }

private:
    template <class... A>
    void Send(PlayerRef onlyTo, A&&... arguments) {
        static_assert(sizeof...(A) == std::tuple_size_v<Arguments>, "the call takes other arguments");
        ArgumentWriter writer;
        std::apply([&](const auto&... each) { (writer.Write(each), ...); }, Arguments(std::forward<A>(arguments)...));
        RpcInfo local;
        if (detail::RouteRpc(*this, onlyTo, writer.Words(), local)) {
            Invoke(local, writer.Words());
        }
    }
};

}  // namespace engine::net
