#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/scene/object.h"

namespace orvex {

/// The local pose of each of a hand's bones.
class HandPose : public Asset {
    DECLARE_TYPE(HandPose, Asset);

public:
    enum class BoneType { Wrist, Thumb, Index, Middle, Ring, Pinky, Unknown };

    struct BoneTransform {
        DECLARE_RECORD(BoneTransform);

        BoneType m_type = BoneType::Wrist;
        Vec3 m_position;
        Quat m_rotation;
    };

    /// By the first of "wrist", "thumb", "index", "middle", "ring" and "pinky" that its name contains.
    static BoneType GetBoneType(const Object& boneTransform);

    std::string m_id;
    std::vector<BoneTransform> m_boneTransforms;  ///< In the skeleton's order: depth first.
};

}  // namespace orvex
