#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/render/assets/shader.h"
#include "engine/scene/routine.h"

namespace orvex {

/// The shader variants to compile ahead of play, so that their first use does not stall a frame.
class ShaderPreload : public Asset {
    DECLARE_TYPE(ShaderPreload, Asset);

public:
    struct Data {
        DECLARE_RECORD(Data);

        std::string m_id;          ///< A label for authors.
        std::string m_shaderName;  ///< An entry whose shader does not exist is skipped.
        PassType m_passType = PassType::Normal;
        std::vector<std::string> m_keywords;
    };

    /// Gives the wait between two batches.
    using RoutineDelegate = std::function<Routine()>;

    void WarmUp() const { WarmUpBatch(m_data); }

    /// In batches, by default a frame apart. Does nothing for an amount below 1.
    Routine WarmUp(int amountPerFrame, RoutineDelegate breakEnumerator = {}) const;

private:
    static void WarmUpBatch(std::span<const Data> batch);

    std::vector<Data> m_data;
};

}  // namespace orvex
