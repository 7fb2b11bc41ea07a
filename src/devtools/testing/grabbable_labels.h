#pragma once

#include <map>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// While it is enabled, every networked grabbable of the session carries a label of `m_labelTemplate` (a
/// `NetworkGrabbableDebug`): who has input authority over it, its network id and its grab state.
class GrabbableLabels : public Component {
    DECLARE_TYPE(GrabbableLabels, Component);

private:
    void OnDisable() override;
    void OnFrame() override;

    Ref<Object> m_labelTemplate;
    std::map<EntityId, Ref<Object>> m_labels;  ///< By the grabbable's object id.
};

}  // namespace orvex
