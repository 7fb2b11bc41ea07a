#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/ui/graphics/graphic.h"

namespace orvex {

/// Spreads its renderer colour to the graphics below it, but for those tagged "BypassTint". It draws nothing itself.
class TintChildren : public Graphic {
    DECLARE_TYPE(TintChildren, Graphic);

public:
    void SetColor(Color color) override;
    void Register(const Ref<Graphic>& canvasRenderer);

private:
    void OnCreate() override;
    void OnEnable() override { SetColor(m_cachedColor); }
    void OnFrame() override;
    void OnChildrenChanged() override { RegisterChildren(); }
    void RegisterChildren();

    Color m_cachedColor;
    std::vector<Ref<Graphic>> m_childrenCanvasRenderers;
};

}  // namespace orvex
