/*
 * Copies the amplitude, times a multiplier, into a named effect parameter on each frame.
 */
#include "audio/visuals/vfx_conductor.h"

#include "audio/visuals/amplitude_band.h"
#include "engine/particles/visual_effect.h"

namespace orvex {

DESCRIBE_TYPE(VFXConductor) {
    FIELD(m_audioData).Required();
    FIELD(m_varName).Required();
    FIELD(m_multiplier);
}

void VFXConductor::OnEnable() {
    // Looked up on every enable, so a replaced effect is picked up.
    m_vfx = GetComponent<VisualEffect>();
    if (!m_vfx) Destroy(*this);
}

void VFXConductor::OnFrame() {
    if (m_vfx) m_vfx->SetFloat(m_varName, m_multiplier * m_audioData->Amplitude);
}

}  // namespace orvex
