#include "engine/render/render_settings.h"
#include "platform/provider_base.h"

namespace orvex {

/// Sets how far away details are still drawn, for the headset in use.
class LodBias : public Component {
    DECLARE_TYPE(LodBias, Component);

private:
    void OnStart() override { StartRoutine(SetBias()); }

    static Routine SetBias() {
        const auto& platform = Platform::ProviderBase::Instance;
        while (!platform) co_await NextFrame();
        RenderSettings::Get().lodBias = platform->GenericHeadsetModel == HeadsetModels::Quest ? 2.15F : 2;
    }
};

DESCRIBE_TYPE(LodBias) {}

}  // namespace orvex
