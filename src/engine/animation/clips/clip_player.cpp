/*
 * Keeps one playhead for each known clip and turns those that play into a single pose. `Start`
 * makes a state the lead, and from then on each `Step` shifts weight towards the lead, moves the
 * playheads, writes the blended pose and finally sends the events passed. States that have faded
 * out or reached their end are halted but stay known. The queue is served only when nothing plays
 * any more.
 */
#include "engine/animation/clips/clip_player.h"

#include <algorithm>
#include <utility>

#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Resets everything except the clip and its speed.
void Halt(ClipPlayer::State& state) { state = {.clip = state.clip, .speed = state.speed}; }

}  // namespace

DESCRIBE_TYPE(ClipPlayer) {
    FIELD(m_clip);
    FIELD(m_clips);
    FIELD(m_playOnEnable);
    OPERATION_AS("Play", [](Self& self) { self.Play(); });
    OPERATION_AS("Play", [](Self& self, std::string_view name) { self.Play(name); });
    OPERATION(Stop);
    OPERATION(Rewind);
}

// Not wrapped: a looping clip halfway through its third round gives 2.5.
float ClipPlayer::State::NormalizedTime() const {
    return clip->Length() > 0 ? static_cast<float>(time / clip->Length()) : 0;
}

void ClipPlayer::State::SetNormalizedTime(float fraction) {
    time = static_cast<double>(clip->Length()) * fraction;
    // Makes the next step a first one, so an event exactly at the new time is met.
    hasStepped = false;
}

void ClipPlayer::Check(Faults& faults) const {
    if (m_clip) m_clip->CheckAgainst(Owner(), faults);
    for (const auto& clip : m_clips) {
        // `m_clip` may be listed among the further clips too, and is then checked just once.
        if (clip && clip != m_clip) clip->CheckAgainst(Owner(), faults);
    }
}

void ClipPlayer::OnEnable() {
    // After a hold, the states still have their times and weights, so playing goes on from there
    // and `m_playOnEnable` is passed over.
    if (!std::exchange(m_isHeld, false) && m_playOnEnable) Play();
}

void ClipPlayer::OnDisable() {
    // An object that is still active means that only this component was disabled.
    m_isHeld = Owner().IsActive();
    if (!m_isHeld) Stop();
}

void ClipPlayer::AddAuthoredClips() {
    if (m_clip) AddClip(*m_clip);
    for (const auto& clip : m_clips) {
        if (clip) AddClip(*clip);
    }
}

int ClipPlayer::ClipCount() {
    AddAuthoredClips();
    return static_cast<int>(m_states.size());
}

// Adds a state for a clip not seen before. The states are in a list because `m_lead` and `m_queue`
// point at them, and adding to a list moves none.
ClipPlayer::State& ClipPlayer::StateOf(AnimationClip& clip) {
    const auto found = std::ranges::find_if(m_states, [&](const State& state) { return state.clip == &clip; });
    return found != m_states.end() ? *found : m_states.emplace_back(State{.clip = clip});
}

// Authored clips are added first, so they can be found before they have ever played. If two share
// a name, the one added earlier is found.
ClipPlayer::State* ClipPlayer::FindState(std::string_view name) {
    AddAuthoredClips();
    const auto found = std::ranges::find_if(m_states, [&](const State& state) { return state.clip->Name() == name; });
    return found != m_states.end() ? &*found : nullptr;
}

bool ClipPlayer::Play() {
    if (m_clip) Play(*m_clip);
    return static_cast<bool>(m_clip);
}

bool ClipPlayer::Play(std::string_view name) {
    const State* state = FindState(name);
    if (state) Play(*state->clip);
    return state != nullptr;
}

void ClipPlayer::CrossFade(AnimationClip& clip, float seconds) {
    m_queue.clear();
    Start(StateOf(clip), seconds);
}

// A looping clip does not end by itself, so what is queued behind it waits.
void ClipPlayer::Queue(AnimationClip& clip) {
    if (IsPlaying()) {
        m_queue.push_back(&StateOf(clip));
    } else {
        Play(clip);
    }
}

void ClipPlayer::Stop() {
    m_queue.clear();
    for (State& state : m_states) Halt(state);
}

void ClipPlayer::Rewind() {
    for (State& state : m_states) state.SetNormalizedTime(0);
}

bool ClipPlayer::IsPlaying() const { return std::ranges::any_of(m_states, &State::isPlaying); }

void ClipPlayer::Sample(AnimationClip& clip, float normalizedTime) {
    m_pose.Bind(Owner(), clip);
    // The time is not wrapped, so 1 shows the end of a looping clip and not its start.
    m_pose.Add(clip, clip.Length() * Clamp01(normalizedTime), 1);
    m_pose.EndLayer(1);
    m_pose.Write();
}

void ClipPlayer::Start(State& state, float fadeSeconds) {
    m_pose.Bind(Owner(), *state.clip);
    state.isPlaying = true;
    m_lead = &state;
    m_fadeSeconds = fadeSeconds;
    // Without a fade, this gives the lead its full weight and halts the others at once. With one,
    // the weights stay as they are until the next step. `m_lead` and `m_fadeSeconds` must be set
    // by now.
    Fade(0);
    KeepStepping(Stage::Animators);
}

void ClipPlayer::Fade(float seconds) {
    // With a fade of 0.5 seconds, a step of 0.1 moves each weight by 0.2: the lead goes from 0 to
    // 0.2 while another goes from 1 to 0.8.
    const float change = m_fadeSeconds > 0 ? seconds / m_fadeSeconds : 1;
    for (State& state : m_states) {
        if (!state.isPlaying) continue;
        state.weight = MoveTowards(state.weight, &state == m_lead ? 1 : 0, change);
        if (&state != m_lead && state.weight <= 0) Halt(state);
    }
}

void ClipPlayer::Step() {
    if (!IsActiveAndEnabled() || !IsPlaying()) return;
    m_dueEvents.clear();
    Fade(Time::Delta());
    for (State& state : m_states) {
        if (state.isPlaying) Advance(state, Time::Delta());
    }
    // The queued clip starts here but moves only from the next step on, so this step still adds
    // the last pose of the clip that ended.
    if (!IsPlaying() && !m_queue.empty()) {
        Start(*m_queue.front(), 0);
        m_queue.erase(m_queue.begin());
    }
    m_pose.EndLayer(1);
    m_pose.Write();
    // Comes last, so receivers see the finished pose. They may play or stop clips, as that leaves
    // `m_dueEvents` alone.
    for (const ClipEvent* event : m_dueEvents) event->Send(Owner());
}

void ClipPlayer::Advance(State& state, float seconds) {
    const AnimationClip& clip = *state.clip;
    const double from = std::exchange(state.time, state.time + seconds * state.speed);
    // The exchange gives false just once after a start or a rewind, which marks the first step.
    clip.CollectEvents(from, state.time, !std::exchange(state.hasStepped, true), m_dueEvents);

    const bool isOver = !clip.Loops() && (state.speed < 0 ? state.time <= 0 : state.time >= clip.Length());
    // Must come before `Halt`, which clears time and weight. A step that overshoots the end still
    // adds the exact last pose, as `Wrap` clamps it.
    m_pose.Add(clip, clip.Wrap(state.time), state.weight);
    if (isOver) Halt(state);
}

}  // namespace engine
