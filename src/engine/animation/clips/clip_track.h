#pragma once

#include <optional>
#include <vector>

#include "engine/animation/clips/animated_property.h"
#include "engine/animation/ease.h"
#include "engine/system/json.h"

namespace engine {

/// The keys of one property, in order of time. Each is authored as [seconds, value] or [seconds, value, ease], where
/// the ease is that of the way to this key. A value without keys round it holds throughout. Flags, texts, enumerators
/// and assets do not blend: they change on their key.
class ClipTrack {
public:
    void FromJson(const Json& json);
    void ToJson(Json& json) const { json = m_authored; }

    float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }
    bool IsNumeric() const { return m_isNumeric; }

    /// `ease` serves the keys that name none.
    Vec4 Sample(float time, Ease ease) const;
    /// The value, as authored, of the last key at or before `time`, or else of the first.
    const Json& HeldValue(float time) const { return m_keys[IndexAt(time)].authored; }

private:
    struct Key {
        float time = 0;
        Json authored;
        AnimatedValue value;
        std::optional<Ease> ease;
    };

    void AddKey(float time, const Json& value, std::optional<Ease> ease);
    std::size_t IndexAt(float time) const;

    std::vector<Key> m_keys = {Key()};
    bool m_isNumeric = true;
    Json m_authored;
};

}  // namespace engine
