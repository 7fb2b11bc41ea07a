#pragma once

#include "engine/math/shapes.h"
#include "engine/ui/events/raycaster.h"

namespace engine {

class Canvas;

/// Finds the graphics of the canvas on its object that lie under a pointer's screen position.
class GraphicRaycaster : public Raycaster {
    DECLARE_TYPE(GraphicRaycaster, Raycaster);

public:
    /// Which colliders hide the graphics behind them. There are no flat colliders, so `TwoD` finds none.
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    Ref<engine::Canvas> Canvas() const;

    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) override;
    Ref<Camera> EventCamera() override;
    EntityId Surface() const override;

protected:
    /// How far the ray gets before a blocking collider.
    float BlockingDistance(const Ray& ray, const Camera& camera) const;
    /// Appends the graphics, but for those of `ignored`, that the ray meets within `reach` and in front of the camera.
    void CastAtGraphics(const Ray& ray, float reach, const Camera& camera, const Object* ignored,
                        std::vector<RaycastResult>& results);

private:
    bool m_ignoreReversedGraphics = true;
    BlockingObjects m_blockingObjects = BlockingObjects::None;
    LayerMask m_blockingMask = LayerMask::Everything();
    mutable Ref<engine::Canvas> m_canvas;
};

}  // namespace engine
