#include "player/hands/hand_pose.h"

#include <algorithm>
#include <array>

#include "engine/reflection/describe.h"

namespace orvex {

DESCRIBE_TYPE(HandPose::BoneTransform) {
    FIELD(m_type);
    FIELD(m_position);
    FIELD(m_rotation);
}

DESCRIBE_TYPE(HandPose) {
    FIELD(m_id);
    FIELD(m_boneTransforms);
}

HandPose::BoneType HandPose::GetBoneType(const Object& boneTransform) {
    // In the order of the types; one past the end is `Unknown`.
    static constexpr std::array kWords{"wrist", "thumb", "index", "middle", "ring", "pinky"};
    const auto isInName = [&](const char* word) { return boneTransform.Name().find(word) != std::string::npos; };
    return static_cast<BoneType>(std::ranges::find_if(kWords, isInName) - kWords.begin());
}

}  // namespace orvex
