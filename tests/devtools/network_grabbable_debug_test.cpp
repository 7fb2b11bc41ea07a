#include "devtools/testing/network_grabbable_debug.h"

#include <cmath>

#include "engine/content/content.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/players/network_grabbable.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

/// The rig, and a session that this process hosts alone on a simulated clock.
class NetworkGrabbableDebugTest : public RigTest {
protected:
    NetworkGrabbableDebugTest() {
        Content::Define("test/devtools/labelled_prop", R"({ "name": "Prop", "NetworkObject": {}, "NetworkTransform": {},
            "NetworkGrabbable": {},
            "children": [{ "name": "Label", "TextLabel": {},
                "NetworkGrabbableDebug": { "m_inputAuthorityText": "Authority", "m_stateText": "State",
                    "m_grabbingHandText": "Grabbing", "m_idText": "Id", "m_positionOffset": [0, 0.3, 0],
                    "m_sizRangedFloat": [1, 3], "m_minMaxDistance": [0.5, 6] },
                "children": [{ "name": "Authority", "TextLabel": {} }, { "name": "State", "TextLabel": {} },
                             { "name": "Grabbing", "TextLabel": { "m_text": "left over" } }, { "name": "Id", "TextLabel": {} }] }] })");
        Content::Define(
            "resources/NetworkConfig",
            R"({ "type": "NetworkConfig", "m_tickRate": 30, "m_templates": ["@test/devtools/labelled_prop"] })");
        lobby = std::make_unique<net::detail::LobbyServer>(clock, net::detail::LobbyServer::Options{});
        EXPECT_TRUE(lobby->Listen("127.0.0.1:0"));
        runner = &Spawn<net::Runner>(R"({ "name": "Runner", "Runner": {} })");
        runner->UseClock(clock);
        runner->SetSceneRoot(Object::Create("Session scene"));
        net::StartArgs args;
        args.mode = net::StartMode::Host;
        args.appSettings.m_appVersion = "test";
        const std::string address = lobby->Address();
        args.appSettings.m_server = address.substr(0, address.find(':'));
        args.appSettings.m_port = std::stoi(address.substr(address.find(':') + 1));
        Task<net::StartResult> start = runner->StartGame(std::move(args));
        for (int frame = 0; frame < 60 * 60 && !start.IsDone(); ++frame) Run(1.0 / 60);
        EXPECT_TRUE(start.IsDone() && start.Result().ok);
    }

    ~NetworkGrabbableDebugTest() override {
        if (runner->IsRunning()) (void)runner->Shutdown();
        Run(0.5);
    }

    void Run(double seconds, double frame = 1.0 / 60) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame)));
        for (int i = 0; i < frames; ++i) {
            clock.Advance(static_cast<std::uint64_t>(std::lround(frame * 1000)));
            lobby->Service();
            Step(1, static_cast<float>(frame));
        }
    }

    NetworkGrabbable& SpawnProp(Vec3 position, net::PlayerRef authority = {}) {
        const Ref<Object> prop = Content::Load<Object>("test/devtools/labelled_prop");
        net::NetworkObject* spawned = runner->Spawn(*prop->GetComponent<net::NetworkObject>(), position, {}, authority);
        if (!spawned) throw std::runtime_error("not spawned");
        return *spawned->GetComponent<NetworkGrabbable>();
    }

    net::ManualClock clock;
    std::unique_ptr<net::detail::LobbyServer> lobby;
    net::Runner* runner = nullptr;
};

TEST_F(NetworkGrabbableDebugTest, ShowsAuthorityIdAndStateAndFacesTheHeadAtItsDistancesScale) {
    PlaceHead({0, 1.6F, 0});
    NetworkGrabbable& prop = SpawnProp({0, 1.3F, 3}, runner->LocalPlayer());
    Run(0.2);
    const auto text = [](std::string_view name) { return Find<TextGraphic>(name).Text(); };
    EXPECT_EQ(text("Authority"), fmt::format("Player {}", runner->LocalPlayer().raw));
    EXPECT_EQ(text("Id"), fmt::format("{}", prop.Id().object.raw));
    EXPECT_EQ(text("State"), "Resting");
    EXPECT_EQ(text("Grabbing"), "");
    prop.SetCurrentState(GrabbableState::Grabbed);
    Run(0.1);
    EXPECT_EQ(text("State"), "Grabbed");

    const Object& label = Find("Label");
    EXPECT_LT(Distance(label.LocalPosition(), Vec3(0, 0.3F, 0)), 1e-5F);
    const Vec3 toHead = Player::Instance->Camera()->Owner().Position() - label.Position();
    EXPECT_NEAR(glm::dot(label.Forward(), Normalized(toHead)), -1, 1e-4F) << "turned away, so that its text reads";
    // 3 m of the 6 at which it stops growing: half way from 1 to 3.
    EXPECT_NEAR(label.LocalScale().x, 1 + 2 * Length(toHead) / 6, 1e-3F);
    EXPECT_NEAR(Length(toHead), 3, 1e-3F);

    NetworkGrabbable& far = SpawnProp({0, 1.3F, 20});
    Run(0.2);
    const Object& farLabel = *far.Owner().Find("Label");
    EXPECT_NEAR(farLabel.LocalScale().x, 3, 1e-5F) << "no larger past the distance";
    EXPECT_EQ(farLabel.Find("Authority")->GetComponent<TextGraphic>()->Text(), "None");
}

}  // namespace
}  // namespace orvex
