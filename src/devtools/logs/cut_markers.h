#pragma once

#include <deque>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Fruit;
class FruitHalf;
struct FruitSlicedEvent;

/// While it is enabled, marks every fruit cut where it happened with a `FruitSliceDebug` of `m_markerTemplate`,
/// keeping the latest `m_markerCount`.
class CutMarkers : public Component {
    DECLARE_TYPE(CutMarkers, Component);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFruitSliced(Fruit& fruit, FruitHalf* left, FruitHalf* right, const FruitSlicedEvent& cut);

    Ref<Object> m_markerTemplate;
    int m_markerCount = 12;
    std::deque<Ref<Object>> m_markers;
};

}  // namespace orvex
