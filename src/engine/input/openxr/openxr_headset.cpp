/*
 * Runs an OpenXR session behind the game's `Headset` and lets it pace the frames. `BeginFrame`
 * opens a frame and gives its length, the game then steps, and a system in the picture stage ends
 * the frame. These calls go through `UnlessLost`, so the first refusal ends the game's loop
 * instead of escaping as an exception. `Start` must have succeeded before `BeginFrame`, since it
 * creates the session.
 */
#include "engine/input/openxr/openxr_headset.h"

#include "engine/input/headset.h"
#include "engine/input/openxr/xr_session.h"
#include "engine/render/window/display.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"

namespace engine {
namespace {

/// The session has read the devices by the time that a frame polls them.
class Backend : public HeadsetBackend {
public:
    explicit Backend(xr::Session& session) : m_session(session) {}

private:
    void Poll(float) override {}
    const HeadsetState& State() const override { return m_session.State(); }
    void Vibrate(ControllerSide side, ControllerVibration vibration) override { m_session.Vibrate(side, vibration); }
    void Apply(const HeadsetHints& hints) override { m_session.Apply(hints); }

    xr::Session& m_session;
};

}  // namespace

OpenXrHeadset::OpenXrHeadset(std::unique_ptr<xr::System> system) : m_system(std::move(system)) {}

std::unique_ptr<OpenXrHeadset> OpenXrHeadset::Find(std::string& whyNot) {
    try {
        return std::unique_ptr<OpenXrHeadset>(new OpenXrHeadset(std::make_unique<xr::System>()));
    } catch (const xr::Failure& failure) {
        whyNot = failure.what();
        return nullptr;
    }
}

template <class Function>
void OpenXrHeadset::UnlessLost(Function function) {
    try {
        // A loss is final: later calls are skipped, and `BeginFrame` then has no seconds to give.
        if (!m_isLost) function();
    } catch (const xr::Failure& failure) {
        m_isLost = true;
        m_hasFailed = !failure.IsLoss();
        WriteLog(m_hasFailed ? LogLevel::Error : LogLevel::Warning,
                 fmt::format("The headset is lost: {}", failure.what()));
    }
}

OpenXrHeadset::~OpenXrHeadset() {
    if (!m_session) return;
    UnlessLost([&] { m_session->Leave(); });
    // The back end holds a plain reference to the session, so it has to go before the members are
    // destroyed.
    Headset::Get().SetBackend(nullptr);
}

bool OpenXrHeadset::Start(Display& display, std::string& whyNot) {
    try {
        m_session = std::make_unique<xr::Session>(*m_system, display);
    } catch (const xr::Failure& failure) {
        whyNot = failure.what();
        return false;
    }
    // A failed start has returned by now, so it leaves the previous back end in place.
    display.BecomeMirror();
    Headset::Get().Use<Backend>(*m_session);
    // The runtime keeps this system, so it holds a `Ref` that it can test instead of a bare
    // `this`.
    Runtime::AddSystem(Stage::Picture, [self = Ref<OpenXrHeadset>(*this)] {
        if (self) self->UnlessLost([&] { self->m_session->EndFrame(); });
    });
    return true;
}

std::optional<float> OpenXrHeadset::BeginFrame() {
    std::optional<float> seconds;
    UnlessLost([&] { seconds = m_session->BeginFrame(); });
    return m_session->IsOver() ? std::nullopt : seconds;
}

}  // namespace engine
