/*
 * Plays one or all of its elements, which may be clips or further cues. `PlayInternal` first
 * applies the repeat time and the throttle, then makes a context and hands the choice of elements
 * to the method for the playback type. Each chosen element passes through `PlayElement`, which
 * settles its chance, delay and properties and plays it into that context. A continuous cue also
 * starts routines that play its elements again. The time of the last play, the sequence index and
 * the random history belong to the cue asset, so all who play it share them.
 */
#include "audio/sounds/sound_cue.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "audio/sounds/sound_clip.h"
#include "engine/math/random.h"
#include "engine/system/log.h"

namespace orvex {
namespace {

// Searches the nested cues depth first. The visited set ends the search on a loop that does not
// pass through `target`, which would otherwise recurse without end.
bool Reaches(const SoundCue& from, const SoundCue& target, std::set<const SoundCue*>& visited) {
    return std::ranges::any_of(from.m_elements, [&](const SoundCue::SoundCueElement& element) {
        const SoundCue* nested = Cast<SoundCue>(element.m_sound.Get());
        return nested && (nested == &target || (visited.insert(nested).second && Reaches(*nested, target, visited)));
    });
}

}  // namespace

DESCRIBE_TYPE(SoundCue::SoundCueElement) {
    FIELD(m_sound);
    FIELD(m_weighting);
    FIELD(m_chanceToPlay);
    FIELD(m_ignoreParentProperties);
    FIELD(m_delay);
}

DESCRIBE_TYPE(SoundCue) {
    FIELD(m_soundProperties);
    FIELD(m_playbackType);
    FIELD(m_randomHistoryLength);
    FIELD(m_sequenceResetDelay);
    FIELD(m_playbackMode);
    FIELD(m_elements);
}

void SoundCue::Check(Faults& faults) const {
    std::set<const SoundCue*> visited;
    if (Reaches(*this, *this, visited)) faults.push_back("the cue contains itself");
    if (std::ranges::any_of(m_elements, [](const SoundCueElement& element) { return element.m_weighting < 0; })) {
        faults.push_back("an element's weighting is negative");
    }
}

bool SoundCue::IsLoopOrContinuous() const {
    // The other playback types play a single element and are never repeated, whatever the mode.
    return m_playbackType == PlaybackType::PlayAll && m_playbackMode == PlaybackMode::Continuous;
}

void SoundCue::Load() {
    for (const SoundCueElement& element : m_elements) {
        if (element.m_sound) element.m_sound->Load();
    }
}

void SoundCue::Unload() {
    for (const SoundCueElement& element : m_elements) {
        if (element.m_sound) element.m_sound->Unload();
    }
}

SoundHandle SoundCue::Play(const Ref<IAudioSourceProvider>& provider, Vec3 position) {
    SoundHandle context;
    PlayInternal(provider, position, context, nullptr, 0);
    // The context is still null if the repeat time, the throttle or an empty cue turned the play
    // down.
    if (context)
        context->Initialise(m_soundProperties.m_volume, m_soundProperties.m_fadeInTime,
                            m_soundProperties.m_fadeOutTime);
    return context;
}

void SoundCue::PlayInternal(const Ref<IAudioSourceProvider>& provider, Vec3 position, SoundHandle& parentContext,
                            const SoundProperties* parentProperties, float delay) {
    // Unscaled time keeps this working while the game is slowed. With a repeat time of 0.1, a cue
    // played at 5.0 is refused until 5.1.
    if (Time::UnscaledNow() < LastPlayTime + m_soundProperties.m_minRepeatTime) return;
    if (!MakeRoomForInstance()) return;
    if (m_elements.empty()) return LogWarning("No elements to play");

    const auto context = std::make_shared<SoundPlaybackContext>(provider);
    PlayElements({context, position, CreateAggregateSoundProperties(parentProperties), delay});

    if (m_soundProperties.m_throttle > 0) m_playingInstances.push_back(context);
    // A nested cue keeps a context of its own under its parent's; an outermost cue hands its
    // context back to `Play`.
    if (parentContext) {
        parentContext->AddChildContext(context);
    } else {
        parentContext = context;
    }
    // Set after the elements have played, because `PlayNextElement` compares with the time of the
    // play before this one.
    LastPlayTime = Time::UnscaledNow();
}

bool SoundCue::MakeRoomForInstance() {
    const int limit = m_soundProperties.m_throttle;
    if (limit <= 0 || std::ssize(m_playingInstances) < limit) return true;
    // Finished instances are cleared out only when the list has reached the limit, so until then
    // it may hold some that are silent.
    std::erase_if(m_playingInstances, [](const SoundHandle& instance) { return !instance->IsPlaying(); });
    if (std::ssize(m_playingInstances) < limit) return true;
    if (m_soundProperties.m_throttleType == SoundProperties::ThrottleType::DoNotPlay) return false;
    // Instances are added at the back, so the front is the oldest. With a limit of 2 and both
    // playing, the first is stopped and the new one takes its place in the count.
    m_playingInstances.front()->StopPlayback();
    m_playingInstances.erase(m_playingInstances.begin());
    return true;
}

ISound::SoundProperties SoundCue::CreateAggregateSoundProperties(const SoundProperties* parentProperties) const {
    SoundProperties properties = m_soundProperties;
    if (parentProperties) properties.InheritProperties(*parentProperties);
    return properties;
}

void SoundCue::PlayElements(const Playback& playback) {
    switch (m_playbackType) {
        case PlaybackType::Random: return PlayRandomElement(playback);
        case PlaybackType::Sequential: return PlayNextElement(playback, false);
        case PlaybackType::SequentialRepeatLast: return PlayNextElement(playback, true);
        case PlaybackType::PlayAll: return PlayAllElements(playback);
    }
}

// `playback` is a copy, so the delay and properties changed here do not carry over to the next
// element of `PlayAllElements`.
void SoundCue::PlayElement(const SoundCueElement& element, Playback playback) const {
    // A chance of 0 has its own test, because a random value of exactly 0 would get past the
    // comparison.
    if (!element.m_sound || element.m_chanceToPlay == 0 || element.m_chanceToPlay < RandomValue()) return;
    if (element.m_ignoreParentProperties) playback.properties.reset();
    // Delays add up through nested cues: 0.5 from the parent and a drawn 0.2 start the element
    // after 0.7 seconds.
    playback.delay += element.m_delay.GetRandomValue();

    const Ref<IAudioSourceProvider> provider = playback.context->AudioProvider();
    element.m_sound->PlayInternal(provider, playback.position, playback.context, playback.Properties(), playback.delay);
    // An element that loops or repeats by itself needs no routine; another would pile copies on
    // top of it.
    if (provider && IsLoopOrContinuous() && !element.m_sound->IsLoopOrContinuous()) {
        playback.context->AddRetriggerRoutine(provider->StartRoutine(ContinuousRetrigger(element, playback)));
    }
}

// Both parameters are taken by value, since the routine outlives the call that started it and
// references could dangle across its waits.
Routine SoundCue::ContinuousRetrigger(SoundCueElement element, Playback playback) {
    co_await Seconds(playback.delay);
    const bool isPlainClip = &element.m_sound->GetType() == &TypeOf<SoundClip>();
    // Only a plain clip has a length to wait for. Repeats of any other sound are spaced by the
    // element's delay alone.
    const float playTime = isPlainClip ? element.m_sound.As<SoundClip>()->Length() : 0;
    while (true) {
        // The delay is drawn anew for each repeat. A 2 second clip that first started at 0.5 and
        // now draws 0.3 plays again at 2.8. That wait already covers the delay, so the call below
        // passes 0.
        co_await Seconds(playTime + element.m_delay.GetRandomValue());
        element.m_sound->PlayInternal(playback.context->AudioProvider(), playback.position, playback.context,
                                      playback.Properties(), 0);
    }
}

void SoundCue::PlayAllElements(const Playback& playback) const {
    for (const SoundCueElement& element : m_elements) PlayElement(element, playback);
}

void SoundCue::PlayNextElement(const Playback& playback, bool repeatLast) {
    const int last = static_cast<int>(m_elements.size()) - 1;
    // A cue left alone for longer than the reset delay starts over at its first element; a reset
    // delay of 0 or less turns this off.
    const bool hasRested = m_sequenceResetDelay > 0 && Time::UnscaledNow() - LastPlayTime > m_sequenceResetDelay;
    m_lastPlayedIndex = hasRested ? 0 : m_lastPlayedIndex + 1;
    // With three elements, the step from 2 to 3 goes back to 0, or stays at 2 when the last one
    // repeats.
    if (m_lastPlayedIndex > last) m_lastPlayedIndex = repeatLast ? last : 0;
    PlayElement(m_elements[m_lastPlayedIndex], playback);
}

void SoundCue::CheckRandomSoundHistoryBuffers() {
    const auto historyLength = static_cast<std::size_t>(std::max(0, m_randomHistoryLength));
    // A changed length clears the history. The filler -1 matches no element's index.
    if (m_randomHistory.size() != historyLength) m_randomHistory.assign(historyLength, -1);
    m_randomPicks.resize(m_elements.size());
}

void SoundCue::GatherRandomPicks() {
    CheckRandomSoundHistoryBuffers();
    std::iota(m_randomPicks.begin(), m_randomPicks.end(), 0);

    const auto isRecent = [this](int index) { return std::ranges::count(m_randomHistory, index) > 0; };
    // When every element is recent, the history is forgotten so that there is something left to
    // pick. `isRecent` reads the history at each call, so the erase below then removes nothing.
    if (std::ranges::all_of(m_randomPicks, isRecent)) std::ranges::fill(m_randomHistory, -1);
    std::erase_if(m_randomPicks, isRecent);
}

void SoundCue::PlayRandomElement(const Playback& playback) {
    GatherRandomPicks();
    int totalWeight = 0;
    for (const int index : m_randomPicks) totalWeight += m_elements[index].m_weighting;
    // The fallback draws evenly from all the elements, recent ones included, and leaves the
    // history as it is.
    if (totalWeight <= 0) {
        LogWarning("Total weight of all SoundCue elements is 0");
        return PlayElement(m_elements[RandomIndex(m_elements.size())], playback);
    }

    int draw = RandomRange(0, totalWeight);
    // Subtracts each weighting in turn until the draw falls below 0. With weightings 1, 3 and 2, a
    // draw of 3 goes to 2 and then to -1, which picks the second. The draw must be less than the
    // total, or the search would run off the end. An element with weighting 0 is not picked here.
    const int pick =
        *std::ranges::find_if(m_randomPicks, [&](int index) { return (draw -= m_elements[index].m_weighting) < 0; });
    // The history is a ring in which the newest pick replaces the oldest. The test for an empty
    // one also prevents a remainder by zero.
    if (!m_randomHistory.empty()) m_randomHistory[m_randomHistoryCursor++ % m_randomHistory.size()] = pick;
    PlayElement(m_elements[pick], playback);
}

}  // namespace orvex
