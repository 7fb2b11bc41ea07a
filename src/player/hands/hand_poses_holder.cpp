/*
 * Translates between hand poses and their positions in one shared list.
 */
#include "player/hands/hand_poses_holder.h"

#include <algorithm>

#include "core/logging/logging.h"

namespace orvex {

DESCRIBE_TYPE(HandPosesHolder) { FIELD(m_handPoses); }

void HandPosesHolder::OnCreate() {
    // A second holder logs an error and leaves the first in place.
    if (Instance) return Logging::LogError("should only have one HandPosesHolder", this);
    Instance = this;
}

int HandPosesHolder::GetPoseIndex(const Ref<HandPose>& pose) const {
    const auto found = std::ranges::find(m_handPoses, pose);
    // A null pose gives -1 even if the list has an empty entry.
    return pose && found != m_handPoses.end() ? static_cast<int>(found - m_handPoses.begin()) : -1;
}

bool HandPosesHolder::TryGetPose(int index, Ref<HandPose>& pose) const {
    const bool isListed = index >= 0 && index < std::ssize(m_handPoses);
    // Clears the output on failure, so index -1 gives back no pose.
    pose = isListed ? m_handPoses[index] : nullptr;
    return isListed;
}

}  // namespace orvex
