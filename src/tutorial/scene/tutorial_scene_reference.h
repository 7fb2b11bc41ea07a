#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Gives its object a name by which the tutorial's steps can find it, from its first frame on.
class TutorialSceneReference : public Component {
    DECLARE_TYPE(TutorialSceneReference, Component);

public:
    std::string m_id;

private:
    void OnStart() override;
};

}  // namespace orvex
