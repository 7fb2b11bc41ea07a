#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The ears. Of several, the one enabled last listens; with none, sound is heard from where the last one was.
class AudioListener : public Component {
    DECLARE_TYPE(AudioListener, Component);

public:
    /// May be empty.
    static Ref<AudioListener> Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
