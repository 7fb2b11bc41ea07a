#include "devtools/testing/test_multiplayer_auto_host.h"

#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

constexpr float kDelay = 1;  ///< Seconds of game time after the scene load.

}  // namespace

DESCRIBE_TYPE(TestMultiplayerAutoHost) {}

void TestMultiplayerAutoHost::OnCreate() {
    SceneLoader::OnSceneLoadComplete->Subscribe(this, &TestMultiplayerAutoHost::OnSceneLoaded);
}

void TestMultiplayerAutoHost::OnDestroy() {
    SceneLoader::OnSceneLoadComplete->Unsubscribe(this, &TestMultiplayerAutoHost::OnSceneLoaded);
}

void TestMultiplayerAutoHost::OnSceneLoaded() {
    SceneLoader::OnSceneLoadComplete->Unsubscribe(this, &TestMultiplayerAutoHost::OnSceneLoaded);
    StartRoutine(ConnectSoon());
}

Routine TestMultiplayerAutoHost::ConnectSoon() {
    co_await Seconds(kDelay);
    MultiplayerHelper::AutoConnectLocalNetwork();
    Destroy(Owner());
}

}  // namespace orvex
