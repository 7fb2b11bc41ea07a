#pragma once

#include <span>
#include <string_view>

#include "audio/sounds/sound_playback_context.h"
#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {
class ISound;
}

/// What all screens do to their parts. Each skips a part that is absent.
namespace orvex::Screens {

void SetActive(const Ref<Object>& object, bool active);
void SetText(const Ref<TextGraphic>& label, std::string_view text);
void SetTexts(std::span<const Ref<TextGraphic>> labels, std::string_view text);

/// Through the scene's shared sources.
SoundHandle Play(const Ref<ISound>& sound, Vec3 position);
/// Empties the handle.
void Stop(SoundHandle& playback);

}  // namespace orvex::Screens
