/*
 * Shows a session or invite message with up to two buttons and runs the caller's action for the
 * one pressed. Show replaces the former message's actions and countdown, then opens the dialog.
 * AcceptAfter can then press accept by itself, and Answer clears the state before it runs the
 * action.
 */
#include "ui/dialogs/modal_dialog_multiplayer.h"

#include "engine/text/localize.h"
#include "engine/text/text_graphic.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

constexpr float kInviteErrorSeconds = 9;
constexpr const char* kAcceptTerm = "DIALOG_OK";
constexpr const char* kAcceptAfterTerm = "DIALOG_ACCEPT";  ///< With the seconds left.

}  // namespace

DESCRIBE_TYPE(ModalDialogMultiplayer) {
    FIELD(m_buttonAccept).Required();
    FIELD(m_buttonDisconnect).Required();
    FIELD(m_buttonAcceptLocalize).Required();
    FIELD(m_buttonAcceptText).Required();
    FIELD(m_textTitle).Required();
    FIELD(m_textMessage).Required();
    OPERATION(Accept);
    OPERATION(Disconnect);
}

void ModalDialogMultiplayer::OnCreate() {
    Super::OnCreate();
    Instance = this;
}

void ModalDialogMultiplayer::Show(const std::string& titleTerm, const std::string& messageTerm, bool showAccept,
                                  bool showDisconnect, Callback<> onAccept, Callback<> onDisconnect) {
    // Comes first, so that a countdown left from the former message cannot accept this one.
    Cleanup();
    m_onAccept = std::move(onAccept);
    m_onDisconnect = std::move(onDisconnect);
    m_buttonAccept->SetActive(showAccept);
    m_buttonDisconnect->SetActive(showDisconnect);
    // The button counts down only when told to accept by itself.
    m_buttonAcceptLocalize->SetTerm(kAcceptTerm);
    m_textTitle->SetTerm(titleTerm);
    m_textMessage->SetTerm(messageTerm);
    SetActive(true);
}

void ModalDialogMultiplayer::ShowInviteError(const std::string& messageTerm) {
    Show("INVITE_ERROR_TITLE", messageTerm, true, false, {this, &Self::Hide}, {});
    // Has to follow Show, whose Cleanup stops all routines and would end this countdown at once.
    AcceptAfter(kInviteErrorSeconds);
}

void ModalDialogMultiplayer::ShowDisconnected(const std::string& messageTerm, Callback<> onAccept) {
    Show("DISCONNECTED", messageTerm, true, false, std::move(onAccept), {});
}

void ModalDialogMultiplayer::ShowServerUnresponsive(Callback<> onDisconnect) {
    Show("SERVER_UNRESPONSIVE", "SERVER_UNRESPONSIVE_MESSAGE", false, true, {}, std::move(onDisconnect));
}

void ModalDialogMultiplayer::SetActive(bool active) {
    Super::SetActive(active);
    // Follows IsActive, which a listener may have changed during the base call. While it is
    // locked, another dialog's CanMenuBeOpenedOrClosed answers false if that dialog is closed.
    if (Player::Instance) Player::Instance->SettingsButtonBlock.LockOrRelease(this, IsActive);
}

void ModalDialogMultiplayer::AcceptAfter(float seconds) { StartRoutine(AcceptAfterRoutine(seconds)); }

Routine ModalDialogMultiplayer::AcceptAfterRoutine(float seconds) {
    m_buttonAcceptLocalize->SetTerm(kAcceptAfterTerm);
    // Read once, before the first SetText below replaces the placeholder with a number.
    const std::string format = m_buttonAcceptText->Text();
    for (; seconds > 0; co_await NextFrame()) {
        // Rounds up, so 8.5 seconds left shows 9, and the last number shown is 1, not 0. A start
        // of zero or less skips the loop and accepts immediately.
        m_buttonAcceptText->SetText(Format(format, CeilToInt(seconds)));
        seconds -= Time::Delta();
    }
    Accept();
}

// Takes the action by value, because Cleanup empties the member it was copied from.
void ModalDialogMultiplayer::Answer(Callback<> action) {
    Cleanup();
    action();
}

void ModalDialogMultiplayer::Cleanup() {
    m_onAccept = m_onDisconnect = nullptr;
    StopAllRoutines();
}

}  // namespace orvex
