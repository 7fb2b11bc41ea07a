#pragma once

#include <cstdint>

#include "core/prelude.h"
#include "engine/net/networked.h"

namespace engine {
class TextLabel;
}

namespace orvex {

/// A networked counter: the host writes the tick into it every tick, and every peer shows what it last received in
/// the window's upper left corner, one line per player.
class NetworkVariableTest : public net::NetworkBehaviour {
    DECLARE_TYPE(NetworkVariableTest, net::NetworkBehaviour);

public:
    net::Networked<std::int32_t> TestVariable{this, 0, &NetworkVariableTest::OnTestVariableChanged};

    std::int32_t CurrentValue() const { return m_currentValue; }
    /// What the window shows.
    std::string Text() const;

private:
    void OnCreate() override;
    void OnNetworkTick() override;
    void OnLateFrame() override;
    void OnTestVariableChanged();

    std::int32_t m_currentValue = 0;
    Ref<TextLabel> m_text;
};

}  // namespace orvex
