/*
 * Checks the wire form of a player's input, which is the struct's own memory copied into a network
 * record. One helper copies an InputData into a record and another reads a value back at a byte
 * offset, so the tests can compare offsets, patch single bytes or floats, and hand the result to
 * TryRead. All of them rest on one map of 196 bytes: head at 0, left hand at 28, right hand at
 * 104, feet at 180, state bits at 192. Moving a field in the struct means moving the offsets here.
 */
#include "multiplayer/players/input_data.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/network_input.h"

namespace orvex {
namespace {

using engine::net::InputRecord;

InputRecord RecordOf(const InputData& data) {
    InputRecord record;
    // TryRead refuses a record whose size differs from the struct's, so the size has to travel
    // with the bytes.
    record.size = sizeof data;
    std::memcpy(record.bytes.data(), &data, sizeof data);
    return record;
}

template <class T>
T At(const InputRecord& record, int offset) {
    T value;
    // Copying the bytes out avoids reading the buffer through a pointer of another type.
    std::memcpy(&value, record.bytes.data() + offset, sizeof value);
    return value;
}

TEST(InputDataTest, LaysOutTheRecordByteForByte) {
    InputData data;
    data.m_headPosition = Vec3(1, 2, 3);
    data.m_headRotation = Quat(0.5f, 0.1f, 0.2f, 0.3f);  // w, x, y, z
    data.m_rightHandInput.m_rotation = Quat(0.9f, 0.6f, 0.7f, 0.8f);
    data.m_rightHandInput.SetPressed(HandInputData::Actions::Settings, true);
    data.m_rightHandInput.m_fingerCurls.m_pinkyCurl = 0.25f;
    data.m_rightHandInput.m_clenchedPose = 4;
    data.m_rightHandInput.SetInteractingWithUI(true);
    data.m_rightHandInput.m_selection = {{7}, 2};
    data.m_rightHandInput.SetSelectionOverlap(true);
    data.m_feetPosition = Vec3(4, 5, 6);
    data.SetState(InputState::SnapTurn, true);

    const InputRecord record = RecordOf(data);
    EXPECT_EQ(At<float>(record, 8), 3);
    // Rotations go x, y, z, w.
    EXPECT_EQ(At<float>(record, 12), 0.1f);
    EXPECT_EQ(At<float>(record, 24), 0.5f);
    // A hand takes 76 bytes: action bits at 0, position at 4, rotation at 16, finger curls at 32.
    // The w of this rotation therefore sits at 104 + 16 + 12, which is 104 + 28.
    EXPECT_EQ(At<float>(record, 104 + 16), 0.6f);
    EXPECT_EQ(At<float>(record, 104 + 28), 0.9f);
    EXPECT_EQ(At<std::uint32_t>(record, 104), 4U);
    EXPECT_EQ(At<float>(record, 104 + 48), 0.25f);
    // Nothing above sets this field, so it shows its default of -1.
    EXPECT_EQ(At<std::int32_t>(record, 104 + 52), -1);
    EXPECT_EQ(At<std::int32_t>(record, 104 + 56), 4);
    EXPECT_EQ(At<std::uint8_t>(record, 104 + 60), 1);
    EXPECT_EQ(At<std::uint32_t>(record, 104 + 64), 7U);
    EXPECT_EQ(At<std::int32_t>(record, 104 + 68), 2);
    EXPECT_EQ(At<std::uint8_t>(record, 104 + 72), 1);
    EXPECT_EQ(At<float>(record, 180), 4);
    EXPECT_EQ(At<std::int32_t>(record, 192), 2);
}

TEST(InputDataTest, AStateHoldsOnlyWhenEveryFlagIsSet) {
    InputData data;
    data.SetState(InputState::Teleport, true);
    EXPECT_TRUE(data.HasState(InputState::Teleport));
    EXPECT_FALSE(data.HasState(InputState::SnapTurn));
    // One flag of the two is set, and a combined query needs both.
    EXPECT_FALSE(data.HasState(InputState::Teleport | InputState::SnapTurn));

    data.SetState(InputState::SnapTurn, true);
    EXPECT_TRUE(data.HasState(InputState::Teleport | InputState::SnapTurn));

    data.SetState(InputState::Teleport, false);
    EXPECT_TRUE(data.HasState(InputState::SnapTurn));
    EXPECT_FALSE(data.HasState(InputState::Teleport));
}

TEST(InputDataTest, ReadsARecordAndItsFlagBytesAsNonzero) {
    InputData sent;
    sent.m_feetPosition = Vec3(1, 0, -2);
    InputRecord record = RecordOf(sent);
    // Neither patched value is 1, so a reader that compared with 1 would miss them. After the read
    // the stored flags are exactly 1.
    record.bytes[28 + 60] = 0x7f;   // the left hand's UI flag
    record.bytes[104 + 72] = 0x02;  // the right hand's overlap flag

    InputData read;
    ASSERT_TRUE(InputData::TryRead(record, read));
    EXPECT_EQ(Vec3(read.m_feetPosition), Vec3(1, 0, -2));
    EXPECT_TRUE(read.m_leftHandInput.InteractingWithUI());
    EXPECT_EQ(read.m_leftHandInput.m_interactingWithUI, 1);
    EXPECT_TRUE(read.m_rightHandInput.SelectionOverlap());
    EXPECT_EQ(read.m_rightHandInput.m_selectionOverlap, 1);
    EXPECT_FALSE(read.m_rightHandInput.InteractingWithUI());
}

TEST(InputDataTest, RefusesARecordOfAnotherSize) {
    InputRecord record = RecordOf(InputData{});
    InputData read;
    read.m_feetPosition = Vec3(9, 9, 9);
    // The bytes stay valid and the size alone changes: empty, one byte short and one byte long.
    // The refused reads must also leave the output as it was.
    for (std::uint16_t size : {0, 195, 197}) {
        record.size = size;
        EXPECT_FALSE(InputData::TryRead(record, read)) << size;
    }
    EXPECT_EQ(Vec3(read.m_feetPosition), Vec3(9, 9, 9));
}

TEST(InputDataTest, RefusesARecordWithANumberThatIsNotFinite) {
    // Every float of the record: the head, each hand's pose and curls, the feet.
    std::vector<int> floats;
    for (int offset = 0; offset < 28; offset += 4) floats.push_back(offset);
    for (int hand : {28, 104}) {
        // Offset 0 of a hand is skipped because it holds action bits, not a float. That leaves 12
        // floats a hand, and 7 + 24 + 3 = 34 in all.
        for (int offset = 4; offset < 52; offset += 4) floats.push_back(hand + offset);
    }
    for (int offset = 180; offset < 192; offset += 4) floats.push_back(offset);

    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        for (int offset : floats) {
            InputRecord record = RecordOf(InputData{});
            std::memcpy(record.bytes.data() + offset, &bad, sizeof bad);
            InputData read;
            EXPECT_FALSE(InputData::TryRead(record, read)) << "float at " << offset;
        }
    }
    // Huge but finite poses are the quantiser's to saturate.
    InputData huge;
    // Both values lie just inside the float range of about 3.4e38. A check by squared length would
    // overflow to infinity and wrongly refuse them.
    huge.m_headPosition = Vec3(3e38f, -3e38f, 0);
    InputData read;
    EXPECT_TRUE(InputData::TryRead(RecordOf(huge), read));
}

}  // namespace
}  // namespace orvex
