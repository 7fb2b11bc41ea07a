/*
 * Stands in front of a replaceable back end and tracks whether it is recording, so that reads and
 * closes reach it only after a successful open.
 */
#include "engine/audio/capture/microphone.h"

#include "engine/audio/capture/sdl_microphone.h"
#include "engine/scene/per_run.h"
#include "engine/system/log.h"

namespace engine {
namespace {

PerRun<Microphone> s_microphone;

}  // namespace

Microphone::Microphone() : m_backend(std::make_unique<SdlMicrophone>()) {}

Microphone& Microphone::Get() { return *s_microphone; }

void Microphone::SetBackend(std::unique_ptr<MicrophoneBackend> backend) {
    // The old back end must be closed before the assignment destroys it. The new one records only
    // after another Start().
    Stop();
    m_backend = std::move(backend);
}

bool Microphone::Start() {
    if (m_isRecording) return true;
    // This reason stands when no device is present, since Open() is then not called.
    std::string error = "none was found";
    if (m_backend->IsPresent() && m_backend->Open(error)) {
        m_isRecording = true;
        return true;
    }
    ReportMissing(error);
    return false;
}

void Microphone::ReportMissing(std::string_view reason) {
    if (std::exchange(m_hasReportedAbsence, true)) return;
    LogWarning("There is no microphone to record from ({}), so the others in a session will not hear you.", reason);
}

void Microphone::Stop() {
    // Clearing the flag in the same step keeps a repeated Stop() from closing twice.
    if (std::exchange(m_isRecording, false)) m_backend->Close();
}

void Microphone::Read(std::vector<float>& samples) {
    if (m_isRecording) m_backend->Read(samples);
}

}  // namespace engine
