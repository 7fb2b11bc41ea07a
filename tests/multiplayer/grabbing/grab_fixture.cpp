/*
 * Builds sessions in which tests play by editing input records. Input, Press and Release change a
 * peer's TestInputSource; the runner asks that source for its record, and TestHandsDriver applies
 * the record to the player's two hands on each network tick. Hand and Prop then return one peer's
 * own copy, so a test can compare what different peers see. Content is defined in the constructor,
 * before a session starts, and a derived fixture may replace it there.
 */
#include "grab_fixture.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/reflection/describe.h"

namespace orvex {

using namespace engine::net;

// Described under these names so that the player template can point them at its Left and Right
// children.
DESCRIBE_TYPE(TestHandsDriver) {
    FIELD(m_left);
    FIELD(m_right);
}

DESCRIBE_TYPE(TestInputSource) {}

void TestHandsDriver::OnNetworkTick() {
    const InputRecord* record = GetInput();
    InputData input;
    // Without a readable record for this tick neither hand is touched, so no half-filled input is
    // applied.
    if (!record || !InputData::TryRead(*record, input)) return;
    m_left->ApplyInput(input, input.m_leftHandInput);
    m_right->ApplyInput(input, input.m_rightHandInput);
}

// The hands write their parts first, because Set hands over the record as it stands. A hand that
// is null leaves the values that the test wrote.
void TestInputSource::OnInput(Runner& /*runner*/, NetworkInput& networkInput) {
    if (m_left) m_left->OnInput(input.m_leftHandInput);
    if (m_right) m_right->OnInput(input.m_rightHandInput);
    networkInput.Set(input);
}

GrabTest::GrabTest() {
    engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/player", "@test/mp/prop"] })");
    engine::Content::Define("test/mp/hand", R"({ "NetworkTransform": {},
        "NetworkHand": { "m_grabRayTransform": ".", "m_grabOverlapTransform": "." } })");
    engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
        "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
        "children": [{ "name": "Left", "from": "@test/mp/hand" }, { "name": "Right", "from": "@test/mp/hand" }] })");
    engine::Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "NetworkTransform": {},
        "Rigidbody": { "m_isKinematic": true },
        "NetworkGrabbable": { "m_relativePosition": [0, 0, 0.1], "m_travelSpeed": 12 },
        "children": [{ "name": "Shape", "SphereCollider": { "m_radius": 0.1 } }] })");
}

// Sources are added in the order of `runners`, so inputs[i] belongs to runners[i], which Input
// depends on. They come before the props because SpawnProp already lets time pass.
void GrabTest::StartGrabSession(int clients, int count) {
    StartSession(clients);
    for (Runner* runner : runners) {
        auto& source = Spawn<TestInputSource>(R"({ "name": "Input", "TestInputSource": {} })");
        runner->AddCallbacks(source);
        inputs.push_back(&source);
    }
    // Props stand in a row at x = 0, 2, 4 and so on, far enough apart for a hand at one not to
    // touch the next.
    for (int i = 0; i < count; ++i) SpawnProp(Vec3(2.0f * static_cast<float>(i), 1, 3));
    Run(0.5);
}

void GrabTest::SpawnProp(Vec3 position) {
    const Ref<Object> prop = engine::Content::Load<Object>(propTemplate);
    NetworkObject* spawned = Host().Spawn(*prop->GetComponent<NetworkObject>(), position, Quat(1, 0, 0, 0));
    ASSERT_NE(spawned, nullptr);
    props.push_back(spawned->Id());
    // Gives the clients time to receive the prop before a test looks for their copy.
    Run(0.3);
}

// `viewer` selects whose copy is returned and `owner` whose hand it is: Hand(Host(), Client()) is
// the client's hand as the host sees it.
NetworkHand& GrabTest::Hand(Runner& viewer, Runner& owner, bool left) {
    return *PlayerObject(viewer, owner).Owner().Find(left ? leftHandName : rightHandName)->GetComponent<NetworkHand>();
}

bool GrabTest::HasProp(Runner& viewer, int index) { return viewer.FindObject(props.at(index)) != nullptr; }

// The index follows the order of spawning, and one past the end throws. Ask HasProp first when the
// prop may not have reached this peer.
NetworkGrabbable& GrabTest::Prop(Runner& viewer, int index) {
    NetworkObject* object = viewer.FindObject(props.at(index));
    if (!object) throw std::runtime_error("no prop");
    return *object->GetComponent<NetworkGrabbable>();
}

// Returns the live record, so a change stays in force for each later tick until it is overwritten.
HandInputData& GrabTest::Input(Runner& owner, bool left) {
    for (std::size_t i = 0; i < runners.size(); ++i) {
        if (runners[i] == &owner) return left ? inputs[i]->input.m_leftHandInput : inputs[i]->input.m_rightHandInput;
    }
    throw std::runtime_error("no such runner");
}

// The hand is not moved here; the caller sets its position. The id comes from the owner's copy, so
// the prop must have reached that peer.
void GrabTest::Press(Runner& owner, int prop, bool overlap, bool left) {
    HandInputData& input = Input(owner, left);
    input.m_selection = Prop(owner, prop).Id();
    input.SetSelectionOverlap(overlap);
    input.SetPressed(HandInputData::Actions::Interact, true);
}

// Hold is cleared too, although Press doesn't set it, so that a hold begun another way also ends.
// The hand's position stays as it was.
void GrabTest::Release(Runner& owner, bool left) {
    HandInputData& input = Input(owner, left);
    input.m_selection = {};
    input.SetSelectionOverlap(false);
    input.SetPressed(HandInputData::Actions::Interact, false);
    input.SetPressed(HandInputData::Actions::Hold, false);
}

// A null `holder` waits until each peer sees the prop in nobody's hand.
bool GrabTest::RunUntilAllSee(int prop, Runner* holder, bool left, double seconds) {
    const auto agreed = [&] {
        for (Runner* viewer : runners) {
            if (!HasProp(*viewer, prop)) return false;
            const Ref<NetworkHand> seen = Prop(*viewer, prop).CachedNetworkHand();
            // Each peer has its own copy of the hand, so the expected one is looked up anew per
            // viewer; pointers from two peers would differ even for the same hand.
            NetworkHand* expected = holder ? &Hand(*viewer, *holder, left) : nullptr;
            if (seen.Get() != expected) return false;
        }
        return true;
    };
    // The default 3 s allow 180 frames. Agreement is checked before each one, so no time passes if
    // it holds already, and the return checks once more for the last frame.
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !agreed(); ++frame) Run(1.0 / 60);
    return agreed();
}

}  // namespace orvex
