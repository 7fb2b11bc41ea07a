/*
 * Turns the player's pose and controller input into fixed-size binary records and back. While
 * recording, the late frame step appends one record to a stream in memory, which reaches the disk
 * only when recording stops with a path. Playback loads a whole file first; then the frame step
 * decodes one record at a time into the shared current data and poses the rig from it, leaving the
 * decoded input there for readers. The writing and reading helpers must keep the same field order,
 * since nothing in a record marks its fields.
 */
#include "devtools/recorder/player_recorder.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/render/components/camera.h"
#include "engine/render/components/renderer.h"
#include "engine/scene/runtime.h"
#include "player/input/controller_input_base.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

/// After the movement controllers and the head's tracking, so that what the frame shows is the played pose.
constexpr int kAfterMovement = 100;

std::filesystem::path InDataFolder(const std::string& path) { return Runtime::DataFolder() / path; }

/// Writes little-endian words and reads them back, in order.
class Cursor {
public:
    // The buffer is borrowed and its end is not known here, so it must outlive the cursor and hold
    // every word that is written or read.
    explicit Cursor(std::byte* bytes) : m_bytes(bytes) {}

    void Write(std::uint32_t word) {
        // The lowest byte goes first on any host: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) *m_bytes++ = static_cast<std::byte>(word >> (8 * i));
    }
    // A flag fills a whole word, so each button costs four bytes in the file.
    void Write(bool flag) { Write(std::uint32_t{flag ? 1U : 0U}); }
    void Write(float value) { Write(std::bit_cast<std::uint32_t>(value)); }
    void Write(Vec2 v) { Write(v.x), Write(v.y); }
    void Write(Vec3 v) { Write(v.x), Write(v.y), Write(v.z); }
    void Write(Quat q) { Write(q.x), Write(q.y), Write(q.z), Write(q.w); }

    std::uint32_t Word() {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) word |= std::to_integer<std::uint32_t>(*m_bytes++) << (8 * i);
        return word;
    }
    bool Flag() { return Word() != 0; }
    float Float() { return std::bit_cast<float>(Word()); }
    Vec2 Vector2() { return {Float(), Float()}; }
    // Braces fix the evaluation order from left to right, so x is read before y and z; as
    // arguments in parentheses the reads could happen in any order.
    Vec3 Vector3() { return {Float(), Float(), Float()}; }
    Quat Rotation() {
        // The file holds x, y, z, w but the constructor takes w first, so the parts are read into
        // names before they are reordered.
        const float x = Float(), y = Float(), z = Float(), w = Float();
        return {w, x, y, z};
    }

private:
    std::byte* m_bytes;
};

void Write(Cursor& cursor, const PlayerRecorder::InputData& input) {
    // The order of this list is part of the file format and must match the one in ReadInput.
    for (const bool held :
         {input.m_interactUI, input.m_interact, input.m_pause, input.m_settings, input.m_hold, input.m_thumbstick}) {
        cursor.Write(held);
    }
    cursor.Write(input.m_joystick);
    cursor.Write(input.m_localPosition);
    cursor.Write(input.m_localRotation);
}

PlayerRecorder::InputData ReadInput(Cursor& cursor) {
    PlayerRecorder::InputData input;
    for (bool* held : {&input.m_interactUI, &input.m_interact, &input.m_pause, &input.m_settings, &input.m_hold,
                       &input.m_thumbstick}) {
        *held = cursor.Flag();
    }
    input.m_joystick = cursor.Vector2();
    input.m_localPosition = cursor.Vector3();
    input.m_localRotation = cursor.Rotation();
    return input;
}

}  // namespace

DESCRIBE_TYPE(PlayerRecorder) {
    FIELD(m_loopPlayback);
    OPERATION(StartRecording);
    OPERATION(StopRecording);
    OPERATION(StartPlayback);
    OPERATION(StopPlayback);
    type.SetOrder(kAfterMovement);
}

PlayerRecorder::InputData PlayerRecorder::InputData::Create(const ControllerInputBase& controller) {
    using Button = ControllerInputBase::Button;
    return {
        .m_interactUI = controller.GetButton(Button::InteractUI),
        .m_interact = controller.GetButton(Button::Interact),
        .m_pause = controller.GetButton(Button::Pause),
        .m_settings = controller.GetButton(Button::Settings),
        .m_hold = controller.GetButton(Button::Hold),
        .m_thumbstick = controller.GetButton(Button::Thumbstick),
        .m_joystick = controller.GetJoystick(),
        .m_localPosition = controller.GetPosition(),
        .m_localRotation = controller.GetRotation(),
    };
}

// The player must already have its camera and both hand inputs, as all three are dereferenced
// here.
PlayerRecorder::Data PlayerRecorder::Data::Create(const Player& player) {
    const Object& root = player.Owner();
    const Object& head = player.Camera()->Owner();
    return {
        .m_rootPosition = root.Position(),
        .m_rootRotation = root.Rotation(),
        .m_headLocalPosition = head.LocalPosition(),
        .m_headLocalRotation = head.LocalRotation(),
        .m_leftInput = InputData::Create(*player.LeftHandInput()),
        .m_rightInput = InputData::Create(*player.RightHandInput()),
    };
}

// Each pose takes 12 + 16 = 28 bytes, and each controller 6 * 4 + 8 + 12 + 16 = 60, so a record is
// 2 * 28 + 2 * 60 = 176 bytes. A new field has to change kSize, this method and FromBytes
// together, and files recorded before it no longer line up.
PlayerRecorder::Data::Bytes PlayerRecorder::Data::ToBytes() const {
    Bytes bytes{};
    Cursor cursor(bytes.data());
    cursor.Write(m_rootPosition);
    cursor.Write(m_rootRotation);
    cursor.Write(m_headLocalPosition);
    cursor.Write(m_headLocalRotation);
    orvex::Write(cursor, m_leftInput);
    orvex::Write(cursor, m_rightInput);
    return bytes;
}

PlayerRecorder::Data PlayerRecorder::Data::FromBytes(const Bytes& bytes) {
    // The cursor needs writable bytes even for reading, hence a copy of the const record.
    Bytes copy = bytes;
    Cursor cursor(copy.data());
    Data data;
    data.m_rootPosition = cursor.Vector3();
    data.m_rootRotation = cursor.Rotation();
    data.m_headLocalPosition = cursor.Vector3();
    data.m_headLocalRotation = cursor.Rotation();
    data.m_leftInput = ReadInput(cursor);
    data.m_rightInput = ReadInput(cursor);
    return data;
}

void PlayerRecorder::OnCreate() {
    Current = Ref<PlayerRecorder>(this);
    m_dataSize = static_cast<int>(Data{}.ToBytes().size());
}

void PlayerRecorder::OnDestroy() {
    *IsPlaying = false;
    *IsRecording = false;
    // If another recorder has since made itself current, its reference is left alone.
    if (Current.Get() == this) Current = Ref<PlayerRecorder>();
}

void PlayerRecorder::StartRecording() {
    // Starting again while recording drops what was gathered so far and begins with an empty
    // stream.
    m_recordingStream.emplace();
    *IsRecording = true;
}

void PlayerRecorder::StopRecording(const std::string& saveToFile) {
    if (!saveToFile.empty() && m_recordingStream) {
        const std::filesystem::path path = InDataFolder(saveToFile);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const auto& bytes = m_recordingStream->bytes;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a write that fails only at this point still shows
        // in the check below.
        file.close();
        if (!file) throw std::runtime_error("Cannot write the recording to " + path.string());
    }
    m_recordingStream.reset();
    *IsRecording = false;
}

void PlayerRecorder::StartPlayback(const std::string& path) {
    const std::filesystem::path file = InDataFolder(path);
    std::ifstream input(file, std::ios::binary);
    if (!input) throw std::runtime_error("Cannot read the recording " + file.string());
    // The file is read into a local stream, so an exception up to here leaves a running playback
    // as it was.
    Stream stream;
    for (std::istreambuf_iterator<char> it(input), end; it != end; ++it) stream.bytes.push_back(std::byte(*it));
    if (input.bad()) throw std::runtime_error("Cannot read the recording " + file.string());

    Data previous;
    if (const Ref<Player>& player = Player::Instance) {
        previous.m_leftInput = InputData::Create(*player->LeftHandInput());
        previous.m_rightInput = InputData::Create(*player->RightHandInput());
    }
    *PreviousData = previous;
    // The new stream's position is 0, so a playback already under way is replaced from its first
    // record.
    m_playbackStream = std::move(stream);
    *IsPlaying = true;
}

void PlayerRecorder::StopPlayback() {
    m_playbackStream.reset();
    *IsPlaying = false;
}

void PlayerRecorder::OnFrame() {
    if (*IsPlaying && m_playbackStream) PlayNextRecord();
}

void PlayerRecorder::PlayNextRecord() {
    *PreviousData = *CurrentData;
    Stream& stream = *m_playbackStream;
    // Only whole records are played: in a 400-byte file those at 0 and 176 are, and the 48 bytes
    // left at 352 count as the end. The position advances only after this check, so it never
    // passes the size and the unsigned subtraction cannot wrap.
    if (stream.bytes.size() - stream.position < static_cast<size_t>(m_dataSize)) {
        if (m_loopPlayback) {
            // Rewinding uses up this frame: with two records, frames one and two play them, frame
            // three only rewinds and frame four plays the first again. The rig is not posed in
            // between.
            stream.position = 0;
        } else {
            // This destroys the stream that the local reference names, so nothing may touch it
            // before the return.
            StopPlayback();
        }
        return;
    }
    Data::Bytes record;
    std::copy_n(stream.bytes.begin() + static_cast<std::ptrdiff_t>(stream.position), m_dataSize, record.begin());
    stream.position += static_cast<size_t>(m_dataSize);
    *CurrentData = Data::FromBytes(record);

    const Ref<Player>& player = Player::Instance;
    // Without a player the record is still consumed and published as current data; only the posing
    // is skipped.
    if (!player) return;
    player->Owner().SetPose(CurrentData->m_rootPosition, CurrentData->m_rootRotation);
    player->Camera()->Owner().SetLocalPose(CurrentData->m_headLocalPosition, CurrentData->m_headLocalRotation);
}

void PlayerRecorder::OnLateFrame() {
    // After all movement of the frame, played or live.
    if (!*IsRecording || !m_recordingStream || !Player::Instance) return;
    const Data::Bytes record = Data::Create(*Player::Instance).ToBytes();
    // Memory grows by 176 bytes for each recorded frame until recording stops, about 16 kB a
    // second at 90 frames a second.
    m_recordingStream->bytes.insert(m_recordingStream->bytes.end(), record.begin(), record.end());
}

}  // namespace orvex
