/*
 * Wraps common operations on optional screen parts in null checks, so that screens can leave
 * references unset.
 */
#include "ui/screens/screen_helpers.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/text/text_graphic.h"

namespace orvex::Screens {

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Ref<TextGraphic>& label, std::string_view text) {
    if (label) label->SetText(text);
}

void SetTexts(std::span<const Ref<TextGraphic>> labels, std::string_view text) {
    for (const Ref<TextGraphic>& label : labels) SetText(label, text);
}

SoundHandle Play(const Ref<ISound>& sound, Vec3 position) {
    return sound ? sound->Play(AudioManager::Instance(), position) : nullptr;
}

// The handle is emptied before playback stops, so a repeated call does nothing. Play returns null
// for an absent sound, which is accepted here too.
void Stop(SoundHandle& playback) {
    if (const SoundHandle stopped = std::exchange(playback, nullptr)) stopped->StopPlayback();
}

}  // namespace orvex::Screens
