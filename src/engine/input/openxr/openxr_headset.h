#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/entity.h"

namespace engine {

class Display;

namespace xr {
class Session;
class System;
}  // namespace xr

/// A real headset, through OpenXR. Once started it stands behind the `Headset`, draws each frame's picture and paces
/// the frames:
///
///     while (const auto seconds = headset->BeginFrame()) runtime.Step(*seconds);
///
/// It must end before its `Display`.
class OpenXrHeadset : public Entity {
public:
    /// Nothing when there is no runtime or no headset; `whyNot` then tells the player what to install or plug in.
    static std::unique_ptr<OpenXrHeadset> Find(std::string& whyNot);
    ~OpenXrHeadset() override;

    /// From then on the display's window mirrors what the player sees.
    [[nodiscard]] bool Start(Display& display, std::string& whyNot);

    /// The seconds that the next frame stands for. Nothing once the runtime has ended the game or lost the headset.
    std::optional<float> BeginFrame();
    /// The runtime refused a call, which is not the same as losing the headset or ending the game.
    bool HasFailed() const { return m_hasFailed; }

private:
    explicit OpenXrHeadset(std::unique_ptr<xr::System> system);

    /// A call that fails means that the headset is lost.
    template <class Function>
    void UnlessLost(Function function);

    std::unique_ptr<xr::System> m_system;
    std::unique_ptr<xr::Session> m_session;
    bool m_isLost = false;
    bool m_hasFailed = false;
};

}  // namespace engine
