/*
 * Runs a small rack, defined as test content, in a session whose peers share one process, and
 * checks how it fills, refills, equips and marks items. The constructor defines the items, their
 * list, the rack, the effects and the player; a test may redefine the rack with extra fields
 * before StartRack spawns the item manager, starts the session and has the host spawn the rack.
 * From then on the rack's id leads to each peer's copy, and Take plays a grab until everyone sees
 * it. The peers share one ItemManager, so what one of them equips shows on all markers.
 */
#include "multiplayer/racks/network_rack_spawner.h"

#include <gtest/gtest.h>

#include "core/unlockables/unlockable_template.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "gameplay/items/item_manager.h"
#include "multiplayer/grabbing/grab_fixture.h"
#include "multiplayer/session/session_test.h"

namespace orvex {
namespace {

using engine::Content;
using engine::net::NetworkObject;
using engine::net::Runner;

class NetworkRackTest : public GrabTest {
protected:
    NetworkRackTest() {
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/mp/prop", "@test/mp/rack"] })");
        // Five items, of which the second has no networked copy; the rack has three anchors.
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            // Item b stands among the first three members on purpose: it shows that a skipped item
            // leaves no empty anchor behind.
            const bool networked = std::string_view(name) != "b";
            Content::Define(
                fmt::format("test/mp/item_{}", name),
                fmt::format(R"({{ "type": "UnlockableTemplate", "m_id": "rack_{}", "m_unlockedByDefault": true,
                "m_itemType": "Blade", "m_inventorySlots": ["LeftHand", "RightHand"] {} }})",
                            name, networked ? R"(, "m_networkTemplate": "@test/mp/prop")" : ""));
        }
        // The order matters: with three anchors the rack considers a, b and c, of which a goes to
        // A0 and c to A1, while d and e are not offered.
        Content::Define("test/mp/rack_list", R"({ "type": "UnlockableList", "m_id": "rack_list", "m_unlockables":
            ["@test/mp/item_a", "@test/mp/item_b", "@test/mp/item_c", "@test/mp/item_d", "@test/mp/item_e"] })");
        Content::Define("test/mp/spawn_flash", R"({ "name": "SpawnFlash", "EffectMark": {} })");
        Content::Define("test/mp/select_flash", R"({ "name": "SelectFlash", "EffectMark": {} })");
        DefineRack("");
        for (const char* side : {"Left", "Right"}) {
            Content::Define(fmt::format("test/mp/hand_{}", side), fmt::format(R"({{ "NetworkTransform": {{}},
                "NetworkHand": {{ "m_grabRayTransform": ".", "m_grabOverlapTransform": "." }},
                "ControllerInput": {{ "enabled": false, "m_handSide": "{}", "m_enableTracking": false }} }})",
                                                                              side));
        }
        Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
            "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
            "children": [{ "name": "Left", "from": "@test/mp/hand_Left" }, { "name": "Right", "from": "@test/mp/hand_Right" }] })");
    }

    // Puts the given fields after the last field of the spawner, so a non-empty text must begin
    // with a comma. Defining the rack again replaces the earlier definition, which has to happen
    // before StartRack loads it.
    static void DefineRack(std::string_view fields) {
        Content::Define("test/mp/rack", fmt::format(R"({{ "name": "Rack", "NetworkObject": {{}},
            "NetworkRackSpawner": {{ "m_unlockableList": "@test/mp/rack_list", "m_inventoryType": "Blade",
                "m_spawnAnchors": ["A0", "A1", "A2"],
                "m_selectionTags": [{{ "m_tag": "LeftTag", "m_slot": "LeftHand" }}, {{ "m_tag": "RightTag", "m_slot": "RightHand" }}],
                "m_selectedEffectTemplate": "@test/mp/select_flash", "m_spawnEffectTemplate": "@test/mp/spawn_flash",
                "m_spawnEffectVisibleRenderer": "Board:MeshRenderer" {} }},
            "children": [{{ "name": "A0", "position": [-1, 0, 0] }}, {{ "name": "A1", "position": [0, 0, 0] }},
                {{ "name": "A2", "position": [1, 0, 0] }},
                {{ "name": "LeftTag", "children": [{{ "name": "Point" }}] }}, {{ "name": "RightTag", "children": [{{ "name": "Point" }}] }},
                {{ "name": "Board", "MeshRenderer": {{ "m_mesh": "@meshes/basic#cube" }} }}] }})",
                                                    fields));
    }

    // Item b is selected by default because it is on no entry, so both markers start hidden. The
    // half second at the end lets the host fill the rack and the clients receive it.
    void StartRack(int clients) {
        Spawn(R"({ "name": "Items", "ItemManager": { "m_unlockableList": ["@test/mp/rack_list"],
            "m_defaultSelection": ["@test/mp/item_b"] } })");
        StartGrabSession(clients, 0);
        // The rig looks along +Z, at the rack.
        Spawn(R"({ "from": "@templates/player/rig" })");
        const Ref<Object> rack = Content::Load<Object>("test/mp/rack");
        NetworkObject* spawned = Host().Spawn(*rack->GetComponent<NetworkObject>(), Vec3(0, 1, 3), Quat());
        ASSERT_NE(spawned, nullptr);
        // Every peer has its own copy of the rack; the id is what they share.
        rackId = spawned->Id();
        Run(0.5);
    }

    NetworkRackSpawner& Rack(Runner& viewer) const {
        return *viewer.FindObject(rackId)->GetComponent<NetworkRackSpawner>();
    }

    /// The grabbable on the rack's entry as `viewer` holds it, or null.
    NetworkGrabbable* Hanging(Runner& viewer, int entry) {
        // Read from the host even for a client, since a client's own entries hold no grabbable.
        // The id then finds the viewer's copy; an empty entry or a copy that is not there gives
        // null.
        const Ref<NetworkGrabbable>& host = Rack(Host()).Entries().at(entry).m_grabbable;
        if (!host) return nullptr;
        NetworkObject* copy = viewer.FindObject(host->NetObject().Id());
        return copy ? copy->GetComponent<NetworkGrabbable>().Get() : nullptr;
    }

    /// `owner` takes the weapon of the entry by touch with that hand, and everyone sees it held.
    void Take(Runner& owner, int entry, bool left) {
        // The id is kept before the grab, because the entry lets go of its weapon once it is
        // taken. Press and RunUntilAllSee name the weapon by its index in props, so the one just
        // added is the last: 0 if props was empty.
        props.push_back(Rack(Host()).Entries().at(entry).m_grabbable->NetObject().Id());
        Input(owner, left).m_position = Rack(Host()).Entries().at(entry).m_spawnAnchor->Position();
        Press(owner, static_cast<int>(props.size()) - 1, true, left);
        ASSERT_TRUE(RunUntilAllSee(static_cast<int>(props.size()) - 1, &owner, left));
    }

    // Reads the one ItemManager of the process, so the answer is the same for host and client; an
    // empty string means that nothing is selected.
    static std::string Equipped(InventorySlot slot) {
        const Ref<UnlockableTemplate> item =
            ItemManager::Instance()->GetUnlockableTemplateSelected(ItemType::Blade, slot);
        return item ? item->m_id : "";
    }

    // Counts over the copies of all peers: an effect shown on a host and one client gives 2.
    static int Flashes(std::string_view name) {
        int count = 0;
        for (const Ref<EffectMark>& mark : FindComponents<EffectMark>()) count += mark->Owner().Name() == name;
        return count;
    }

    engine::net::NetworkId rackId;
};

TEST_F(NetworkRackTest, OffersOnlyNetworkedItemsAmongTheFirstMembersAndHangsThemOnTheHostsSpawn) {
    StartRack(1);
    for (Runner* viewer : runners) {
        const auto& entries = Rack(*viewer).Entries();
        ASSERT_EQ(entries.size(), 2U);
        // The second member has no networked copy: the third takes the second anchor, and the fourth is beyond it.
        EXPECT_EQ(entries[0].m_unlockable->m_id, "rack_a");
        EXPECT_EQ(entries[0].m_spawnAnchor->Name(), "A0");
        EXPECT_EQ(entries[1].m_unlockable->m_id, "rack_c");
        EXPECT_EQ(entries[1].m_spawnAnchor->Name(), "A1");
    }
    for (int entry : {0, 1}) {
        for (Runner* viewer : runners) {
            NetworkGrabbable* hanging = Hanging(*viewer, entry);
            ASSERT_NE(hanging, nullptr);
            EXPECT_TRUE(hanging->AttachedToSpawner);
            // The viewer's copy is measured against the host's anchor, so a copy that is misplaced
            // on the client fails too.
            EXPECT_LT(Distance(hanging->Owner().Position(), Rack(Host()).Entries()[entry].m_spawnAnchor->Position()),
                      1e-3F);
        }
    }
    // Only the host fills the rack, and its first filling shows no effect.
    EXPECT_TRUE(Rack(Client()).Entries()[0].m_grabbable == nullptr);
    EXPECT_EQ(Flashes("SpawnFlash"), 0);
    // What is selected is on no rack entry: both markers stay hidden.
    for (Runner* viewer : runners) {
        for (const auto& marker : Rack(*viewer).SelectionTags()) EXPECT_FALSE(marker.m_tag->IsActive());
    }
}

TEST_F(NetworkRackTest, TakingWithTheLeftHandEquipsThatHandAndTheRackIsRefilledWithItsEffect) {
    StartRack(1);
    const int selectFlashes = Flashes("SelectFlash");
    Take(Client(), 0, true);
    Run(0.2);
    EXPECT_EQ(Equipped(InventorySlot::LeftHand), "rack_a");
    EXPECT_EQ(Equipped(InventorySlot::RightHand), "rack_b");
    for (Runner* viewer : runners) {
        // Marker 0 serves the left hand and marker 1 the right, in the order of m_selectionTags.
        const auto& markers = Rack(*viewer).SelectionTags();
        EXPECT_TRUE(markers[0].m_tag->IsActive());
        EXPECT_LT(Distance(markers[0].m_tag->Position(), Find("A0").Position()), 1e-4F);
        EXPECT_FALSE(markers[1].m_tag->IsActive());
    }
    EXPECT_GT(Flashes("SelectFlash"), selectFlashes);

    // The taken weapon left its entry; the next check, at most 3 s later, hangs another with the effect on every peer.
    EXPECT_EQ(Hanging(Host(), 0), nullptr);
    Run(3.1);
    NetworkGrabbable* refill = Hanging(Host(), 0);
    ASSERT_NE(refill, nullptr);
    EXPECT_NE(refill->NetObject().Id(), props.back());
    EXPECT_EQ(Flashes("SpawnFlash"), static_cast<int>(runners.size()));

    // A hung weapon stays put, and shows no effect again.
    Run(3.1);
    EXPECT_EQ(Hanging(Host(), 0), refill);
    EXPECT_EQ(Flashes("SpawnFlash"), static_cast<int>(runners.size()));
}

TEST_F(NetworkRackTest, WithoutPerHandEquippingTakingEquipsBothHands) {
    DefineRack(R"(, "m_equipPerHand": false)");
    StartRack(1);
    // Entry 1 holds item c, because b was skipped, and the right hand alone takes it.
    Take(Client(), 1, false);
    Run(0.2);
    EXPECT_EQ(Equipped(InventorySlot::LeftHand), "rack_c");
    EXPECT_EQ(Equipped(InventorySlot::RightHand), "rack_c");
    for (const auto& marker : Rack(Host()).SelectionTags()) {
        EXPECT_TRUE(marker.m_tag->IsActive());
        EXPECT_LT(Distance(marker.m_tag->Position(), Find("A1").Position()), 1e-4F);
    }
}

TEST_F(NetworkRackTest, AnItemThatIsNotOnTheRackHidesItsSlotsMarker) {
    StartRack(0);
    ItemManager& items = *ItemManager::Instance();
    items.SetItemAsSelected(*Content::Load<UnlockableTemplate>("test/mp/item_c"), InventorySlot::RightHand, false);
    // Bound once and read after each selection with no step between, so the markers must follow
    // the selection at once.
    const auto& markers = Rack(Host()).SelectionTags();
    EXPECT_TRUE(markers[1].m_tag->IsActive());
    // Item e is beyond the rack's anchors, so it has no entry to mark.
    items.SetItemAsSelected(*Content::Load<UnlockableTemplate>("test/mp/item_e"), InventorySlot::RightHand, false);
    EXPECT_FALSE(markers[1].m_tag->IsActive());
    EXPECT_TRUE(markers[1].m_unlockable == nullptr);
}

TEST_F(NetworkRackTest, WithEquippingOffTakingEquipsNothingAndShowsNoMarker) {
    DefineRack(R"(, "m_equipEnabled": false)");
    StartRack(1);
    // Item a is on the rack and would have a marker if equipping were on, so the hidden markers
    // below come from the switch and not from a missing entry.
    ItemManager::Instance()->SetItemAsSelected(*Content::Load<UnlockableTemplate>("test/mp/item_a"),
                                               InventorySlot::LeftHand, false);
    Take(Client(), 1, true);
    Run(0.2);
    EXPECT_EQ(Equipped(InventorySlot::LeftHand), "rack_a");
    for (const auto& marker : Rack(Host()).SelectionTags()) EXPECT_FALSE(marker.m_tag->IsActive());
    EXPECT_EQ(Hanging(Host(), 1), nullptr);
}

TEST_F(NetworkRackTest, OnlyTheHostMakesTheRefillEffectAndOnlyWhereTheRackIsInView) {
    StartRack(1);
    // Called on the client, it shows nothing on either peer.
    Rack(Client()).RpcSpawnEffect(Vec3(0, 1, 3), Quat());
    Run(0.5);
    EXPECT_EQ(Flashes("SpawnFlash"), 0);

    // The board is out of view once the rig looks away from it.
    Rack(Host()).RpcSpawnEffect(Vec3(0, 1, 3), Quat());
    // The host shows its own effect at once and the client's follows over the network, which makes
    // 1 and then 2.
    EXPECT_EQ(Flashes("SpawnFlash"), 1);
    Run(0.5);
    EXPECT_EQ(Flashes("SpawnFlash"), 2);
    // Both copies are moved, since each peer judges by its own board. The rig looks along +Z, so z
    // = -6 lies behind it, and the count stays at 2 although the rack itself has not moved.
    for (Runner* viewer : runners) Rack(*viewer).Owner().Find("Board")->SetPosition({0, 1, -6});
    Rack(Host()).RpcSpawnEffect(Vec3(0, 1, 3), Quat());
    Run(0.5);
    EXPECT_EQ(Flashes("SpawnFlash"), 2);
}

TEST_F(NetworkRackTest, ARefillEffectWithoutItsVisibleRendererIsAFaultOfTheContent) {
    // The added null comes after the field's first value in the same object, so the test relies on
    // the later of two equal keys taking effect.
    DefineRack(R"(, "m_spawnEffectVisibleRenderer": null)");
    Faults faults;
    Content::Load<Object>("test/mp/rack")->GetComponent<NetworkRackSpawner>()->Check(faults);
    ASSERT_EQ(faults.size(), 1U);
    EXPECT_EQ(faults[0], "m_spawnEffectTemplate needs m_spawnEffectVisibleRenderer");
}

}  // namespace
}  // namespace orvex
