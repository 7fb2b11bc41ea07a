#pragma once

#include <unordered_map>
#include <vector>

#include "engine/animation/clips/animated_property.h"

namespace engine {

class AnimationClip;
class ClipTrack;

/// Blends clips into the properties of one tree. A pose is built as `Add`s and an `EndLayer` for each layer, lowest
/// first, and then one `Write`. Nothing allocates once its clips are bound.
class PoseMixer {
public:
    /// What a property shows where no clip keys it.
    enum class Unkeyed {
        Rest,  ///< The value that it had when it was bound.
        Hold,  ///< Whatever it has.
    };

    explicit PoseMixer(Unkeyed unkeyed) : m_unkeyed(unkeyed) {}

    /// Finds the clip's properties under `root`, unless that is done. Those that are missing are skipped.
    void Bind(Object& root, const AnimationClip& clip);

    /// Forgets every binding. Properties that still show a clip's value go back to rest first.
    void Unbind();

    /// `time` lies within the clip, which is bound. The weights of a layer add up to at most 1.
    void Add(const AnimationClip& clip, float time, float weight);
    void EndLayer(float weight);
    void Write();

private:
    struct Slot {
        PropertyPath path;  ///< Its channels are all that any bound track keys.
        AnimatedProperty property;
        Vec4 rest;
        Vec4 value;
        Vec4 layerValue;
        Vec4 layerWeight;
        Vec4 written;
        const Json* layerKey = nullptr;  ///< The three keys are for a property that is not numeric.
        const Json* key = nullptr;
        const Json* assignedKey = nullptr;
        bool isKeyed = false;
        bool wasKeyed = false;

        float Blend(float from, float to, float t) const;
    };

    struct BoundTrack {
        const ClipTrack* track;
        std::size_t slot;
        unsigned channels;
    };

    void EndLayer(Slot& slot, float weight) const;

    Unkeyed m_unkeyed;
    std::vector<Slot> m_slots;
    std::unordered_map<EntityId, std::vector<BoundTrack>> m_clips;
};

}  // namespace engine
