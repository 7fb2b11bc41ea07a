/*
 * Keeps a position in the play order and turns it into a track. A sequential list uses the
 * position as the track's index; a shuffled one looks it up in `m_order`, which holds each track
 * index once.
 */
#include "audio/music/music_playlist.h"

#include <algorithm>

#include "engine/math/random.h"

namespace orvex {

DESCRIBE_TYPE(MusicPlaylist) {
    FIELD(m_fadeInTime);
    FIELD(m_fadeOutTime);
    FIELD(m_crossfade);
    FIELD(m_playOrder);
    FIELD(m_loopType);
    FIELD(m_transitionType);
    FIELD(m_tracks);
}

// The position moves before the range test. With three tracks and no loop, `kNext` from position 2
// gives null and leaves the position at 3.
Ref<MusicCue> MusicPlaylist::GetClip(int index) {
    if (m_tracks.empty() || index < kNext) return nullptr;
    CurrentTrackIndex = index == kNext ? std::max(0, NextPosition()) : index;
    if (CurrentTrackIndex >= TrackCount()) return nullptr;
    if (m_playOrder == PlayOrder::Sequential) return m_tracks[CurrentTrackIndex];
    MatchOrderToTracks();
    return m_tracks[m_order[CurrentTrackIndex]];
}

int MusicPlaylist::NextPosition() const {
    if (m_loopType == LoopType::LoopCue) return CurrentTrackIndex;
    const int next = CurrentTrackIndex + 1;
    // From the last of three tracks, 3 % 3 leads back to 0. `GetClip` has already turned away an
    // empty list, which would divide by zero here.
    return m_loopType == LoopType::LoopPlaylist ? next % TrackCount() : next;
}

void MusicPlaylist::MatchOrderToTracks() {
    // With two tracks the order 2 0 1 shrinks to 0 1; with four it grows to 2 0 1 3.
    std::erase_if(m_order, [this](int index) { return index >= TrackCount(); });
    while (m_order.size() < m_tracks.size()) m_order.push_back(static_cast<int>(m_order.size()));
}

void MusicPlaylist::CreateTrackOrder() {
    m_order.clear();
    MatchOrderToTracks();
}

void MusicPlaylist::ReShuffle() {
    if (m_playOrder != PlayOrder::Shuffled) return;
    MatchOrderToTracks();
    GlobalRandom().Shuffle(m_order);
}

void MusicPlaylist::ResetState() {
    CurrentTrackIndex = -1;
    CreateTrackOrder();
    ReShuffle();
}

bool MusicPlaylist::ContainsSameTracks(const MusicPlaylist& other) const {
    const auto isHere = [this](const Ref<MusicCue>& track) {
        return std::count(m_tracks.begin(), m_tracks.end(), track) > 0;
    };
    return m_tracks.size() == other.m_tracks.size() && std::ranges::all_of(other.m_tracks, isHere);
}

}  // namespace orvex
