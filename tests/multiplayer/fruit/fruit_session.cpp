/*
 * Builds a host and its clients in one process and gives tests a scripted way to cut networked
 * fruit. An order queued beside a runner goes out through that runner's input poll, and the cutter
 * on the player's object turns it into a Slice call in a network tick. Effects and sliceable cuts
 * are recorded in per-run statics, fruit events in `heard`. Content and spawner definitions come
 * first, then the session, then the fruit, and listening starts once the peers hold it.
 */
#include "multiplayer/fruit/fruit_session.h"

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/net/network_input.h"
#include "engine/net/network_object.h"
#include "engine/reflection/describe.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/slicing/sliceable_object_base.h"

namespace orvex {

using namespace engine::net;

DESCRIBE_TYPE(TestFruitCutter) {}
DESCRIBE_TYPE(TestCutInput) {}
DESCRIBE_TYPE(CountingFruitManager) {}
DESCRIBE_TYPE(TestCutCounter) {}

void TestCutCounter::OnCreate() {
    GetComponent<SliceableObjectBase>()->OnSliced.Subscribe(this, &TestCutCounter::OnCut);
}

// The count goes up before the authority check, so a cut that arrives after the despawn still
// shows in `cuts`. Despawning is left to a spawned object's state authority.
void TestCutCounter::OnCut(const SliceInfo& /*cut*/) {
    ++*cuts;
    const Ref<NetworkObject> object = GetComponent<NetworkObject>();
    if (object->IsSpawned() && object->HasStateAuthority()) object->Runner().Despawn(*object);
}

void TestFruitCutter::OnNetworkTick() {
    // Resimulated ticks see the same input again, so without this check one order would cut
    // several times.
    if (!Runner().IsForward()) return;
    const InputRecord* input = GetInput();
    CutOrder order;
    // An id of 0 is the default of CutOrder and means that nothing is to be cut.
    if (!input || !input->TryGet(order) || order.fruit == 0) return;
    // The view tick is overwritten before Slice runs, so that the host judges this very cut by the
    // forged tick. Zero leaves the input as it came.
    if (HasStateAuthority() && *forgedViewTick != 0) const_cast<InputRecord*>(input)->viewFrom = *forgedViewTick;
    NetworkObject* object = Runner().FindObject(NetworkId{order.fruit});
    const Ref<NetworkFruit> fruit = object ? object->GetComponent<NetworkFruit>() : nullptr;
    // The fruit may already be gone on this peer, for instance when a second order follows an
    // accepted cut.
    if (!fruit) return;
    fruit->SyncedFruit()->SliceableObject()->Slice(
        FruitSessionTest::CutAt(*fruit, {order.x, order.y, order.z}, InputAuthority()));
}

// One order leaves the queue per poll, so two orders queued together reach the cutter in different
// ticks. With an empty queue the input stays unset and the cutter's TryGet fails.
void TestCutInput::OnInput(Runner& /*runner*/, NetworkInput& input) {
    if (orders.empty()) return;
    input.Set(orders.front());
    orders.erase(orders.begin());
}

void CountingFruitManager::SpawnSliceEffects(const Ref<FruitConfig>& config, Vec3 position, Quat rotation,
                                             float scaleMultiplier, int amount) {
    // The runners share this one manager, so a cut shown by three peers adds three points.
    shownAt->push_back(position);
    NetworkFruitManager::SpawnSliceEffects(config, position, rotation, scaleMultiplier, amount);
}

FruitSessionTest::FruitSessionTest() {
    engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/player", "@templates/multiplayer/fruit", "@test/mp/spawner", "@test/mp/blade",
            "@test/mp/prop", "@templates/multiplayer/blade_reed", "@test/mp/holder"] })");
    engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {}, "TestFruitCutter": {} })");
    // The network config lists this template, so a plain spawner is defined here; a test that
    // wants another one defines it again before the session starts.
    DefineSpawner("SyncedSpawner", "", "");
    // A blade 0.8 m long from its base up to its tip, that swipes along its forward.
    engine::Content::Define("test/mp/blade", R"({ "name": "Blade", "NetworkObject": {},
        "NetworkBlade": { "m_base": "Base", "m_tip": "Tip", "m_bladeCollider": "Edge" },
        "children": [{ "name": "Base" }, { "name": "Tip", "position": [0, 0.8, 0] },
                     { "name": "Edge", "position": [0, 0.4, 0], "BoxCollider": { "m_size": [0.02, 0.05, 0.8], "m_isTrigger": true } }] })");
    // Something that moves with a socket on it, as a player's head does.
    engine::Content::Define("test/mp/holder", R"({ "name": "Holder", "NetworkObject": {}, "NetworkTransform": {},
        "children": [{ "name": "Socket", "position": [0, 0.2, 0], "NetworkSocket": {} }] })");
    // Something cuttable with two hitboxes, gone with its first cut.
    engine::Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "HitboxRoot": {},
        "SphereCollider": { "m_radius": 0.2, "m_isTrigger": true },
        "SliceableObjectSphereCollider": { "m_sphereCollider": "." }, "TestCutCounter": {},
        "children": [{ "name": "Upper", "position": [0, 0.05, 0], "Hitbox": { "m_radius": 0.15 } },
                     { "name": "Lower", "position": [0, -0.05, 0], "Hitbox": { "m_radius": 0.15 } }] })");
    Spawn(R"({ "from": "@templates/systems/fruit" })");
}

// The extra fields are pasted in as raw JSON, so a non-empty argument must bring its own leading
// comma: a rule of `, "m_x": 1` gives `"m_spawnDelay": 0.5 , "m_x": 1`. Doubled braces are fmt's
// escape for literal ones.
void FruitSessionTest::DefineSpawner(std::string_view type, std::string_view spawner, std::string_view rule,
                                     std::string_view object) {
    // Fruit that hang where they are launched, so that only a despawn takes them.
    engine::Content::Define("test/mp/spawner", fmt::format(R"({{ "name": "Spawner", "position": [0, 1, 3],
        "NetworkObject": {{}}, "NetworkSpawner": {{}},
        "{}": {{ "m_spawnableFruit": "@fruit/apple", "m_fruitCount": [1, 1], "m_velocity": [[0, 0, 0], [0, 0, 0]],
            "m_acceleration": [[0, 0, 0], [0, 0, 0]], "m_rotation": [[0, 0, 0], [0, 0, 0]], "m_endDelay": 0 {} }},
        "NetworkSpawnerFruit": {{ "m_spawnDelay": 0.5 {} }} {} }})",
                                                           type, spawner, rule, object));
}

std::vector<NetworkFruit*> FruitSessionTest::FruitOn(Runner& runner) {
    std::vector<NetworkFruit*> fruit;
    for (NetworkObject* object : runner.Objects()) {
        if (const Ref<NetworkFruit> each = object->GetComponent<NetworkFruit>()) fruit.push_back(each.Get());
    }
    return fruit;
}

// A destructor's body runs before its own class's members are destroyed, so callbacks raised by
// the shutdown can still write to `heard`.
FruitSessionTest::~FruitSessionTest() {
    for (Runner* runner : runners) {
        if (runner->IsRunning()) (void)runner->Shutdown();
    }
    Run(0.5);
}

void FruitSessionTest::StartFruitSession(int clients) {
    StartSession(clients);
    for (Runner* runner : runners) {
        Object& input = Spawn(R"({ "name": "Cut input", "TestCutInput": {} })");
        runner->AddCallbacks(*input.GetComponent<TestCutInput>());
        // OrderCut looks for the input among the children of the runner's owner, so it finds
        // nothing without this parent.
        input.SetParent(&runner->Owner());
    }
    Object& object = Spawn(R"({ "name": "Session fruit", "CountingFruitManager": {
        "m_purpose": "MultiPlayer", "m_fruitTemplate": "@templates/multiplayer/fruit",
        "m_defaultFruitMaterial": "@materials/fruit", "m_sliceDiamondPlayerTemplate": "@templates/fruit/slash",
        "m_fruitSplashTemplate": "@templates/fruit/splash" } })");
    object.SetParent(&Host().Owner());
    manager = object.GetComponent<CountingFruitManager>();
    // Creating the session's manager must have made it the current instance, since the game's code
    // reaches the manager through it.
    ASSERT_EQ(FruitManager::Instance.Get(), manager.Get());
}

NetworkId FruitSessionTest::SpawnFruit(Vec3 position, std::string_view kind) {
    const auto config = engine::Content::Load<FruitConfig>(fmt::format("fruit/{}", kind));
    const Ref<SyncedFruit> fruit = manager->SpawnSyncedFruit(config, Fruit::SliceDirection::None, position);
    if (!fruit) throw std::runtime_error("no fruit");
    // Callers keep the id and look the copy up again with On, because a pointer would dangle after
    // a despawn.
    return fruit->NetworkFruit()->NetObject().Id();
}

NetworkFruit* FruitSessionTest::On(Runner& runner, NetworkId fruit) {
    NetworkObject* object = runner.FindObject(fruit);
    return object ? object->GetComponent<NetworkFruit>().Get() : nullptr;
}

void FruitSessionTest::OrderCut(Runner& runner, NetworkId fruit, Vec3 point) {
    runner.Owner().GetComponentInChildren<TestCutInput>()->orders.push_back({fruit.raw, point.x, point.y, point.z});
}

// The plane's normal is the x axis and the blade moves straight down at 6 m/s. Impact point and
// sliced position are the same, so a test can compare the shown effect with `point` alone.
SliceInfo FruitSessionTest::CutAt(const NetworkFruit& fruit, Vec3 point, PlayerRef by) {
    SliceInfo cut;
    cut.m_sliceableObject = fruit.SyncedFruit()->SliceableObject();
    cut.m_sliceImpactPoint = cut.m_slicedPosition = point;
    cut.m_slicePlane = Plane::FromNormalAndPoint(kRight, point);
    cut.m_velocity = {0, -6, 0};
    cut.m_inputAuthority = by.AsIndex();
    cut.m_meleeWeaponSlice = true;
    return cut;
}

// Call it after the fruit has reached the peers, or it throws. The callbacks keep pointers into
// `heard`, so the vector must not be resized while they are subscribed. Index 0 is the host, and
// the clients follow.
void FruitSessionTest::Listen(NetworkId id) {
    heard.assign(runners.size(), {});
    for (std::size_t i = 0; i < runners.size(); ++i) {
        NetworkFruit* fruit = On(*runners[i], id);
        if (!fruit) throw std::runtime_error("a peer lacks the fruit");
        Heard* counts = &heard[i];
        fruit->OnSliced.Subscribe(&listener, [counts](const SliceInfo&) { ++counts->sliced; });
        fruit->OnDespawned.Subscribe(&listener, [counts](NetworkFruit&) { ++counts->despawned; });
    }
}

}  // namespace orvex
