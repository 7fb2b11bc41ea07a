/*
 * Moves an image to a random color on a beat and lets it drift back to the rest color otherwise.
 */
#include "audio/visuals/audio_sync_color.h"

#include "engine/math/random.h"
#include "engine/ui/graphics/image.h"

namespace orvex {
namespace {

float DistanceSquared(Color a, Color b) {
    return Square(a.r - b.r) + Square(a.g - b.g) + Square(a.b - b.b) + Square(a.a - b.a);
}

}  // namespace

DESCRIBE_TYPE(AudioSyncColor) {
    FIELD(beatColors);
    FIELD(restColor);
}

void AudioSyncColor::OnStart() { m_img = GetComponent<Image>(); }

void AudioSyncColor::OnBeat() {
    AudioSyncer::OnBeat();
    StartMove(MoveToColor(RandomColor()));
}

void AudioSyncColor::OnFrame() {
    AudioSyncer::OnFrame();
    // Skipped during a beat, since the move routine sets the color then and the two would pull
    // against each other.
    if (!IsBeat()) m_img->SetColor(Lerp(m_img->GetColor(), restColor, RestStep()));
}

Color AudioSyncColor::RandomColor() const {
    return beatColors.empty() ? kWhite : beatColors[RandomIndex(beatColors.size())];
}

// Blends from the fixed starting color, so progress depends on elapsed time alone. If the image
// already has the target color, the loop ends without a step.
Routine AudioSyncColor::MoveToColor(Color target) {
    const Color start = m_img->GetColor();
    Color color = start;
    for (float elapsed = 0; DistanceSquared(color, target) >= kArrived;) {
        color = Lerp(start, target, BeatProgress(elapsed));
        elapsed += Time::Delta();
        m_img->SetColor(color);
        co_await NextFrame();
    }
}

}  // namespace orvex
