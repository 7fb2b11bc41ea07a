#pragma once

#include <string>

#include "ui/dialogs/modal_dialog.h"

namespace engine {
class Localize;
class TextGraphic;
}  // namespace engine

namespace orvex {

/// A message about a session or an invite. Its buttons run the caller's actions; hiding it is up to those.
class ModalDialogMultiplayer : public ModalDialog {
    DECLARE_TYPE(ModalDialogMultiplayer, ModalDialog);

public:
    static inline PerRun<Ref<ModalDialogMultiplayer>> Instance;

    void Show(const std::string& titleTerm, const std::string& messageTerm, bool showAccept, bool showDisconnect,
              Callback<> onAccept, Callback<> onDisconnect);
    /// Closes by itself after a while.
    void ShowInviteError(const std::string& messageTerm);
    void ShowDisconnected(const std::string& messageTerm, Callback<> onAccept);
    void ShowServerUnresponsive(Callback<> onDisconnect);
    void SetActive(bool active) override;

    /// Counts down on the accept button, for the message that is shown now.
    void AcceptAfter(float seconds);
    void Accept() { Answer(m_onAccept); }
    void Disconnect() { Answer(m_onDisconnect); }

private:
    void OnCreate() override;
    /// Cleans up first, since the action may show the next message.
    void Answer(Callback<> action);
    void Cleanup();
    Routine AcceptAfterRoutine(float seconds);

    Ref<Object> m_buttonAccept;
    Ref<Object> m_buttonDisconnect;
    Ref<Localize> m_buttonAcceptLocalize;
    Ref<TextGraphic> m_buttonAcceptText;
    Ref<Localize> m_textTitle;
    Ref<Localize> m_textMessage;

    Callback<> m_onAccept;
    Callback<> m_onDisconnect;
};

}  // namespace orvex
