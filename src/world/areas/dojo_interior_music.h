#pragma once

#include "world/areas/area_components.h"

namespace orvex {

class AudioFader;

/// Switches two looping tracks by the area entered. The quick-play one runs muted beside the dojo's, so that it is
/// joined in the middle.
class DojoInteriorMusic : public AreaEnterExitCallback {
    DECLARE_TYPE(DojoInteriorMusic, AreaEnterExitCallback);

public:
    void AreaEntered(AreaType area) override;

private:
    void OnDisable() override { StopWaitingForIntro(); }

    void StopWaitingForIntro();
    void PlayInteriorMusic();
    void PlayQuickPlayMusic();
    void StopMusic();

    Ref<AudioFader> m_dojoInteriorMusicFader;
    Ref<AudioFader> m_quickPlayMusicFader;
};

}  // namespace orvex
