#pragma once

#include "core/prelude.h"
#include "core/utility/ranged_values.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class NetworkGrabbable;

/// A label over a networked grabbable, for developers: who has input authority over it, its network id and its grab
/// state. It faces the head and grows with distance, so that it reads the same from near and far.
class NetworkGrabbableDebug : public Component {
    DECLARE_TYPE(NetworkGrabbableDebug, Component);

private:
    void OnCreate() override;
    void OnFrame() override;
    void ShowState();
    void FaceCamera(const Object& camera);

    Ref<TextGraphic> m_inputAuthorityText;
    Ref<TextGraphic> m_stateText;
    Ref<TextGraphic> m_grabbingHandText;   ///< Optional; emptied.
    Ref<TextGraphic> m_selectingHandText;  ///< Optional.
    Ref<TextGraphic> m_idText;
    Vec3 m_positionOffset;               ///< In its parent.
    RangedFloat m_sizRangedFloat{1, 1};  ///< Scale, from the camera's place to the farthest distance.
    RangedFloat m_minMaxDistance{0, 1};  ///< Metres; the maximum is where the scale stops growing.

    Ref<NetworkGrabbable> m_networkGrabbable;
};

}  // namespace orvex
