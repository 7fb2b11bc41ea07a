/*
 * Compiles the listed shader variants batch by batch, handing control back between batches so that
 * the work is spread out. With 10 entries and an amount of 4, the batches hold 4, 4 and 2, with
 * two waits between them.
 */
#include "core/config/shader_preload.h"

namespace orvex {

DESCRIBE_TYPE(ShaderPreload::Data) {
    FIELD(m_id);
    FIELD(m_shaderName);
    FIELD(m_passType);
    FIELD(m_keywords);
}

DESCRIBE_TYPE(ShaderPreload) { FIELD(m_data); }

Routine ShaderPreload::WarmUp(int amountPerFrame, RoutineDelegate breakEnumerator) const {
    // An amount of zero would take empty batches and never finish.
    if (amountPerFrame < 1) co_return;
    // The span looks into `m_data` across the waits, so the asset must outlive the routine and its
    // list must not change meanwhile.
    for (std::span<const Data> left = m_data; !left.empty();) {
        const std::size_t amount = std::min<std::size_t>(amountPerFrame, left.size());
        WarmUpBatch(left.first(amount));
        left = left.subspan(amount);
        // Leaving here saves a wait after the last batch.
        if (left.empty()) break;

        if (breakEnumerator) {
            co_await breakEnumerator();
        } else {
            co_await NextFrame();
        }
    }
}

void ShaderPreload::WarmUpBatch(std::span<const Data> batch) {
    ShaderVariantCollection variants;
    for (const Data& entry : batch) {
        if (const Ref<Shader> shader = Shader::Find(entry.m_shaderName))
            variants.Add(*shader, entry.m_passType, entry.m_keywords);
    }
    variants.WarmUp();
}

}  // namespace orvex
