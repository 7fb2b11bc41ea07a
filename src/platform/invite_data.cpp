/*
 * Builds invites and converts them to and from JSON text. A region or room name that is not set is
 * no value in memory and an empty string in the text.
 */
#include "platform/invite_data.h"

#include "engine/system/json.h"
#include "platform/session.h"

namespace orvex::Platform {
namespace {

std::optional<std::string> UnlessEmpty(std::string_view text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

InviteData InviteData::Create(std::string_view roomName, bool isPublic, std::optional<std::string> region) {
    // Only the room name is checked for emptiness here; the region is taken as the caller gives
    // it.
    return {Session::NetworkVersion(), std::move(region), UnlessEmpty(roomName), isPublic};
}

InviteData InviteData::Create() {
    const ISession& session = *Session::Current;
    return Create(session.RoomName(), session.IsPublic(), session.Region());
}

std::string InviteData::ToJsonString() const {
    return Json::Object({{"m_version", m_version},
                         {"m_region", m_region.value_or("")},
                         {"m_roomName", m_roomName.value_or("")},
                         {"m_isPublic", m_isPublic}})
        .Dump();
}

std::optional<InviteData> InviteData::FromJsonString(std::string_view json) {
    // Text that does not parse becomes a null value, so it fails the object check below just as an
    // array or a number does.
    const Json invite = Json::Parse(json).value_or(Json());
    if (!invite.IsObject()) return std::nullopt;
    return InviteData{invite["m_version"].AsText(), UnlessEmpty(invite["m_region"].AsText()),
                      UnlessEmpty(invite["m_roomName"].AsText()), invite["m_isPublic"].AsBool()};
}

}  // namespace orvex::Platform
