#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex::Platform {

/// An invite to a multiplayer session. Its JSON text is the payload of presence, join intents and deep links.
struct InviteData {
    std::string m_version;  ///< The network version of the build that made it.
    std::optional<std::string> m_region;
    std::optional<std::string> m_roomName;
    bool m_isPublic = false;

    /// An empty `roomName` names no room.
    static InviteData Create(std::string_view roomName, bool isPublic, std::optional<std::string> region);
    /// An invite to the running session, which must exist.
    static InviteData Create();

    /// Texts that are not set are written empty.
    std::string ToJsonString() const;
    /// Nothing unless the text is a JSON object.
    static std::optional<InviteData> FromJsonString(std::string_view json);

    bool operator==(const InviteData&) const = default;
};

}  // namespace orvex::Platform
