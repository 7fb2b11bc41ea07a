#pragma once

#include <vector>

#include "audio/visuals/audio_syncer.h"
#include "engine/math/color.h"

namespace engine {
class Image;
}

namespace orvex {

/// Flashes the `Image` on its object to a random colour on each beat.
class AudioSyncColor : public AudioSyncer {
    DECLARE_TYPE(AudioSyncColor, AudioSyncer);

public:
    void OnBeat() override;

    std::vector<Color> beatColors;  ///< With none it flashes white.
    Color restColor = kClear;

private:
    void OnStart() override;
    void OnFrame() override;
    Color RandomColor() const;
    Routine MoveToColor(Color target);

    Ref<Image> m_img;
};

}  // namespace orvex
