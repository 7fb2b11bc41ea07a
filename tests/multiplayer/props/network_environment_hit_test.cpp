#include "multiplayer/props/network_environment_hit.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/reflection/describe.h"
#include "multiplayer/player_session.h"

namespace orvex {

/// Counts the reactions of each list that ran on its copy of a target.
class HitLog : public Component {
    DECLARE_TYPE(HitLog, Component);

public:
    void Server() { ++counts[0]; }
    void Authority() { ++counts[1]; }
    void Proxies() { ++counts[2]; }
    std::array<int, 3> counts{};
};

DESCRIBE_TYPE(HitLog) {
    OPERATION(Server);
    OPERATION(Authority);
    OPERATION(Proxies);
}

namespace {

using engine::Content;
using engine::net::NetworkObject;
using engine::net::Runner;
using Counts = std::array<int, 3>;

class NetworkEnvironmentHitTest : public PlayerSessionTest {
protected:
    NetworkEnvironmentHitTest() {
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/mp/target"] })");
        Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {} })");
        DefineTarget(1);
    }

    /// Each list has one reaction for the players' layer and one that a tag keeps from running.
    static void DefineTarget(float repeat) {
        const auto reactions = [](std::string_view call) {
            return fmt::format(R"([{{ "m_layers": ["Default"], "m_onHitEvent": [{{ "target": ".", "call": "{}" }}] }},
                {{ "m_layers": ["Default"], "m_tag": "Arrow", "m_onHitEvent": [{{ "target": ".", "call": "{}" }}] }}])",
                               call, call);
        };
        Content::Define("test/mp/target",
                        fmt::format(R"({{ "name": "Target", "NetworkObject": {{}}, "HitLog": {{}},
            "NetworkEnvironmentHit": {{ "m_minRepeatTime": {}, "m_hitTypesServerOnly": {},
                "m_hitTypesInputAuthorityOrServer": {}, "m_hitTypesProxiesOnly": {} }} }})",
                                    repeat, reactions("Server"), reactions("Authority"), reactions("Proxies")));
    }

    void StartTarget(int clients) {
        StartSession(clients);
        NetworkObject* spawned = Host().Spawn(*Content::Load<Object>("test/mp/target")->GetComponent<NetworkObject>(),
                                              Vec3(0, 1, 5), Quat());
        ASSERT_NE(spawned, nullptr);
        target = spawned->Id();
        Run(0.3);
    }

    NetworkEnvironmentHit& Target(Runner& viewer) const {
        return *viewer.FindObject(target)->GetComponent<NetworkEnvironmentHit>();
    }
    Counts Log(Runner& viewer) const { return viewer.FindObject(target)->GetComponent<HitLog>()->counts; }

    /// `shooter`'s arrow strikes: the host and the shooter's own device each tell their copy of the target.
    void Shoot(Runner& shooter) {
        Target(Host()).GetHit(&PlayerObject(Host(), shooter), Vec3(0, 1, 5));
        if (&shooter != &Host()) Target(shooter).GetHit(&PlayerObject(shooter, shooter), Vec3(0, 1, 5));
        Run(0.1);
    }

    engine::net::NetworkId target;
};

TEST_F(NetworkEnvironmentHitTest, EachReactionRunsOnItsOwnDevices) {
    StartTarget(2);
    // A client shoots: the host runs the host's and the shooter's reactions, the shooter its own, the third the rest.
    Shoot(Client(0));
    EXPECT_EQ(Log(Host()), (Counts{1, 1, 0}));
    EXPECT_EQ(Log(Client(0)), (Counts{0, 1, 0}));
    EXPECT_EQ(Log(Client(1)), (Counts{0, 0, 1}));

    // The host's own player shoots: every client runs the proxies' reactions.
    Run(1);
    Shoot(Host());
    EXPECT_EQ(Log(Host()), (Counts{2, 2, 0}));
    EXPECT_EQ(Log(Client(0)), (Counts{0, 1, 1}));
    EXPECT_EQ(Log(Client(1)), (Counts{0, 0, 2}));
}

TEST_F(NetworkEnvironmentHitTest, AHitWithinTheRepeatTimeOrWhileDisabledIsIgnoredEverywhere) {
    StartTarget(2);
    Shoot(Client(0));
    Run(0.4);
    Shoot(Client(0));
    EXPECT_EQ(Log(Host()), (Counts{1, 1, 0}));
    EXPECT_EQ(Log(Client(0)), (Counts{0, 1, 0}));
    EXPECT_EQ(Log(Client(1)), (Counts{0, 0, 1}));

    Run(0.5);
    Shoot(Client(0));
    EXPECT_EQ(Log(Host()), (Counts{2, 2, 0}));
    EXPECT_EQ(Log(Client(0)), (Counts{0, 2, 0}));

    // Switched off on the host, it is off on every device.
    Target(Host()).SetEnabled(false);
    Run(1.2);
    Shoot(Client(0));
    EXPECT_EQ(Log(Host()), (Counts{2, 2, 0}));
    EXPECT_EQ(Log(Client(0)), (Counts{0, 2, 0}));
    EXPECT_EQ(Log(Client(1)), (Counts{0, 0, 2}));
}

TEST_F(NetworkEnvironmentHitTest, WithoutARepeatTimeEveryHitCounts) {
    DefineTarget(0);
    StartTarget(1);
    for (int i = 0; i < 3; ++i) Shoot(Client(0));
    EXPECT_EQ(Log(Host()), (Counts{3, 3, 0}));
    EXPECT_EQ(Log(Client(0)), (Counts{0, 3, 0}));
}

TEST_F(NetworkEnvironmentHitTest, OnlyTheHostTellsTheOthersToReact) {
    StartTarget(1);
    Target(Client(0)).RpcExecuteProxiesEvent.ToPlayer(Host().LocalPlayer(), PlayerObject(Client(0), Client(0)).Id());
    Run(0.3);
    EXPECT_EQ(Log(Host()), (Counts{0, 0, 0}));
}

}  // namespace
}  // namespace orvex
