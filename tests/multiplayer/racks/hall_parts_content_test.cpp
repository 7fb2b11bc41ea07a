/*
 * Builds the hall from its own content templates, opens a host-only session over it, and checks
 * what players would meet there: the objects that replace the placeholders, the paths of the
 * launched fruit, and the view of the invite button. The fixture registers the network
 * configuration on construction. StartHall then spawns the content, starts the session, turns the
 * placeholders into networked objects and lets physics run, so a test may look up networked
 * objects only after it has returned.
 */
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "core/unlockables/unlockable_template.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "multiplayer/entry/ui_invite_button.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/grabbing/grab_fixture.h"
#include "multiplayer/players/session_arrivals.h"
#include "multiplayer/props/network_basketball.h"
#include "multiplayer/props/network_environment_hit.h"
#include "multiplayer/props/shootable_fruit_spawner.h"
#include "multiplayer/racks/network_rack_spawner.h"
#include "multiplayer/spawners/network_spawner.h"
#include "multiplayer/spawning/temp_spawner.h"

namespace orvex {
namespace {

using engine::Content;
using engine::net::NetworkObject;
using engine::net::Runner;

/// The hall's racks and props as the game's content makes them, placed by the hall's parts.
class HallPartsContentTest : public GrabTest {
protected:
    HallPartsContentTest() {
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/fruit", "@templates/multiplayer/props/vase",
                "@templates/multiplayer/blade_reed", "@templates/multiplayer/racks/blade_rack",
                "@templates/multiplayer/racks/bow_rack", "@templates/multiplayer/props/fruit_launcher",
                "@templates/multiplayer/props/ball", "@templates/multiplayer/props/hoop",
                "@templates/multiplayer/props/shooting_station", "@templates/multiplayer/weapons/bow_willow",
                "@templates/multiplayer/props/fruit_basket"] })");
    }

    /// Every placeholder of the parts becomes its networked object on the host when the first player joins.
    void StartHall(bool whole = false) {
        // The six parts are enough for the racks, launchers and props; the whole hall is for the
        // test that also looks up the arrival spots and the invite button.
        if (whole) {
            Spawn(R"({ "from": "@templates/hub/social_hall" })");
        } else {
            for (const char* part : {"blade_rack_place", "bow_rack_place", "fruit_launchers", "hoop_court",
                                     "shooting_station_place", "vase_stand"}) {
                Spawn(fmt::format(R"({{ "from": "@templates/hub/parts/{}" }})", part));
            }
        }
        Step();
        // The host alone: in one process another peer's copies would share the physics with the host's.
        StartGrabSession(0, 0);
        // Spawn takes a running host and its local player, so this has to come after
        // StartGrabSession.
        for (const Ref<TempSpawner>& placeholder : FindComponents<TempSpawner>()) {
            placeholder->Spawn(Host(), Host().LocalPlayer());
        }
        // The host's runner steps the physics from here on; with automatic simulation left on as
        // well, the bodies would be advanced twice.
        engine::Physics::SetAutoSimulation(false);
        Host().SetSimulatePhysics(true);
        // One second for loose props to come to rest and the racks to fill before a test measures
        // them.
        Run(1);
    }

    // Looks at each networked object itself and not at its children, so an object adds at most one
    // entry. The pointers are borrowed from the scene and hold only while their objects live.
    template <class T>
    static std::vector<T*> On(Runner& runner) {
        std::vector<T*> found;
        for (NetworkObject* object : runner.Objects()) {
            if (const Ref<T> each = object->GetComponent<T>()) found.push_back(each.Get());
        }
        return found;
    }
};

TEST_F(HallPartsContentTest, ThePartsBecomeTheirNetworkedObjectsAndTheBladeRackHangsTheNetworkedBlades) {
    StartHall();
    EXPECT_EQ(On<NetworkRackSpawner>(Host()).size(), 2U);
    EXPECT_EQ(On<NetworkBasketball>(Host()).size(), 1U);
    EXPECT_EQ(On<ShootableFruitSpawner>(Host()).size(), 1U);
    EXPECT_EQ(On<NetworkSpawner>(Host()).size(), 3U) << "the launchers";
    EXPECT_EQ(On<NetworkGrabbable>(Host()).size(), 5U) << "two balls, the vase, the reed blade and the willow bow";
    // Each rack offers the items of its list that have a networked copy, and hangs each at its peg.
    for (NetworkRackSpawner* rack : On<NetworkRackSpawner>(Host())) {
        EXPECT_EQ(rack->Entries().size(), 1U);
        for (const NetworkRackSpawner::Data& entry : rack->Entries()) {
            EXPECT_TRUE(entry.m_unlockable->m_networkTemplate);
            ASSERT_TRUE(entry.m_grabbable);
            EXPECT_LT(Distance(entry.m_grabbable->Owner().Position(), entry.m_spawnAnchor->Position()), 0.01F);
        }
    }
    // What rests on the crates stays there.
    for (NetworkGrabbable* grabbable : On<NetworkGrabbable>(Host())) EXPECT_GT(grabbable->Owner().Position().y, 0.45F);
}

TEST_F(HallPartsContentTest, ALaunchersFruitPassesWithinTheMouseBladesReachOfItsStand) {
    // The mouse's blade cuts about 0.85 m before the eye, and the fruit is more than a point.
    constexpr float kReach = 0.95F;
    constexpr float kEyeHeight = 1.6F;
    Spawn(R"({ "from": "@templates/systems/fruit" })");
    StartHall();
    Object& fruitManager = Spawn(R"({ "name": "Session fruit", "NetworkFruitManager": {
        "m_purpose": "MultiPlayer", "m_fruitTemplate": "@templates/multiplayer/fruit",
        "m_defaultFruitMaterial": "@materials/fruit", "m_sliceDiamondPlayerTemplate": "@templates/fruit/slash",
        "m_fruitSplashTemplate": "@templates/fruit/splash" } })");
    fruitManager.SetParent(&Host().Owner());
    std::vector<NetworkSpawner*> launchers;
    for (NetworkSpawner* each : On<NetworkSpawner>(Host())) {
        // The child named Stand tells a launcher from another spawner, and gives the point that
        // distances are later measured from.
        if (each->Owner().Find("Stand")) launchers.push_back(each);
    }
    ASSERT_EQ(launchers.size(), 3U) << "each launcher has a stand";
    std::map<std::uint32_t, float> nearest;  // Metres from its launcher's stand, of each fruit seen, by its id.
    // 720 frames of a sixtieth of a second, which is twelve seconds of launches.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Run(1.0 / 60);
        for (const Ref<SyncedFruit>& fruit : FindComponents<SyncedFruit>()) {
            const Ref<NetworkObject> object = fruit->GetComponent<NetworkObject>();
            if (!object || !object->IsSpawned()) continue;
            const Object* stand = nullptr;
            float flat = std::numeric_limits<float>::max();
            for (NetworkSpawner* launcher : launchers) {
                // Height is dropped, so a fruit belongs to the launcher it is nearest to over the
                // floor: one that is off by 0.3 m and 0.4 m along the floor and 2 m up counts as
                // 0.5 m away. The first launcher beats the starting maximum, so the stand is set
                // before it is read below.
                const float distance =
                    Length(ProjectOnPlane(fruit->Owner().Position() - launcher->Owner().Position(), kUp));
                if (distance < flat) {
                    flat = distance;
                    stand = launcher->Owner().Find("Stand");
                }
            }
            const float fromEye = Distance(fruit->Owner().Position(), stand->Position() + kUp * kEyeHeight);
            // The first sighting stores its distance and later ones can only lower it: 2.0, 0.8
            // and 1.4 leave 0.8.
            const auto [seen, isNew] = nearest.try_emplace(object->Id().raw, fromEye);
            seen->second = std::min(seen->second, fromEye);
        }
    }
    // Without this the loop below would pass on an empty map.
    ASSERT_GE(nearest.size(), 3U);
    for (const auto& [fruit, distance] : nearest) EXPECT_LT(distance, kReach) << "fruit " << fruit;
}

TEST_F(HallPartsContentTest, NoRackHidesAnyPartOfTheInviteButtonFromWherePlayersArrive) {
    StartHall(true);
    Object& invite = *FindComponent<UIInviteButton>()->Owner().Find("Label")->Parent();
    const std::array<Vec3, 4> corners = engine::RectTransform::Of(invite).WorldCorners();
    for (const Ref<Object>& spot : FindComponent<SessionArrivals>()->m_spots) {
        const Vec3 eye = spot->Position() + kUp * 1.6F;
        // Over the whole button, its edges included.
        for (int i = 0; i < 5 * 3; ++i) {
            // Five columns by three rows: point 7 has across 2/4 and up 1/2, the button's centre,
            // and point 14 is its last corner.
            const float across = static_cast<float>(i % 5) / 4;
            const float up = static_cast<float>(i / 5) / 2;
            // Corners 0 and 3 span one horizontal edge and 1 and 2 the opposite one, so the inner
            // mixes go across and the outer one goes up.
            const Vec3 target =
                glm::mix(glm::mix(corners[0], corners[3], across), glm::mix(corners[1], corners[2], across), up);
            // The ray stops at the button, so a rack behind it does not count. Up to 16 hits fit,
            // and hits on things other than racks are ignored.
            std::array<RaycastHit, 16> hits;
            for (const RaycastHit& hit :
                 engine::Physics::RaycastAll({eye, target - eye}, hits, Distance(eye, target))) {
                EXPECT_FALSE(hit.collider->GetComponentInParent<NetworkRackSpawner>())
                    << hit.collider->Owner().Name() << " from " << spot->Name() << " at point " << i;
            }
        }
    }
}

}  // namespace
}  // namespace orvex
