#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class MusicPlayer;

/// Changes the music when its object starts and when it is destroyed.
class MusicPlayerController : public Component {
    DECLARE_TYPE(MusicPlayerController, Component);

public:
    enum class MusicPlayerChange { None, StopPlayback, PlayNextTrack, PlayPreviousTrack };

private:
    void OnStart() override;
    void OnDestroy() override { HandleChange(m_changeOnDestroy); }
    void HandleChange(MusicPlayerChange change);

    MusicPlayerChange m_changeOnStart = MusicPlayerChange::None;
    MusicPlayerChange m_changeOnDestroy = MusicPlayerChange::None;
    float m_fadeOutTime = 0;

    Ref<MusicPlayer> m_player;
};

/// Lets event lists pause the music, from scenes that cannot refer to the player.
class MusicHelper : public Component {
    DECLARE_TYPE(MusicHelper, Component);

public:
    void SetPauseMusicState(bool isPaused);
};

}  // namespace orvex
