/*
 * Chooses the music for the area just entered: the dojo interior's, quick play's or none. While
 * the intro is still running, the interior's music waits for SceneLoader::OnFinishedIntro.
 * PlayInteriorMusic starts both tracks, and PlayQuickPlayMusic stops the one and unmutes the
 * other.
 */
#include "world/areas/dojo_interior_music.h"

#include "core/components/audio_fader.h"
#include "world/startup/scene_loader.h"

namespace orvex {

DESCRIBE_TYPE(DojoInteriorMusic) {
    FIELD(m_dojoInteriorMusicFader).Required();
    FIELD(m_quickPlayMusicFader).Required();
}

void DojoInteriorMusic::AreaEntered(AreaType area) {
    if (area == AreaType::QuickPlay) return PlayQuickPlayMusic();
    if (area != AreaType::DojoInterior) return StopMusic();
    if (!SceneLoader::Instance || SceneLoader::Instance->FinishedIntro) return PlayInteriorMusic();
    // Entering the interior twice during the intro would otherwise subscribe twice.
    StopWaitingForIntro();
    SceneLoader::OnFinishedIntro->Subscribe(this, &Self::PlayInteriorMusic);
}

void DojoInteriorMusic::StopWaitingForIntro() {
    SceneLoader::OnFinishedIntro->Unsubscribe(this, &Self::PlayInteriorMusic);
}

void DojoInteriorMusic::PlayInteriorMusic() {
    StopWaitingForIntro();
    m_dojoInteriorMusicFader->Play(true);
    m_quickPlayMusicFader->Play(false);
    m_quickPlayMusicFader->Mute(true);
}

void DojoInteriorMusic::PlayQuickPlayMusic() {
    m_dojoInteriorMusicFader->Stop();
    // Coming from the interior the track is already running and must not restart; from elsewhere
    // it has to be started here.
    if (!m_quickPlayMusicFader->IsPlaying()) m_quickPlayMusicFader->Play(true);
    m_quickPlayMusicFader->Mute(false);
}

void DojoInteriorMusic::StopMusic() {
    m_dojoInteriorMusicFader->Stop();
    m_quickPlayMusicFader->Stop();
}

}  // namespace orvex
