#include "devtools/recorder/player_recorder.h"

#include <cstring>
#include <fstream>

#include "engine/render/components/camera.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

using Data = PlayerRecorder::Data;

/// What a recording holds of one frame, and what playback must put back.
struct Pose {
    Vec3 rootPosition;
    Quat rootRotation;
    Vec3 headPosition;
    Quat headRotation;
};

class PlayerRecorderTest : public RigTest {
public:
    PlayerRecorderTest() : recorder(Spawn<PlayerRecorder>(R"({ "PlayerRecorder": {} })")) {
        StandOnWalkableFloor({0, 1.7F, 0});
    }

    static Object& Head() { return Rig().Camera()->Owner(); }
    static Pose Now() {
        return {Rig().Owner().Position(), Rig().Owner().Rotation(), Head().LocalPosition(), Head().LocalRotation()};
    }

    /// A minute's worth of looking and turning, a frame at a time. Gives each frame's pose as it was recorded.
    std::vector<Pose> Wander(int frames, float phase = 0) {
        std::vector<Pose> poses;
        for (int i = 0; i < frames; ++i) {
            const float t = phase + static_cast<float>(i) / 10;
            headset->Head().position = {0.3F * std::sin(t), 1.6F + 0.1F * std::cos(t), 0.2F * t};
            headset->Head().rotation = AngleAxis(20 * std::sin(t), kUp) * AngleAxis(10 * t, kRight);
            Controller(kRightHand).stick = i % 20 < 3 ? Vec2(1, 0) : Vec2(0);
            Step();
            poses.push_back(Now());
        }
        Controller(kRightHand).stick = Vec2(0);
        return poses;
    }

    std::vector<Pose> Record(const std::string& file, int frames, float phase = 0) {
        recorder.StartRecording();
        std::vector<Pose> poses = Wander(frames, phase);
        recorder.StopRecording(file);
        return poses;
    }

    static void ExpectPose(const Pose& actual, const Pose& expected) {
        constexpr float kRounding = 1e-5F;
        EXPECT_LT(Distance(actual.rootPosition, expected.rootPosition), kRounding);
        EXPECT_LT(Distance(actual.headPosition, expected.headPosition), kRounding);
        EXPECT_GT(std::abs(Dot(actual.rootRotation, expected.rootRotation)), 1 - kRounding);
        EXPECT_GT(std::abs(Dot(actual.headRotation, expected.headRotation)), 1 - kRounding);
    }

    void WriteFile(const std::string& name, const std::vector<Data>& records, int extraBytes = 0) const {
        std::ofstream file(DataFolder() / name, std::ios::binary);
        for (const Data& record : records) {
            const Data::Bytes bytes = record.ToBytes();
            file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        file << std::string(extraBytes, 'x');
    }

    std::string ReadFile(const std::string& name) const {
        std::ifstream file(DataFolder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    PlayerRecorder& recorder;
};

TEST_F(PlayerRecorderTest, PlaysARecordedRunBackOnTheRootAndHeadAloneWhileLiveInputIsIgnored) {
    const std::vector<Pose> recorded = Record("run.rec", 60);
    ASSERT_EQ(ReadFile("run.rec").size(), 60U * 176);
    ASSERT_GT(Angle(recorded.front().rootRotation, recorded.back().rootRotation), 10) << "the stick turned the rig";

    Rig().TeleportImmediately({5, 0, 5}, AngleAxis(90, kUp));
    recorder.m_loopPlayback = false;
    recorder.StartPlayback("run.rec");
    EXPECT_TRUE(*PlayerRecorder::IsPlaying);
    int turns = 0;
    Rig().m_movementController->OnSnapTurn.Subscribe(&listener, [&turns](float, float) { ++turns; });
    Controller(kLeftHand).pose.position = {-0.4F, 1.2F, 0.3F};
    for (const Pose& expected : recorded) {
        // Live input that would move the rig and the head, if anything listened.
        Controller(kRightHand).stick = {1, 0};
        Controller(kLeftHand).stick = {0, 1};
        headset->Head().position = {1, 1, 1};
        Step();
        ExpectPose(Now(), expected);
    }
    EXPECT_EQ(turns, 0);
    // The hands still follow the live controllers, not the recorded ones.
    EXPECT_LT(Distance(HandOn(kLeftHand).Owner().LocalPosition(), Vec3(-0.4F, 1.2F, 0.3F)), 0.05F);

    Step();
    EXPECT_FALSE(*PlayerRecorder::IsPlaying) << "without looping, playback ends with the file";
}

TEST_F(PlayerRecorderTest, RecordsAndPlaysAtOnceWithAStreamEach) {
    const std::vector<Pose> first = Record("first.rec", 30);

    recorder.StartRecording();
    Wander(10, 5);
    recorder.StartPlayback("first.rec");
    std::vector<Pose> played;
    for (int i = 0; i < 20; ++i) {
        Step();
        played.push_back(Now());
    }
    recorder.StopPlayback();
    EXPECT_TRUE(*PlayerRecorder::IsRecording) << "stopping playback leaves the recording running";
    Wander(5, 9);
    recorder.StartPlayback("first.rec");
    Step(3);
    recorder.StopRecording("both.rec");
    EXPECT_TRUE(*PlayerRecorder::IsPlaying) << "stopping the recording leaves playback running";
    Step();
    ExpectPose(Now(), first[3]);

    const std::string both = ReadFile("both.rec");
    ASSERT_EQ(both.size(), (10U + 20 + 5 + 3) * 176);
    // The played poses were recorded as they were shown.
    recorder.StopPlayback();
    recorder.m_loopPlayback = false;
    recorder.StartPlayback("both.rec");
    Step(10);
    for (const Pose& expected : played) {
        Step();
        ExpectPose(Now(), expected);
    }
}

TEST_F(PlayerRecorderTest, WritesTheFileLayoutAndLoopsOverAShortLastRecord) {
    Data held;
    held.m_rightInput.m_hold = true;
    held.m_rightInput.m_joystick = {0.5F, -1};
    held.m_rootRotation = AngleAxis(30, kUp);
    const Data::Bytes bytes = held.ToBytes();
    EXPECT_EQ(bytes[116 + 16], std::byte{1});
    EXPECT_EQ(bytes[56 + 16], std::byte{0});
    float stickX = 0;
    std::memcpy(&stickX, &bytes[116 + 24], 4);
    EXPECT_EQ(stickX, 0.5F);
    float rotationW = 0;
    std::memcpy(&rotationW, &bytes[12 + 12], 4);
    EXPECT_EQ(rotationW, held.m_rootRotation.w);
    // Any nonzero flag reads as held.
    Data::Bytes odd = bytes;
    odd[56 + 4] = std::byte{7};
    EXPECT_TRUE(Data::FromBytes(odd).m_leftInput.m_interact);
    EXPECT_TRUE(Data::FromBytes(odd).m_rightInput.m_hold);

    std::vector<Data> records(3);
    for (int i = 0; i < 3; ++i) records[i].m_rootPosition = {static_cast<float>(i + 1), 0, 0};
    WriteFile("short.rec", records, 100);
    recorder.StartPlayback("short.rec");
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Step();
        xs.push_back(Rig().Owner().Position().x);
    }
    // The 100 bytes left over hold the pose for a frame, and then it starts again.
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 3, 1, 2}));
    EXPECT_EQ(PlayerRecorder::PreviousData->m_rootPosition.x, 1);
    EXPECT_EQ(PlayerRecorder::CurrentData->m_rootPosition.x, 2);
}

TEST_F(PlayerRecorderTest, EmptyFilesPathsAndMissingFiles) {
    WriteFile("empty.rec", {});
    recorder.StartPlayback("empty.rec");
    Step(5);
    EXPECT_TRUE(*PlayerRecorder::IsPlaying) << "looping over nothing plays on";
    recorder.StopPlayback();
    recorder.m_loopPlayback = false;
    recorder.StartPlayback("empty.rec");
    Step();
    EXPECT_FALSE(*PlayerRecorder::IsPlaying);

    const auto files = [this] { return std::distance(std::filesystem::directory_iterator(DataFolder()), {}); };
    const auto before = files();
    recorder.StartRecording();
    Step(5);
    recorder.StopRecording("");
    EXPECT_FALSE(*PlayerRecorder::IsRecording);
    EXPECT_EQ(files(), before) << "an empty path discards the recording";

    EXPECT_THROW(recorder.StartPlayback("missing.rec"), std::runtime_error);
    EXPECT_FALSE(*PlayerRecorder::IsPlaying);
    // A recording that cannot be saved is kept, to be saved elsewhere.
    recorder.StartRecording();
    Step(2);
    EXPECT_THROW(recorder.StopRecording("no/such/folder.rec"), std::runtime_error);
    EXPECT_TRUE(*PlayerRecorder::IsRecording);
    recorder.StopRecording("kept.rec");
    EXPECT_EQ(ReadFile("kept.rec").size(), 2U * 176);

    Destroy(recorder.Owner());
    Step();
    EXPECT_FALSE(PlayerRecorder::Current);
}

}  // namespace
}  // namespace orvex
