#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/prelude.h"
#include "engine/localisation/localisation.h"
#include "engine/scene/component.h"
#include "platform/invite_data.h"

namespace orvex {

/// The invite panel of a platform without friends to list: it tells the host the room's code, and what a friend types
/// to come in with it. The friend's game takes that as a platform invite, by the same road.
class LocalInvitePanel : public Component, public engine::IParameterSource {
    DECLARE_TYPE(LocalInvitePanel, Component, IParameterSource);

public:
    static constexpr std::string_view kCodeParameter = "inviteCode";
    static constexpr std::string_view kCommandParameter = "inviteCommand";

    /// What a friend passes to `--invite`: the room's code, with its region when the room has one.
    static std::string InviteArgument(const Platform::InviteData& invite);
    std::optional<std::string> GetParameterValue(std::string_view name) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Open(const Platform::InviteData& invite);
    void Close();

    std::string m_titleTerm = "INVITE_PANEL_TITLE";
    std::string m_messageTerm = "INVITE_PANEL_MESSAGE";
    /// For a public room, which has no code to give.
    std::string m_publicMessageTerm = "INVITE_PANEL_MESSAGE_PUBLIC";

    std::optional<Platform::InviteData> m_shown;
};

}  // namespace orvex
