/*
 * Poses the bones of a hand each frame by blending between a relaxed and a clenched pose.
 * `OnCreate` collects the bones once, and `OnFrame` pairs each with the pose entries at the same
 * index, so the collecting order must match the order in the poses. The blend factor comes from
 * finger curls, a fixed mode or the manual factor. `SetPoses` swaps the two ends, and the next
 * frame shows them.
 */
#include "player/hands/hand_skeleton.h"

namespace orvex {
namespace {

const HandPose::BoneTransform* EntryOf(const HandPose* pose, std::size_t bone) {
    // A pose with fewer entries than the hand has bones gives null for the rest instead of reading
    // past its end.
    return pose && bone < pose->m_boneTransforms.size() ? &pose->m_boneTransforms[bone] : nullptr;
}

}  // namespace

DESCRIBE_TYPE(HandSkeleton) {
    FIELD(m_controller);
    FIELD(m_defaultClenchedPose);
    FIELD(m_defaultRelaxedPose);
    FIELD(m_thumbBlend);
    FIELD(m_indexBlend);
    FIELD(m_middleBlend);
    FIELD(m_ringBlend);
    FIELD(m_pinkyBlend);
    FIELD(m_wristBlendFactor);
    FIELD(m_manualBlendFactor);
    FIELD(m_rootBone);
}

void HandSkeleton::OnCreate() {
    // The root itself is not collected, only what lies below it.
    if (m_rootBone) CollectBones(*m_rootBone, m_boneTransforms);
    RelaxedPose = m_defaultRelaxedPose;
    ClenchedPose = m_defaultClenchedPose;
}

void HandSkeleton::CollectBones(const Object& parent, std::vector<TransformReference>& bones) {
    for (Object* child : parent.Children()) {
        const HandPose::BoneType type = HandPose::GetBoneType(*child);
        // Skips the whole branch: a bone named "index" below an unrecognised one is not found
        // either.
        if (type == HandPose::BoneType::Unknown) continue;
        // Added before its children, which gives the depth-first order that pose entries rely on.
        bones.push_back({type, child});
        CollectBones(*child, bones);
    }
}

bool HandSkeleton::GetFingerCurls(FingerCurls& curls) const {
    return m_controller && m_controller->GetFingerCurls(curls);
}

void HandSkeleton::SetPoses(const Ref<HandPose>& relaxedPose, const Ref<HandPose>& clenchedPose) {
    RelaxedPose = relaxedPose;
    ClenchedPose = clenchedPose;
}

// The qualified name runs this class's `SetPoses` even if a subclass overrides it.
void HandSkeleton::ResetPoses() { HandSkeleton::SetPoses(m_defaultRelaxedPose, m_defaultClenchedPose); }

bool HandSkeleton::ApplyPose(const HandPose& pose) {
    std::vector<TransformReference> bones;
    // Collects afresh, so it does not depend on `OnCreate` having run.
    if (m_rootBone) CollectBones(*m_rootBone, bones);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const HandPose::BoneTransform* entry = EntryOf(&pose, i);
        // Stops at the first missing entry or differing type; the bones before it keep the pose
        // just applied. Surplus entries are ignored.
        if (!entry || entry->m_type != bones[i].type) return false;
        bones[i].transform->SetLocalPose(entry->m_position, entry->m_rotation);
    }
    return true;
}

void HandSkeleton::OnFrame() {
    FingerCurls curls;
    // Without curls from the controller, all five fingers use the manual factor.
    if (const float manual = m_manualBlendFactor; !GetFingerCurls(curls))
        curls = {manual, manual, manual, manual, manual};

    for (std::size_t i = 0; i < m_boneTransforms.size(); ++i) {
        const HandPose::BoneTransform* clenched = EntryOf(ClenchedPose.Get(), i);
        const HandPose::BoneTransform* relaxed = EntryOf(RelaxedPose.Get(), i);
        Object& bone = *m_boneTransforms[i].transform;
        if (clenched && relaxed) {
            // 0 is relaxed and 1 clenched, so a curl of 0.25 in Auto mode moves the bone a quarter
            // of the way. The override also replaces the wrist factor and the static modes.
            const float factor = OverrideBlendFactor ? m_manualBlendFactor : BlendFactor(clenched->m_type, curls);
            bone.SetLocalPose(Lerp(relaxed->m_position, clenched->m_position, factor),
                              Slerp(relaxed->m_rotation, clenched->m_rotation, factor));
        } else if (const HandPose::BoneTransform* only = clenched ? clenched : relaxed) {
            // With a single pose there is nothing to blend, so it is used as it is; with neither,
            // the bone stays where it was.
            bone.SetLocalPose(only->m_position, only->m_rotation);
        }
    }
}

float HandSkeleton::BlendFactor(HandPose::BoneType type, const FingerCurls& curls) const {
    switch (type) {
        case HandPose::BoneType::Wrist: return m_wristBlendFactor;
        case HandPose::BoneType::Thumb: return FingerFactor(m_thumbBlend, curls.m_thumbCurl);
        case HandPose::BoneType::Index: return FingerFactor(m_indexBlend, curls.m_indexCurl);
        case HandPose::BoneType::Middle: return FingerFactor(m_middleBlend, curls.m_middleCurl);
        case HandPose::BoneType::Ring: return FingerFactor(m_ringBlend, curls.m_ringCurl);
        case HandPose::BoneType::Pinky: return FingerFactor(m_pinkyBlend, curls.m_pinkyCurl);
        case HandPose::BoneType::Unknown: break;
    }
    return 0;
}

float HandSkeleton::FingerFactor(BlendMode mode, float curl) const {
    switch (mode) {
        case BlendMode::StaticClenched: return 1;
        case BlendMode::StaticRelaxed: return 0;
        case BlendMode::Manual: return m_manualBlendFactor;
        case BlendMode::Auto: break;
    }
    return curl;
}

}  // namespace orvex
