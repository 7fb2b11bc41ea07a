#pragma once

namespace engine {

/// Indexes a `Vec2`.
enum Axis { kHorizontal, kVertical };

/// The room that something wants along one axis.
struct SizeRequest {
    float min = 0;
    float preferred = 0;
    float flexible = 0;  ///< Its weight in the sharing of spare room.
};

/// Shares out a length among requests laid end to end. All get their minimum; then all grow towards their preferred
/// size in step; what is left goes to the flexible ones.
class RoomSharing {
public:
    RoomSharing(const SizeRequest& total, float room);

    float SizeOf(const SizeRequest& request) const;
    /// The room that nobody takes; negative when the minimums do not fit.
    float Unused() const { return m_unused; }

private:
    float m_towardsPreferred;
    float m_perFlexible = 0;
    float m_unused;
};

}  // namespace engine
