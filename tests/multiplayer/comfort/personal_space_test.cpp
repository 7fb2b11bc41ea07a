/*
 * Checks in a session of a host and one client how objects held by another player dither, and how
 * the personal space setting switches that. The setting goes through the player's saved data, and
 * the result is read from the material properties of an object's Edge renderer and from a global
 * render keyword. Held objects are spawned on the host and looked up on the peer whose view
 * matters, since the same object counts as one's own on one device and as another's on the other.
 */
#include "core/config/team_looks.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/net/network_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/components/renderer.h"
#include "engine/render/render_settings.h"
#include "multiplayer/comfort/personal_space_invader.h"
#include "multiplayer/comfort/personal_space_protector.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/spawning/spawning_fixture.h"

namespace orvex {
namespace {

class PersonalSpaceTest : public SpawningTest {
protected:
    void SetPersonalSpace(bool on) {
        // The flag goes in as it is: true in SetDisableSpaceInvaders turns the dithering on,
        // whatever the setter's name suggests.
        PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetDisableSpaceInvaders(on);
        Step();
    }
    /// Held by that player, or by no one; as the peer sees it.
    PersonalSpaceInvader& Held(net::Runner& peer, net::PlayerRef holder) {
        // Only the host spawns; the half second lets the object reach the peer, whose copy is then
        // found by the shared network id. An empty holder leaves it unheld.
        net::NetworkObject* spawned = host->Spawn(Template("Held"), {}, {}, holder);
        Run(0.5);
        return *On(peer, spawned->Id())->GetComponent<PersonalSpaceInvader>();
    }
    static std::optional<float> DitherDistance(const PersonalSpaceInvader& invader) {
        const Ref<Renderer> edge = invader.Owner().Find("Edge")->GetComponent<Renderer>();
        const auto enabled = edge->Properties().FindValue("_DitherEnabled");
        // A property that was never set and one that is not 1 both count as no dithering, so the
        // distance is read only while the effect is enabled.
        if (!enabled || enabled->x != 1) return std::nullopt;
        return edge->Properties().FindValue("_DitherDistance")->x;
    }
    static bool Keyword() {
        return RenderSettings::Get().globalKeywords.Contains(PersonalSpaceProtector::kDitherKeyword);
    }
};

TEST_F(PersonalSpaceTest, AnotherPlayersObjectsDitherWhileItIsOnAndNeitherOnesOwnNorTheUnheld) {
    StartPair();
    const float distance = DitherValues::Instance()->InvaderDitherMinDistance();
    SetPersonalSpace(true);
    PersonalSpaceInvader& others = Held(*client, host->LocalPlayer());
    PersonalSpaceInvader& own = Held(*client, client->LocalPlayer());
    PersonalSpaceInvader& free = Held(*client, {});
    // The same object as `own`, found on the host by its id: there it is held by another player,
    // so it must dither.
    PersonalSpaceInvader& seenByHost =
        *host->FindObject(own.GetComponent<net::NetworkObject>()->Id())->GetComponent<PersonalSpaceInvader>();
    EXPECT_EQ(DitherDistance(others), distance) << "it applies once it is spawned";
    EXPECT_EQ(DitherDistance(seenByHost), distance) << "the host sees the client's";
    EXPECT_FALSE(DitherDistance(own));
    EXPECT_FALSE(DitherDistance(free));

    SetPersonalSpace(false);
    EXPECT_FALSE(DitherDistance(others) || DitherDistance(seenByHost));
    SetPersonalSpace(true);
    EXPECT_EQ(DitherDistance(others), distance) << "the setting is followed at once";
}

TEST_F(PersonalSpaceTest, AHiddenObjectDrawsNothingAndEmitsNothing) {
    StartPair();
    PersonalSpaceInvader& held = Held(*client, host->LocalPlayer());
    auto& sparks = *held.Owner().Find("Sparks")->GetComponent<ParticleSystem>();
    // The sparks have to be playing before they are hidden, or their return at the end would prove
    // nothing.
    sparks.Play();
    held.SetVisibility(false);
    EXPECT_FALSE(held.Owner().Find("Edge")->GetComponent<Renderer>()->IsEnabled());
    EXPECT_FALSE(sparks.IsPlaying());
    held.SetVisibility(true);
    EXPECT_TRUE(held.Owner().Find("Edge")->GetComponent<Renderer>()->IsEnabled());
    EXPECT_TRUE(sparks.IsPlaying());
}

TEST_F(PersonalSpaceTest, TheRigsProtectorSwitchesTheKeywordAndFollowsGrabsOnlyWhileItIsOn) {
    StartPair();
    auto& protector = Spawn<PersonalSpaceProtector>(R"({ "name": "Rig", "PersonalSpaceProtector": {} })");
    protector.Initialize();
    EXPECT_TRUE(Keyword()) << "personal space is on at first";
    EXPECT_TRUE(NetworkGrabbable::OnTickGrabAny->HasHandlers());
    // The setting starts on, so the first value is a real change. The last one repeats what
    // already holds, which must leave the keyword and both events as they are.
    for (const bool on : {false, true, false, true, true}) {
        SetPersonalSpace(on);
        EXPECT_EQ(Keyword(), on);
        EXPECT_EQ(NetworkGrabbable::OnTickGrabAny->HasHandlers(), on);
        EXPECT_EQ(NetworkGrabbable::OnTickReleaseAny->HasHandlers(), on);
    }

    // What a grab hands it: this device's own objects never dither.
    PersonalSpaceInvader& others = Held(*client, host->LocalPlayer());
    PersonalSpaceInvader& own = Held(*client, client->LocalPlayer());
    // The object began to dither when it spawned; clearing that first means only the call below
    // can bring it back.
    others.ResetDither();
    PersonalSpaceProtector::SetDitherValuesOnInvader(others);
    PersonalSpaceProtector::SetDitherValuesOnInvader(own);
    EXPECT_TRUE(DitherDistance(others));
    EXPECT_FALSE(DitherDistance(own));

    // Destroyed while the setting is on, the protector has to take back the keyword and its
    // handlers itself. Both are global and would otherwise outlive it.
    Destroy(protector.Owner());
    Step();
    EXPECT_FALSE(Keyword());
    EXPECT_FALSE(NetworkGrabbable::OnTickGrabAny->HasHandlers() || NetworkGrabbable::OnTickReleaseAny->HasHandlers());
}

}  // namespace
}  // namespace orvex
