#include "engine/animation/clips/pose_mixer.h"

#include <algorithm>
#include <utility>

#include "engine/animation/clips/animation_clip.h"

namespace engine {

float PoseMixer::Slot::Blend(float from, float to, float t) const {
    if (t >= 1) return to;
    return property.IsRotation() ? LerpAngle(from, to, t) : LerpUnclamped(from, to, t);
}

void PoseMixer::Bind(Object& root, const AnimationClip& clip) {
    const auto [entry, isNew] = m_clips.try_emplace(clip.Id());
    if (!isNew) return;

    for (const auto& [name, track] : clip.Tracks()) {
        const PropertyPath path(name);
        const AnimatedProperty property(root, path);
        if (!property || (property.IsNumeric() && !track.IsNumeric())) continue;

        auto slot = std::ranges::find_if(m_slots, [&](const Slot& each) { return each.path.NamesSameProperty(path); });
        if (slot == m_slots.end())
            slot = m_slots.insert(slot, {.path = path, .property = property, .rest = property.Read()});
        slot->path.channels |= path.channels;
        entry->second.push_back({&track, static_cast<std::size_t>(slot - m_slots.begin()), path.channels});
    }
}

void PoseMixer::Unbind() {
    m_clips.clear();
    for (const Slot& slot : std::exchange(m_slots, {})) {
        if (slot.wasKeyed && slot.property.Read() == slot.written) slot.property.Write(slot.rest, slot.path.channels);
    }
}

void PoseMixer::Add(const AnimationClip& clip, float time, float weight) {
    if (weight <= 0) return;
    for (const BoundTrack& bound : m_clips.at(clip.Id())) {
        Slot& slot = m_slots[bound.slot];
        if (!slot.property.IsNumeric()) {
            if (weight >= 0.5f) slot.layerKey = &bound.track->HeldValue(time);
            continue;
        }
        const Vec4 sample = bound.track->Sample(time, clip.DefaultEase());
        for (int channel = 0; channel < 4; ++channel) {
            if (!(bound.channels >> channel & 1)) continue;
            slot.layerWeight[channel] += weight;
            slot.layerValue[channel] =
                slot.Blend(slot.layerValue[channel], sample[channel], weight / slot.layerWeight[channel]);
        }
    }
}

void PoseMixer::EndLayer(float weight) {
    for (Slot& slot : m_slots) {
        if (weight > 0) EndLayer(slot, weight);
        slot.layerWeight = Vec4(0);
        slot.layerKey = nullptr;
    }
}

void PoseMixer::EndLayer(Slot& slot, float weight) const {
    if (slot.layerKey && weight >= 0.5f) slot.key = slot.layerKey;
    if (slot.layerWeight == Vec4(0)) return;
    if (!std::exchange(slot.isKeyed, true)) slot.value = m_unkeyed == Unkeyed::Hold ? slot.property.Read() : slot.rest;
    for (int channel = 0; channel < 4; ++channel) {
        slot.value[channel] =
            slot.Blend(slot.value[channel], slot.layerValue[channel], slot.layerWeight[channel] * weight);
    }
}

void PoseMixer::Write() {
    // A write can run hooks that bind or unbind, so no slot is held across one.
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        Slot& slot = m_slots[index];
        if (!slot.property.IsNumeric()) {
            const Json* key = std::exchange(slot.key, nullptr);
            if (std::exchange(slot.assignedKey, key) != key && key) slot.property.Assign(*key);
            continue;
        }
        const bool isKeyed = std::exchange(slot.isKeyed, false);
        const bool wasKeyed = std::exchange(slot.wasKeyed, isKeyed);
        if (!isKeyed && (!wasKeyed || m_unkeyed == Unkeyed::Hold)) continue;
        slot.property.Write(isKeyed ? slot.value : slot.rest, slot.path.channels);
        if (index < m_slots.size()) m_slots[index].written = m_slots[index].property.Read();
    }
}

}  // namespace engine
