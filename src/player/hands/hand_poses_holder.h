#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "player/hands/hand_pose.h"

namespace orvex {

/// Every pose that a hand can take, so that peers can name one by its index.
class HandPosesHolder : public Component {
    DECLARE_TYPE(HandPosesHolder, Component);

public:
    static inline PerRun<Ref<HandPosesHolder>> Instance;

    const std::vector<Ref<HandPose>>& HandPoses() const { return m_handPoses; }
    /// -1 for no pose, and for one that is not listed.
    int GetPoseIndex(const Ref<HandPose>& pose) const;
    bool TryGetPose(int index, Ref<HandPose>& pose) const;

private:
    void OnCreate() override;

    std::vector<Ref<HandPose>> m_handPoses;
};

}  // namespace orvex
