#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "player/input/input_playback.h"

namespace orvex {

class ControllerInputBase;
class Player;

/// Records the local player's motion and controller input frame by frame, saves it to a file, and plays such a file
/// back by driving the rig's root and head. Recording and playback are independent: with both on, the played pose is
/// recorded. Meant for developer controls; nothing in normal play uses it.
///
/// A file is a plain run of 176-byte records, little-endian, with no header.
class PlayerRecorder : public Component {
    DECLARE_TYPE(PlayerRecorder, Component);

public:
    /// One controller in one frame.
    struct InputData {
        static InputData Create(const ControllerInputBase& controller);

        bool m_interactUI = false;
        bool m_interact = false;
        bool m_pause = false;
        bool m_settings = false;
        bool m_hold = false;
        bool m_thumbstick = false;
        Vec2 m_joystick{0};
        Vec3 m_localPosition{0};
        Quat m_localRotation;
    };

    /// One frame: the rig's root in the world, the head camera local to the rig, and both controllers.
    struct Data {
        static constexpr int kSize = 176;
        using Bytes = std::array<std::byte, kSize>;

        static Data Create(const Player& player);

        Bytes ToBytes() const;
        static Data FromBytes(const Bytes& bytes);

        Vec3 m_rootPosition{0};
        Quat m_rootRotation;
        Vec3 m_headLocalPosition{0};
        Quat m_headLocalRotation;
        InputData m_leftInput;
        InputData m_rightInput;
    };

    static inline PerRun<Ref<PlayerRecorder>> Current;
    static inline PerRun<bool> IsRecording{false};
    /// The rig's movement controllers read this one, under its own name.
    static inline PerRun<bool>& IsPlaying = InputPlayback::IsPlaying;
    /// The records applied in the previous frame and in this one, during playback.
    static inline PerRun<Data> PreviousData;
    static inline PerRun<Data> CurrentData;

    void StartRecording();
    /// Writes the recording to `saveToFile` (relative to the data folder), replacing any file there; an empty path
    /// discards it. A file that cannot be written throws, and the recording goes on so that it can be saved elsewhere.
    void StopRecording(const std::string& saveToFile);

    /// Reads the whole file, relative to the data folder. A missing file throws, and nothing starts.
    void StartPlayback(const std::string& path);
    void StopPlayback();

    bool m_loopPlayback = true;  ///< Starts again at the first record when the file ends.

private:
    /// An in-memory byte stream, read from its position.
    struct Stream {
        Stream() {}
        std::vector<std::byte> bytes;
        size_t position = 0;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void PlayNextRecord();

    // Each switch has its own, so that stopping one leaves the other running.
    std::optional<Stream> m_recordingStream;
    std::optional<Stream> m_playbackStream;
    int m_dataSize = 0;  ///< Of one record in the file.
};

}  // namespace orvex
