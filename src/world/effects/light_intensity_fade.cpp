/*
 * Takes a light through a delay, a linear fade and an optional destruction of its object, with one
 * of these steps handled in each frame.
 */
#include "world/effects/light_intensity_fade.h"

#include "engine/render/components/light.h"

namespace orvex {

DESCRIBE_TYPE(LightIntensityFade) {
    FIELD(duration);
    FIELD(delay);
    FIELD(finalIntensity);
    FIELD(autodestruct);
}

void LightIntensityFade::OnCreate() {
    m_light = GetComponent<Light>();
    // Read once, so that a later enabling starts from this value and not from the faded one.
    if (m_light) baseIntensity = m_light->Intensity();
}

void LightIntensityFade::OnEnable() {
    m_lifetime = 0;
    m_delay = delay;
    if (m_light && delay > 0) m_light->SetEnabled(false);
}

void LightIntensityFade::OnFrame() {
    if (!m_light) return;
    if (m_delay > 0) {
        m_delay -= Time::Delta();
        if (m_delay <= 0) m_light->SetEnabled(true);
    } else if (m_lifetime < duration) {
        // From 4 to 0 over 2 seconds, a lifetime of 0.5 gives 3. A duration of 0 does not reach
        // this division.
        m_light->SetIntensity(Lerp(baseIntensity, finalIntensity, m_lifetime / duration));
        m_lifetime += Time::Delta();
    } else if (autodestruct) {
        Destroy(Owner());
    }
}

}  // namespace orvex
