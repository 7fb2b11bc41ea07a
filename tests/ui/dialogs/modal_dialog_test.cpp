/*
 * Opens the loading, message and quit dialogs on a real rig and checks how they share the player.
 * One dialog at a time is ModalDialog::Current; while open it locks the rig and sets the camera's
 * culling mask, and closing gives both back. Further tests cover where the board stands when the
 * rig or the headset's origin changes, and how buttons, count downs and close events lead from one
 * dialog to the next.
 */
#include "engine/render/components/camera.h"
#include "engine/text/text_graphic.h"
#include "support/game/rig_test.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "ui/dialogs/modal_dialog_quit.h"

namespace orvex {
namespace {

// Each test gets its own closed copy of the three dialogs. They are members, so they are built
// after the RigTest base and in the order written.
class ModalDialogTest : public RigTest {
public:
    static std::string TextOf(std::string_view name) {
        return Find(name).GetComponentInChildren<TextGraphic>()->Text();
    }

    // The two frames come before the position is read, so that a dialog opened just before the
    // call has had time to take its place.
    void ClickOn(std::string_view name) {
        Step(2);
        AimHand(kRightHand, Find(name).Position());
        Click(kRightHand);
    }

    ModalDialogLoading& loading = Spawn<ModalDialogLoading>(R"({ "from": "@templates/dialogs/loading" })");
    ModalDialogMultiplayer& message = Spawn<ModalDialogMultiplayer>(R"({ "from": "@templates/dialogs/message" })");
    ModalDialogQuit& quit = Spawn<ModalDialogQuit>(R"({ "from": "@templates/dialogs/quit" })");
};

TEST_F(ModalDialogTest, OneAtATimeHoldsThePlayerUntilATeleportClosesIt) {
    Grab(kLeftHand, SpawnGrabbable({0, 1.2F, 0.4F}));
    quit.ToggleMenu();
    EXPECT_FALSE(HeldBy(kLeftHand));
    // The message takes over from the open quit dialog. The toggle after it is refused while the
    // message is current, and the player must stay locked: the dialog that closed may not release
    // what the new one needs.
    message.ShowServerUnresponsive({});
    quit.ToggleMenu();
    EXPECT_FALSE(quit.IsActive);
    EXPECT_EQ(ModalDialog::Current, &message);
    EXPECT_TRUE(Rig().LocomotionBlock.IsLocked());
    EXPECT_EQ(Rig().Camera()->CullingMask(), message.CameraCullingMask());

    // The checks follow without a frame in between, so the teleport itself has to close the
    // dialog, release the three locks and restore the mask.
    Rig().TeleportImmediately(kRight, Quat());
    EXPECT_FALSE(ModalDialog::Current);
    EXPECT_FALSE(Rig().LocomotionBlock.IsLocked() || Rig().GrabBlock.IsLocked() ||
                 Rig().SettingsButtonBlock.IsLocked());
    EXPECT_EQ(Rig().Camera()->CullingMask(), Rig().DefaultCameraCullingMask);
}

TEST_F(ModalDialogTest, QuitButtonsAnswerTheRay) {
    quit.ToggleMenu();
    // It is opened anywhere, the hall and the arenas included, and it ends the game.
    EXPECT_EQ(quit.Owner().FindDescendant("Title")->GetComponentInChildren<TextGraphic>()->Text(), "Quit the game?");
    ClickOn("Stay");
    EXPECT_FALSE(quit.IsActive);
    quit.ToggleMenu();
    ClickOn("Leave");
    // Leaving is delayed: nothing is requested right after the click, but it is within the next
    // 1.1 seconds.
    EXPECT_FALSE(Runtime::IsQuitRequested());
    StepSeconds(1.1F);
    EXPECT_TRUE(Runtime::IsQuitRequested());
}

TEST_F(ModalDialogTest, TheLoadingBoardKeepsItsPlaceRoundTheNewRigAndReadsTheRightWay) {
    loading.Show(false, true);
    const Object& panel = Find("Panel");
    // Both values have to be taken before the rig turns, since they describe where the board stood
    // for the old player.
    const Quat relative = loading.GetRelativeRotationToPlayer();
    const Vec3 before = Rig().TrackingSpace()->InverseTransformPoint(panel.Position());

    // The player turns round while it loads, and the new rig stands turned a quarter.
    PlaceHead({0, 1.65F, 0}, FromEuler(0, 180, 0));
    Rig().TrackingSpace()->SetRotation(FromEuler(0, 90, 0));
    Step(2);
    // The board is first handed to the new player and then turned by the rotation saved above.
    loading.ActivateToNewPlayer();
    loading.ApplyRelativeRotationToPlayer(relative);

    const Vec3 fromHead = panel.Position() - Rig().HeadPosition();
    // The board stands 1.9 away from the head, measured level. Its forward axis points away from
    // the reader, so a product of 1 with the line from the head means that its front is seen; from
    // behind it would be -1.
    EXPECT_NEAR(glm::length(ProjectOnPlane(fromHead, kUp)), 1.9F, 1e-3F);
    EXPECT_NEAR(Dot(Normalized(fromHead), panel.Forward()), 1, 1e-3F) << "read from the head, not from behind";
    // Within the tracking space the board has not moved, so it did not follow the head that turned
    // round.
    EXPECT_LT(Distance(Rig().TrackingSpace()->InverseTransformPoint(panel.Position()), before), 1e-3F);
}

TEST_F(ModalDialogTest, ARecentredHeadsetFindsTheBoardWhereItStoodBeforeItsEyes) {
    // A player who stands away from the middle of the play area and looks aside, and then recentres: the runtime
    // puts the head at the middle, looking ahead.
    PlaceHead({1.2F, 1.6F, -0.9F}, FromEuler(0, 40, 0));
    // The type is spelled out because the two pointers have different types, from which no common
    // list type can be deduced.
    for (ModalDialog* const dialog : std::initializer_list<ModalDialog*>{&loading, &quit}) {
        dialog == &quit ? quit.ToggleMenu() : loading.Show(false, true);
        const Object& head = Rig().Camera()->Owner();
        const Object& panel = *dialog->Owner().FindDescendant("Panel");
        // The panel's offset in the head's own frame. It stays the same only if the board moves
        // and turns along with the recentred head.
        const auto seen = [&] { return Inverse(head.Rotation()) * (panel.Position() - head.Position()); };
        const Vec3 before = seen();
        const float blocker = Distance(dialog->Owner().FindDescendant("Blocker")->Position(), head.Position());
        headset->Head() = {{0, 1.6F, 0}, Quat()};
        headset->Recentre();
        Step(2);
        EXPECT_LT(Distance(seen(), before), 1e-3F) << dialog->Owner().Name();
        EXPECT_LT(Distance(dialog->Owner().FindDescendant("Blocker")->Position(), head.Position()), blocker + 1e-3F);
        dialog->Hide();
        // Puts the head off the middle again for the second dialog. Without it that round would
        // start where recentring leads, and would prove nothing.
        PlaceHead({1.2F, 1.6F, -0.9F}, FromEuler(0, 40, 0));
    }
}

TEST_F(ModalDialogTest, ProgressRoundsHalvesToEven) {
    loading.Show(true, true);
    // 0.125 and 0.375 are exact in binary, so these are true halves: 12.5 goes down to 12 and 37.5
    // up to 38. Rounding halves up would give 13 for the first.
    loading.SetProgress(0.125F);
    EXPECT_EQ(TextOf("Percentage"), "12%");
    loading.SetProgress(0.375F);
    EXPECT_EQ(TextOf("Percentage"), "38%");
}

TEST_F(ModalDialogTest, ACountDownBelongsToItsMessageAndAnActionMayShowTheNext) {
    int answers = 0;
    message.ShowInviteError("INVITE_ERROR_TUTORIAL");
    StepSeconds(1.5F);
    EXPECT_EQ(TextOf("Accept"), "OK (8)");

    // Runs as the action of one message and shows the next from inside it, with a count down of
    // two seconds.
    const auto showNext = [&] {
        message.ShowDisconnected("DISCONNECTED", {&listener, [&] { ++answers; }});
        message.AcceptAfter(2);
    };
    // Replaces the message that is still counting down and must not inherit its count. A leftover
    // one would accept after about 8 seconds, run showNext, and raise answers 2 seconds later,
    // which the 12 second wait is long enough to catch.
    message.ShowDisconnected("DISCONNECTED", {&listener, showNext});
    EXPECT_EQ(TextOf("Accept"), "OK") << "no count down without one";
    StepSeconds(12);
    EXPECT_EQ(answers, 0);
    // Accepting runs showNext. The message it opens must survive the end of this call, and then
    // accept itself when its own count runs out.
    message.Accept();
    Step();
    EXPECT_EQ(TextOf("Accept"), "OK (2)");
    StepSeconds(2.1F);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(message.IsActive);
}

TEST_F(ModalDialogTest, ADialogOpenedAsAnotherClosesStaysCurrent) {
    // First opens Second from its close event, so Second becomes current while First is still
    // closing. First must not clear Current after that.
    LoadObjects(
        R"([{ "from": "@templates/dialogs/dialog", "name": "Second", "ModalDialog": { "m_ui": "Panel", "m_visionBlocker": "Blocker" } },
        { "from": "@templates/dialogs/dialog", "name": "First", "ModalDialog": { "m_ui": "Panel", "m_visionBlocker": "Blocker",
          "m_onClosed": [{ "target": "Second", "call": "Show" }] } }])");
    Find<ModalDialog>("First").SetActive(true);
    Find<ModalDialog>("First").Hide();
    EXPECT_EQ(ModalDialog::Current, &Find<ModalDialog>("Second"));
}

}  // namespace
}  // namespace orvex
