/*
 * Turns a shutdown reason into its printable name by using its number as an index into a fixed
 * table, so the names must stand in the order of the enumerators' values.
 */
#include "engine/net/types.h"

#include <array>

namespace engine::net {

std::string_view NameOf(ShutdownReason reason) {
    static constexpr std::array<std::string_view, kShutdownReasonCount> kNames{
        "Ok",
        "Error",
        "IncompatibleConfiguration",
        "ServerInRoom",
        "DisconnectedByPluginLogic",
        "GameClosed",
        "GameNotFound",
        "MaxCcuReached",
        "InvalidRegion",
        "GameIdAlreadyExists",
        "GameIsFull",
        "InvalidAuthentication",
        "CustomAuthenticationFailed",
        "AuthenticationTicketExpired",
        "CloudTimeout",
        "AlreadyRunning",
        "InvalidArguments",
        "HostMigration",
        "ConnectionTimeout",
        "ConnectionRefused",
    };
    // Signed, so negative numbers can be caught: 10 gives "GameIsFull", -1 and 20 give "Unknown".
    const auto index = static_cast<std::int32_t>(reason);
    return index >= 0 && index < kShutdownReasonCount ? kNames[index] : "Unknown";
}

}  // namespace engine::net
