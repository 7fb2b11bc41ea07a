#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

inline constexpr int kCaptureRate = 48000;  ///< What every back end records at: mono, in frames a second.

/// What stands behind the `Microphone`: a sound card, or a voice that code speaks into.
class MicrophoneBackend {
public:
    virtual ~MicrophoneBackend() = default;

    virtual std::string Name() const = 0;
    /// Whether there is something to record from. Cheap enough to ask often.
    virtual bool IsPresent() const = 0;
    /// Starts recording. False, with `error` saying why, when it cannot.
    virtual bool Open(std::string& error) = 0;
    virtual void Close() = 0;
    /// Appends to `samples` what was recorded since the last call, in [-1, 1].
    virtual void Read(std::vector<float>& samples) = 0;
};

/// The one microphone that the game records from, whatever stands behind it: the sound card by default, or what a
/// test or the scripted player puts there (`Microphone::Get().Use<SyntheticMicrophone>()`).
class Microphone {
public:
    Microphone();
    ~Microphone() { Stop(); }
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    static Microphone& Get();

    /// Puts a new back end behind the microphone, which stops recording. The reference holds until the next one or the
    /// end of the run.
    template <class Backend, class... Args>
    Backend& Use(Args&&... args) {
        auto backend = std::make_unique<Backend>(std::forward<Args>(args)...);
        Backend& result = *backend;
        SetBackend(std::move(backend));
        return result;
    }
    void SetBackend(std::unique_ptr<MicrophoneBackend> backend);
    MicrophoneBackend& Backend() const { return *m_backend; }

    bool IsPresent() const { return m_backend->IsPresent(); }
    /// Starts recording; harmless while it records. Without a microphone it says so, once in a run, and is false.
    bool Start();
    void Stop();
    bool IsRecording() const { return m_isRecording; }
    /// Appends what was recorded since the last call; nothing while it does not record.
    void Read(std::vector<float>& samples);
    /// Says that there is no microphone, and why, unless that has been said in this run.
    void ReportMissing(std::string_view reason);

private:
    std::unique_ptr<MicrophoneBackend> m_backend;
    bool m_isRecording = false;
    bool m_hasReportedAbsence = false;
};

}  // namespace engine
