#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// Something with fields to animate, which notes the events that it is sent.
class Puppet : public Component {
    DECLARE_TYPE(Puppet, Component);

public:
    void Note(std::string text) { notes.push_back(std::move(text)); }
    void OnFieldsChanged() override { ++changes; }

    float amount = 0;
    Color tint;
    std::string word;
    std::vector<std::string> notes;
    int changes = 0;
};

}  // namespace engine
