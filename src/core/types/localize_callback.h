#pragma once

#include "core/prelude.h"
#include "engine/scene/ref.h"

namespace orvex {

/// A component that composes texts in code. The `LocalizationHelper` finds those that exist when a scene has loaded;
/// one that is made later should subscribe to `Localisation::OnLocalize` instead.
class ILocalizeCallback : public Interface {
public:
    virtual void OnLocalize() = 0;
};

}  // namespace orvex
