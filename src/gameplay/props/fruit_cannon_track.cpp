/*
 * Starts a cannon's volley from a sequence: each behaviour that a clip creates hands that clip to
 * the bound cannon once, on the first frame that has one.
 */
#include "gameplay/props/fruit_cannon_track.h"

namespace orvex {
namespace {

class FruitCannonClipBehaviour : public ClipBehaviour {
public:
    explicit FruitCannonClipBehaviour(FruitCannonClip& clip) : m_clip(clip) {}

    void OnFrame(const ClipFrame& frame) override {
        const Ref<FruitCannon> cannon = m_hasAppliedClip ? nullptr : frame.Bound<FruitCannon>();
        // Without a cannon the flag stays unset, so later frames try again.
        if (!cannon) return;
        m_hasAppliedClip = true;
        cannon->ApplyShootProperties(*m_clip);
    }

private:
    Ref<FruitCannonClip> m_clip;
    bool m_hasAppliedClip = false;
};

}  // namespace

DESCRIBE_TYPE(FruitCannonTrack) {}

DESCRIBE_TYPE(FruitCannonClip) { FIELD(m_shots); }

std::unique_ptr<ClipBehaviour> FruitCannonClip::CreateBehaviour() {
    return std::make_unique<FruitCannonClipBehaviour>(*this);
}

}  // namespace orvex
