#pragma once

#include <array>
#include <vector>

#include "engine/input/openxr/xr_system.h"
#include "engine/render/texture_surface.h"

namespace engine {
class Display;
}

namespace engine::xr {

inline constexpr XrViewConfigurationType kStereo = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;

/// The two eyes: where they are, and the images that the runtime shows them.
class Eyes {
public:
    Eyes(const System& system, XrSession session);
    ~Eyes();

    bool SupportsFoveation() const;
    /// These take effect with the next picture.
    void SetScale(float scale);
    void SetFoveation(FoveationLevel level);

    /// False while the runtime does not know where they are.
    bool Locate(XrSpace base, XrTime time);
    /// What either eye sees.
    FieldOfView CombinedFieldOfView() const;
    /// Draws the player's camera, which stands for `head`, for each eye. The window gets the left eye's picture.
    std::span<const XrCompositionLayerProjectionView> Draw(engine::Display& display, const TrackedPose& head);

private:
    struct Eye {
        Handle<XrSwapchain, xrDestroySwapchain> swapchain;
        std::vector<XrSwapchainImageOpenGLKHR> images;
        glm::ivec2 size{0};
    };

    void CreateSwapchain(Eye& eye, const XrViewConfigurationView& limits) const;
    void ApplyFoveation() const;

    const System& m_system;
    XrSession m_session;
    std::vector<XrViewConfigurationView> m_limits;
    std::int64_t m_format = 0;
    std::array<Eye, 2> m_eyes;
    std::array<XrView, 2> m_views{{{XR_TYPE_VIEW}, {XR_TYPE_VIEW}}};
    std::array<XrCompositionLayerProjectionView, 2> m_drawn{};
    TextureSurface m_surface;
    float m_scale = 1;
    FoveationLevel m_foveation = FoveationLevel::Off;
    bool m_needsSwapchains = true;
    bool m_needsFoveation = false;
};

}  // namespace engine::xr
