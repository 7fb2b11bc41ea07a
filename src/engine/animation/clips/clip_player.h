#pragma once

#include <list>
#include <string_view>
#include <vector>

#include "engine/animation/clips/animation_clip.h"
#include "engine/animation/clips/pose_mixer.h"
#include "engine/scene/staged_component.h"

namespace engine {

/// Plays one clip at a time on its object's tree, or fades from one to the next. What no playing clip keys is left as
/// it is. Disabled, it holds still and goes on when enabled again; deactivating its object stops it.
class ClipPlayer : public StagedComponent {
    DECLARE_TYPE(ClipPlayer, StagedComponent);

public:
    /// One clip's playhead. Its time goes back to 0 when it stops; its speed stays.
    struct State {
        Ref<AnimationClip> clip;
        double time = 0;
        float speed = 1;  ///< To play backwards, make it negative and set the normalised time to 1.
        float weight = 0;
        bool isPlaying = false;
        bool hasStepped = false;

        float NormalizedTime() const;
        void SetNormalizedTime(float fraction);
    };

    /// The one that `Play()` plays.
    Ref<AnimationClip> Clip() const { return m_clip; }
    void SetClip(Ref<AnimationClip> clip) { m_clip = clip; }

    /// Makes it known by its name. Playing a clip adds it too.
    void AddClip(AnimationClip& clip) { StateOf(clip); }
    int ClipCount();
    State& StateOf(AnimationClip& clip);
    /// Null for a name that no known clip has.
    State* FindState(std::string_view name);

    // Playing stops the other clips and empties the queue. A clip that is already playing is not rewound.
    bool Play();
    bool Play(std::string_view name);
    void Play(AnimationClip& clip) { CrossFade(clip, 0); }
    void CrossFade(AnimationClip& clip, float seconds);
    /// Plays it once everything before it has finished.
    void Queue(AnimationClip& clip);
    void Stop();
    void Rewind();
    bool IsPlaying() const;

    /// Poses the tree now, without events and without changing what plays.
    void Sample(AnimationClip& clip, float normalizedTime);

    void Check(Faults& faults) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Step() override;
    bool IsIdle() const override { return !IsPlaying(); }

    void AddAuthoredClips();
    void Start(State& state, float fadeSeconds);
    void Fade(float seconds);
    void Advance(State& state, float seconds);

    Ref<AnimationClip> m_clip;
    std::vector<Ref<AnimationClip>> m_clips;  ///< Further ones, to play by name.
    bool m_playOnEnable = false;

    PoseMixer m_pose{PoseMixer::Unkeyed::Hold};
    std::list<State> m_states;
    State* m_lead = nullptr;  ///< The last one started; the others fade out.
    float m_fadeSeconds = 0;
    std::vector<State*> m_queue;
    std::vector<const ClipEvent*> m_dueEvents;
    bool m_isHeld = false;  ///< Disabled while its object stayed active.
};

}  // namespace engine
