/*
 * Turns authored JSON into keys in order of time and samples between them. Looking up a key needs
 * at least one to exist, which both the default key and `FromJson` provide.
 */
#include "engine/animation/clips/clip_track.h"

#include <algorithm>

#include "engine/content/record_json.h"

namespace engine {

void ClipTrack::FromJson(const Json& json) {
    // Builds a separate track, so a fault in any key leaves this one unchanged.
    ClipTrack track;
    // Drops the default key, which would otherwise stay in front of the authored ones.
    track.m_keys.clear();
    track.m_authored = json;
    // The first item decides: [1, 0, 0] is one value held throughout, [[0, 1], [2, 5]] is two
    // keys.
    if (!json[0].IsArray()) {
        track.AddKey(0, json, std::nullopt);
    } else {
        for (const Json& key : json.Items()) {
            if (key.Size() < 2 || key.Size() > 3 || !key[0].IsNumber()) {
                throw ContentFault("a key is [seconds, value] or [seconds, value, ease]");
            }
            track.AddKey(key[0].AsFloat(), key[1],
                         key.Size() == 3 ? std::optional(ReadJson<Ease>(key[2])) : std::nullopt);
        }
    }
    *this = std::move(track);
}

void ClipTrack::AddKey(float time, const Json& value, std::optional<Ease> ease) {
    // Equal times are allowed and make a jump, because `IndexAt` picks the later key. A first key
    // before 0 is refused.
    if (time < EndTime()) throw ContentFault("the keys are not in order of time");
    Key& key = m_keys.emplace_back(Key{.time = time, .authored = value, .ease = ease});
    // One value that does not fit makes the whole track non-numeric.
    m_isNumeric = m_isNumeric && AnimatedValue::Fits(value);
    if (m_isNumeric) key.value.FromJson(value);
}

std::size_t ClipTrack::IndexAt(float time) const {
    // The search skips the first key, so a time before it still gives index 0. With keys at 0, 0.4
    // and 1, a time of 0.5 gives index 1.
    return std::ranges::upper_bound(m_keys.begin() + 1, m_keys.end(), time, {}, &Key::time) - m_keys.begin() - 1;
}

Vec4 ClipTrack::Sample(float time, Ease ease) const {
    const std::size_t index = IndexAt(time);
    const Key& from = m_keys[index];
    if (index + 1 == m_keys.size() || from.authored.IsBool()) return from.value.channels;

    const Key& to = m_keys[index + 1];
    const float eased = EvaluateEase(to.ease.value_or(ease), InverseLerp(from.time, to.time, time));
    // Unclamped, so that an ease may overshoot the key's value.
    return LerpUnclamped(from.value.channels, to.value.channels, eased);
}

}  // namespace engine
