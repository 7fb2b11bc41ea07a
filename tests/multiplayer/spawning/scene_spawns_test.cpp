/*
 * Raises the static event for the local player's spawn by hand and watches a lamp to see when a
 * listener in the scene reacts: not before its first step, and no longer once destroyed.
 */
#include "multiplayer/players/local_player.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

using SceneSpawnsTest = SceneTest;

TEST_F(SceneSpawnsTest, TheSceneHearsOfTheNetworkedRigWhileTheListenerLives) {
    Object& listener = Spawn(R"({ "name": "Listener", "LocalPlayerSpawnedListener": {
        "m_onLocalPlayerSpawned": [{ "target": "Lamp", "call": "SetActive", "with": [true] }] },
        "children": [{ "name": "Lamp", "active": false }] })");
    Object& lamp = Find("Lamp");
    LocalPlayer::s_onLocalPlayerSpawned->Raise();
    EXPECT_FALSE(lamp.IsActive()) << "it listens from its start";
    Step();
    LocalPlayer::s_onLocalPlayerSpawned->Raise();
    EXPECT_TRUE(lamp.IsActive());

    Object& silent = Spawn(R"({ "name": "Silent", "LocalPlayerSpawnedListener": {} })");
    Step();
    LocalPlayer::s_onLocalPlayerSpawned->Raise();  // Without a list nothing happens.
    Destroy(listener);
    Destroy(silent);
    Step();
    // The event is static and outlives the scene, so a handler left behind would point to a
    // destroyed listener.
    EXPECT_FALSE(LocalPlayer::s_onLocalPlayerSpawned->HasHandlers());
}

}  // namespace
}  // namespace orvex
