#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/reflection/describe.h"

namespace engine {
class Material;
}

namespace orvex {

/// A record that blends properties of shared materials by one parameter. Its owner resets it when done.
struct MaterialLerp {
    DECLARE_RECORD(MaterialLerp);

    class MaterialMod : public Described {
        DECLARE_TYPE(MaterialMod, Described);

    public:
        /// `time` is clamped to [0, 1].
        virtual void Apply(float time) const = 0;

    protected:
        Ref<Material> m_material;
        std::string m_propertyName = "_Property";
    };

    class MaterialModFloat : public MaterialMod {
        DECLARE_TYPE(MaterialModFloat, MaterialMod);

        void Apply(float time) const override;

        float m_from = 0;
        float m_to = 0;
    };

    class MaterialModColor : public MaterialMod {
        DECLARE_TYPE(MaterialModColor, MaterialMod);

        void Apply(float time) const override;

        Color m_from;
        Color m_to;
    };

    void Lerp(float t) const;
    void Reset() const { Lerp(0); }

    std::vector<std::unique_ptr<MaterialMod>> m_materialMods;
};

}  // namespace orvex
