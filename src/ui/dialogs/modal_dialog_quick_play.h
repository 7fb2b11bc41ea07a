#pragma once

#include <string>
#include <vector>

#include "core/types/area_type.h"
#include "ui/dialogs/modal_dialog.h"

namespace engine {
class ClipPlayer;
}

namespace orvex {

class ISound;
class RingFruitTeleporter;
class Unlockable;
class UnlockableWorldSectionUnlockable;

/// The ring of fruit that greets the player in the quick-play area. Pulling one also skips whatever lessons and
/// opening doors lie on the way to its area.
class ModalDialogQuickPlay : public ModalDialog {
    DECLARE_TYPE(ModalDialogQuickPlay, ModalDialog);

public:
    /// Fruit that appear and vanish together.
    struct RingFruitAnimGroup {
        DECLARE_RECORD(RingFruitAnimGroup);

        std::vector<Ref<ClipPlayer>> m_anims;
        Ref<ISound> m_appearSound;  ///< Optional, like the next.
        Ref<ISound> m_disappearSound;
        float m_appearDelay = 0;  ///< Real seconds after the group before, like the next.
        float m_disappearDelay = 0;
    };

    void Show() { ShowInternal(); }

private:
    void OnStart() override;
    void OnAreaEntered(AreaType area);
    void ShowInternal();
    void OnFruitSelected(RingFruitTeleporter& teleporter);
    void SkipTutorialStepsIfNeeded(AreaType area);
    void SkipDoorUnlocksIfNeeded(AreaType area);
    Routine AnimateGroups(bool appear);

    // What the tutorial's two branches unlock.
    Ref<Unlockable> m_archeryGameMode;
    Ref<Unlockable> m_bladeGameMode;
    std::string m_archeryLastStepId;
    std::string m_bladeLastStepId;
    std::string m_bladeStepId;
    std::string m_archeryStepId;
    std::vector<RingFruitAnimGroup> m_fruitAnimGroups;

    std::vector<Ref<RingFruitTeleporter>> m_teleporters;
    std::vector<Ref<UnlockableWorldSectionUnlockable>> m_unlockableWorldSectionUnlockable;
};

}  // namespace orvex
