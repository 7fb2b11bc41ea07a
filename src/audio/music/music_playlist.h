#pragma once

#include <vector>

#include "audio/music/music_cue.h"

namespace orvex {

/// Tracks, and how the `MusicPlayer` moves between them.
class MusicPlaylist : public Asset {
    DECLARE_TYPE(MusicPlaylist, Asset);

public:
    enum class PlayOrder { Sequential, Shuffled };
    enum class LoopType { None, LoopCue, LoopPlaylist };
    /// With `SynchroniseClips` a change of track keeps the position, so the tracks can be layers of one piece.
    enum class TransitionType { NewClipFromBeginning, SynchroniseClips };

    /// Asks for whichever position comes next by the loop type.
    static constexpr int kNext = -1;

    /// Moves to that position of the play order and gives its track, if there is one.
    Ref<MusicCue> GetClip(int index);
    void CreateTrackOrder();
    /// Only when the order is `Shuffled`.
    void ReShuffle();
    void ResetState();
    bool ContainsSameTracks(const MusicPlaylist& other) const;

    float m_fadeInTime = 3;
    float m_fadeOutTime = 3;
    bool m_crossfade = true;  ///< Otherwise the new track waits for the old one to fade out.
    PlayOrder m_playOrder = PlayOrder::Sequential;
    LoopType m_loopType = LoopType::None;
    TransitionType m_transitionType = TransitionType::NewClipFromBeginning;
    std::vector<Ref<MusicCue>> m_tracks;

    int CurrentTrackIndex = -1;  ///< A position of the play order; -1 before the first track.

private:
    void OnLoad() override { ResetState(); }

    int TrackCount() const { return static_cast<int>(m_tracks.size()); }
    int NextPosition() const;
    /// Drops the indices of tracks that have gone, and appends those of new ones.
    void MatchOrderToTracks();

    std::vector<int> m_order;
};

}  // namespace orvex
