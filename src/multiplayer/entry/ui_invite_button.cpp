/*
 * Passes a click on to the platform's invite call and works out in each frame whether the button
 * can be pressed. The click time is shared by all these buttons, so a click on one starts the
 * cooldown of the others too.
 */
#include "multiplayer/entry/ui_invite_button.h"

#include "engine/scene/time.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/session/player_board.h"
#include "multiplayer/session/server_manager.h"
#include "platform/provider_base.h"

namespace orvex {

DESCRIBE_TYPE(UIInviteButton) {
    FIELD(m_text);
    FIELD(m_inviteButtonCoolDown);
}

void UIInviteButton::OnCreate() {
    Button::OnCreate();
    SetInteractable(true);
    if (!m_text) m_text = GetComponentInChildren<TextGraphic>(Inactive::Include);
    m_playerBoard = GetComponentInParent<PlayerBoard>(Inactive::Include);
    // Qualified because this class's own OnClick hides the base's event of the same name.
    Button::OnClick().Subscribe(this, &UIInviteButton::OnClick);
}

void UIInviteButton::OnDestroy() {
    Button::OnClick().Unsubscribe(this, &UIInviteButton::OnClick);
    Button::OnDestroy();
}

void UIInviteButton::OnClick() {
    *s_timeClicked = Time::UnscaledNow();
    if (Platform::ProviderBase::Instance) Platform::ProviderBase::Instance->InvitePlayers();
}

// Needs an existing ServerManager; OnFrame checks for one before it calls this.
bool UIInviteButton::IsBlocked() const {
    const ServerManager& manager = *ServerManager::Instance;
    const bool ageRestricted =
        Platform::ProviderBase::Instance && Platform::ProviderBase::Instance->AgeRestrictionsEnabled;
    // With 4 configured players, the fourth on the board blocks the button. A button without a
    // parent board skips this test.
    const bool boardFull = m_playerBoard && m_playerBoard->PlayerCount() >= manager.ConfiguredPlayerCount();
    return ageRestricted || manager.IsFull() || boardFull;
}

void UIInviteButton::OnFrame() {
    if (!ServerManager::Instance || !ServerManager::Instance->Initialized()) return;
    // The comparison is strict: with a cooldown of 5, a click at 12 s keeps the button off up to
    // and including 17 s.
    const bool interactable = !IsBlocked() && Time::UnscaledNow() > *s_timeClicked + m_inviteButtonCoolDown;
    SetInteractable(interactable);
    if (m_text) m_text->SetAlpha(interactable ? 1.0f : 0.5f);
}

}  // namespace orvex
