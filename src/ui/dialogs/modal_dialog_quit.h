#pragma once

#include "ui/dialogs/modal_dialog.h"

namespace orvex {

/// Asks whether to leave the game. A long press of a settings button toggles it.
class ModalDialogQuit : public ModalDialog {
    DECLARE_TYPE(ModalDialogQuit, ModalDialog);

public:
    static inline PerRun<Ref<ModalDialogQuit>> Instance;

    virtual void ToggleMenu();
    void SetActive(bool active) override;
    /// Fades to black first.
    void QuitGame();

private:
    void OnCreate() override;
};

}  // namespace orvex
