/*
 * Checks what a shield shows on each peer: its faction's emblem, its steps of damage, its
 * fragments and the arrows stuck in it. The fixture defines a shield that counts its damage
 * events, two factions and a player with a left and a right hand, all before a session is started.
 * The tests then change the shield through the host, a player's hand or an arrow, let the session
 * run so that the state reaches the clients, and compare every peer's copy.
 */
#include "multiplayer/weapons/network_shield.h"

#include <gtest/gtest.h>

#include "core/config/team_looks.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "multiplayer/weapons/weapon_session.h"

namespace orvex {

namespace {

using namespace engine::net;

class NetworkShieldTest : public WeaponSessionTest {
protected:
    NetworkShieldTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/mp/shield"] })");
        // The game's shield, counting the damage it shows.
        engine::Content::Define("test/mp/shield",
                                R"({ "from": "@templates/multiplayer/weapons/shield", "TestEventCounter": {},
            "NetworkShield": { "m_onDamageReceived": [{ "target": ".:TestEventCounter", "call": "Count" }] } })");
        // The two factions differ in main colour and in emblem offset, so a peer that wears the
        // wrong one fails both checks.
        engine::Content::Define("test/factions", R"({ "assets": {
            "red": { "type": "Faction", "m_mainColor": "#c03020", "m_secondaryColor": "#f0e0c0", "m_emblemOffset": [0.5, 0] },
            "blue": { "type": "Faction", "m_mainColor": "#2040c0", "m_secondaryColor": "#e0f0ff", "m_emblemOffset": [0, 0.5] } } })");
        Spawn(
            R"({ "name": "Factions", "FactionsHolder": { "m_assets": ["@test/factions#red", "@test/factions#blue"] } })");
        // Whose left hand has a left controller.
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
            "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
            "ProjectileManager": { "m_projectileTemplates": ["@test/mp/arrow", "@templates/multiplayer/weapons/arrow"] },
            "TestShooter": {},
            "children": [{ "name": "Left", "from": "@test/mp/hand", "ControllerInput": { "m_handSide": "Left" } },
                         { "name": "Right", "from": "@test/mp/hand" }] })");
        // This makes StartGrabSession and SpawnProp create the counting shield, so it must be set
        // before either is called.
        propTemplate = "test/mp/shield";
    }

    NetworkShield& Shield(Runner& viewer) { return dynamic_cast<NetworkShield&>(Prop(viewer)); }
    static Color MainColour(const NetworkShield& shield) { return shield.EmblemMaterial()->GetColor("_TeamColor01"); }
    // Gives the index of the one active damage visual, -1 if none is active and 99 if several are.
    // With only the cracked one active the result is 1; had the unscathed one stayed on beside it,
    // the result would be 99, so a comparison with 1 also proves that the others are hidden.
    static int ShownDamage(const NetworkShield& shield) {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            const char* names[] = {"Visual/Unscathed", "Visual/Cracked", "Visual/Split"};
            if (shield.Owner().Find(names[i])->IsActiveSelf()) shown = shown < 0 ? i : 99;
        }
        return shown;
    }
};

TEST_F(NetworkShieldTest, AShieldWithoutAHolderTakesAFactionOfTheTableAndEveryPeerWearsIt) {
    StartGrabSession(1, 1);
    const std::int32_t faction = Shield(Host()).CurrentFactionId;
    // Either index is accepted, as the shield picks one itself. The assertion also guards the
    // lookup below, which needs an index within the table of two.
    ASSERT_TRUE(faction == 0 || faction == 1);
    const Ref<Faction> expected = AssetsHolder<Faction>::Instance->Get(faction);
    for (Runner* viewer : runners) {
        EXPECT_EQ(MainColour(Shield(*viewer)), expected->m_mainColor);
        EXPECT_EQ(Shield(*viewer).EmblemMaterial()->GetVector("_EmblemOffset"),
                  Vec4(expected->m_emblemOffset.x, expected->m_emblemOffset.y, 0, 0));
    }
}

TEST_F(NetworkShieldTest, DamageShowsInStepsOnEveryPeerAndAShieldAtZeroBreaksAndGoes) {
    StartGrabSession(1, 1);
    NetworkShield& shield = Shield(Host());
    shield.ChangeShieldHealth(5);
    Run(0.2);
    // The change of 5 is cut off at the maximum of 3. The change of -1 after it leaves 2, which is
    // the cracked step.
    EXPECT_EQ(shield.CurrentHealth.Get(), 3) << "never above the maximum";
    shield.ChangeShieldHealth(-1);
    Run(0.3);
    for (Runner* viewer : runners) {
        EXPECT_EQ(ShownDamage(Shield(*viewer)), 1);
        // The health was changed twice by now, but only the loss counts as damage.
        EXPECT_EQ(Shield(*viewer).GetComponent<TestEventCounter>()->count, 1) << "once, on each peer";
    }

    shield.ChangeShieldHealth(-4);
    // 2 - 4 gives -2, which is kept as it is, so code that looks for a broken shield cannot rely
    // on a health of exactly 0.
    EXPECT_EQ(shield.CurrentHealth.Get(), -2) << "no lower bound";
    // The shield is despawned during this run, so the reference taken from the host is not used
    // after it.
    Run(0.5);
    EXPECT_FALSE(HasProp(Host()));
    EXPECT_FALSE(HasProp(Client())) << "despawned by the host";
    // Each peer left a set of fragments, bursting apart with the shield's colours.
    const std::vector<Ref<BrokenShield>> fragments = FindComponents<BrokenShield>();
    EXPECT_EQ(fragments.size(), 2U);
    for (const Ref<BrokenShield>& broken : fragments) {
        // A kinematic body is not moved by forces, so the pieces could not burst apart if they
        // stayed kinematic.
        for (const Ref<engine::Rigidbody>& piece : broken->ShieldFragments()) EXPECT_FALSE(piece->IsKinematic());
    }
}

TEST_F(NetworkShieldTest, TheEmblemIsFlippedInARightHandAndNotInALeftOne) {
    StartGrabSession(1, 1);
    // Both hands are put in place at once, because the shield is first taken with the right hand
    // and later with the left.
    for (const bool left : {false, true}) Input(Client(), left).m_position = Vec3(0, 1, 2.9F);  // Within touch.
    Press(Client(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client()));
    for (Runner* viewer : runners) EXPECT_TRUE(Shield(*viewer).EmblemFlipped());
    Release(Client());
    // A null holder means that every peer has seen the release. Waiting for it makes the second
    // grab a new one and not a change of hands.
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    Press(Client(), 0, true, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(), true));
    for (Runner* viewer : runners) EXPECT_FALSE(Shield(*viewer).EmblemFlipped());
}

TEST_F(NetworkShieldTest, AnArrowInTheShieldHangsWithinItsRimOnEveryPeer) {
    StartGrabSession(1, 0);
    SpawnProp({0, 1.5F, 4});
    Run(0.3);
    // At a corner of the face, 0.36 m from its centre, with the game's arrow.
    const Tick fired = Shoot(Client(), {0.25F, 1.75F, 0}, {0, 0, 40}, 1, 10, 1);
    RunPast(fired + 10);
    for (Runner* viewer : runners) {
        const NetworkShield& shield = Shield(*viewer);
        const Object& centre = *shield.Owner().Find("Shape/Stuck");
        // The assertion has to come before Child(0), which needs a child to exist. A count of 1
        // also rules out a second arrow on the same peer.
        ASSERT_EQ(centre.ChildCount(), 1) << "its stuck arrow hangs from the plane through its centre";
        const Object& tip = *centre.Child(0).Find("Tip");
        const Vec3 off = tip.Position() - centre.Position();
        // The depth along z is left out, since it only says how deep the tip sits. On the
        // diagonal, a distance of 0.25 m means about 0.18 m along each axis.
        EXPECT_NEAR(Length(Vec3(off.x, off.y, 0)), 0.25F, 0.01F) << "moved in to the rim";
    }
}

}  // namespace
}  // namespace orvex
