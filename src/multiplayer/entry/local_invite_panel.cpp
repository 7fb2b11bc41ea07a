/*
 * Shows the invite dialog when the local online services raise their event, and supplies the room
 * code and the command to localised texts. Both go through one stored invite: Open writes it and
 * GetParameterValue reads it. The subscription and the parameter source last only while the
 * component is enabled.
 */
#include "multiplayer/entry/local_invite_panel.h"

#include "platform/online/local_online_services.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"

namespace orvex {

DESCRIBE_TYPE(LocalInvitePanel) {
    FIELD(m_titleTerm);
    FIELD(m_messageTerm);
    FIELD(m_publicMessageTerm);
}

std::string LocalInvitePanel::InviteArgument(const Platform::InviteData& invite) {
    const std::string code = invite.m_roomName.value_or("");
    // A missing or empty region adds no separator: room 123456 in eu gives 123456@eu, and without
    // a region just 123456.
    return invite.m_region && !invite.m_region->empty() ? code + "@" + *invite.m_region : code;
}

void LocalInvitePanel::OnEnable() {
    Platform::LocalOnlineServices::OnInvitePanelOpened->Subscribe(this, &LocalInvitePanel::Open);
    Localisation::AddParameterSource(*this);
}

void LocalInvitePanel::OnDisable() {
    Platform::LocalOnlineServices::OnInvitePanelOpened->Unsubscribe(this, &LocalInvitePanel::Open);
    Localisation::RemoveParameterSource(*this);
}

std::optional<std::string> LocalInvitePanel::GetParameterValue(std::string_view name) const {
    if (!m_shown) return std::nullopt;
    if (name == kCodeParameter) return m_shown->m_roomName.value_or("");
    if (name == kCommandParameter) return "orvex --invite " + InviteArgument(*m_shown);
    return std::nullopt;
}

void LocalInvitePanel::Open(const Platform::InviteData& invite) {
    // Stored before the dialog is shown, so that a term resolved during Show already finds this
    // invite. Close leaves it in place until the next one replaces it.
    m_shown = invite;
    if (!ModalDialogMultiplayer::Instance) return;
    ModalDialogMultiplayer::Instance->Show(m_titleTerm, invite.m_isPublic ? m_publicMessageTerm : m_messageTerm, true,
                                           false, {this, &LocalInvitePanel::Close}, {});
}

void LocalInvitePanel::Close() {
    if (ModalDialogMultiplayer::Instance) ModalDialogMultiplayer::Instance->Hide();
}

}  // namespace orvex
