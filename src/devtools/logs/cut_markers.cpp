/*
 * Listens to the fruit-sliced event while enabled and places a copy of the marker template at each
 * cut that has a fruit config. The markers are queued oldest first, so the limit is kept by
 * destroying from the front, and disabling the component removes those that are left.
 */
#include "devtools/logs/cut_markers.h"

#include "devtools/logs/fruit_slice_debug.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {

DESCRIBE_TYPE(CutMarkers) {
    FIELD(m_markerTemplate).Required();
    FIELD(m_markerCount);
}

void CutMarkers::OnEnable() { Fruit::OnFruitSliced->Subscribe(this, &CutMarkers::OnFruitSliced); }

void CutMarkers::OnDisable() {
    // The event is static and not owned by this component, so the subscription must be undone here
    // with the same object and method.
    Fruit::OnFruitSliced->Unsubscribe(this, &CutMarkers::OnFruitSliced);
    for (const Ref<Object>& marker : m_markers)
        if (marker) Destroy(*marker);
    m_markers.clear();
}

void CutMarkers::OnFruitSliced(Fruit& /*fruit*/, FruitHalf* /*left*/, FruitHalf* /*right*/,
                               const FruitSlicedEvent& cut) {
    if (!cut.m_fruitConfig) return;
    Object& marker = Instantiate(*m_markerTemplate, cut.m_slicedPosition, cut.m_slicedRotation);
    // An arrow's cut moves at the arrow's speed; a blade's is a swing.
    const bool byArrow = !cut.m_meleeWeaponSlice && cut.m_slicingEntityType.find("rrow") != std::string::npos;
    // A template without this component is still placed and counted; it just shows no details.
    if (const Ref<FruitSliceDebug> debug = marker.GetComponent<FruitSliceDebug>())
        debug->Initialise(*cut.m_fruitConfig, byArrow, cut.m_sliceImpactPoint, cut.m_sliceImpactPoint,
                          LookRotation(cut.m_sliceVelocity, kUp));
    m_markers.emplace_back(&marker);
    // With a limit of 12, the thirteenth marker destroys the first. A marker may already be gone
    // by other means, so its reference is tested, but its entry is removed either way.
    while (std::ssize(m_markers) > m_markerCount) {
        if (m_markers.front()) Destroy(*m_markers.front());
        m_markers.pop_front();
    }
}

}  // namespace orvex
