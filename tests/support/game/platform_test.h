#pragma once

#include "engine/input/headset.h"
#include "engine/input/scripted_headset.h"
#include "platform/game_status.h"
#include "platform/online/local_online_services.h"
#include "platform/provider.h"
#include "platform/session.h"
#include "support/scene_test.h"

namespace orvex::Platform {

/// A session that is whatever the test says, for as long as it lives.
struct FakeSession : Entity, ISession {
    FakeSession() { Session::Current = this; }

    bool Initialized() const override { return true; }
    bool InGame() const override { return true; }
    bool IsFull() const override { return players == 4; }
    bool IsPublic() const override { return false; }
    bool IsClient() const override { return true; }
    int NumSpawnedPlayers() const override { return players; }
    std::string RoomName() const override { return "QX7P"; }
    std::string SessionName() const override { return "session-1"; }
    std::string Region() const override { return "us"; }

    int players = 2;
};

struct FakePlayerStatus : Entity, IPlayerStatus {
    FakePlayerStatus() { Instance = this; }

    void SetMovementBlocked(const Entity& /*owner*/, bool blocked) override { isBlocked = blocked; }
    bool IsHoldingSomething() const override { return !inRightHand.empty(); }
    std::string HeldAnalyticName(HandSide side) const override { return side == HandSide::Right ? inRightHand : ""; }

    bool isBlocked = false;
    std::string inRightHand;
};

/// A test that can start the platform's template under a scripted headset.
class PlatformTest : public SceneTest {
public:
    using Request = LocalOnlineServices::Request;

    /// Runs no frame.
    Provider& SpawnPlatform(HeadsetType type = HeadsetType::Unknown) {
        headset = &Headset::Get().Use<ScriptedHeadset>(type);
        return Spawn<Provider>(R"({ "from": "@templates/systems/platform" })");
    }

    /// Runs until it is initialised.
    Provider& StartPlatform(HeadsetType type = HeadsetType::Unknown) {
        Provider& provider = SpawnPlatform(type);
        EXPECT_TRUE(StepUntil(ProviderBase::IsReady));
        return provider;
    }

    static LocalOnlineServices& Services() { return dynamic_cast<LocalOnlineServices&>(Find<Provider>().Services()); }
    /// For the rest of this run, these requests are answered with error 7, "out of order".
    static void MakeFail(Request request) { LocalOnlineServices::Simulated->failures[request] = {7, "out of order"}; }
    static void SetAgeCategory(AgeCategory category) { LocalOnlineServices::Simulated->ageCategory = category; }

    ScriptedHeadset* headset = nullptr;
};

}  // namespace orvex::Platform
