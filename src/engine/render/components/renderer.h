#pragma once

#include "engine/math/shapes.h"
#include "engine/render/assets/property_block.h"
#include "engine/scene/component.h"

namespace engine {

class DrawList;
class Material;

/// The order of components that follow something in the late phase.
inline constexpr int kAfterEverythingHasMoved = 10000;

/// The base of everything that is seen. It shows while it is enabled, to the cameras that see its object's layer.
/// A subclass that overrides `OnEnable`, `OnDisable` or `OnParentChanged` must call this class's.
class Renderer : public Component {
    DECLARE_TYPE(Renderer, Component);

public:
    /// The enabled ones, in no particular order. Enabling or disabling one invalidates the span.
    static std::span<Renderer* const> All();
    /// Rises whenever one is enabled or disabled, and so whenever one goes.
    static uint64_t ListVersion();

    Renderer();
    ~Renderer() override;

    /// Adds what it shows, once for each view that may see its bounds. It must not change the scene.
    virtual void Draw(DrawList& list) = 0;
    virtual Bounds WorldBounds() const = 0;
    /// Transparent renderers of one sort order are drawn from the farthest of these points to the nearest.
    virtual Vec3 SortPoint() const { return WorldBounds().center; }
    /// Whether it is a `MeshRenderer` that is drawn as part of the merged scenery instead.
    virtual bool IsScenery() const { return false; }

    /// Changes to it show on every renderer that shares it.
    Material& SharedMaterial() const;
    /// Whether content or code has given it one; otherwise it wears the usual one of its kind.
    bool HasMaterial() const { return static_cast<bool>(m_material); }
    /// The caller keeps it alive. With none, the renderer goes back to the usual one of its kind.
    void SetMaterial(const Ref<Material>& material) { m_material = material; }
    /// A material for this renderer alone, copied from the shared one on first use.
    Material& OwnMaterial();

    /// Values that replace the material's for this renderer. With any, it costs a draw call of its own.
    PropertyBlock& Properties() { return m_properties; }
    const PropertyBlock& Properties() const { return m_properties; }
    void SetProperties(const PropertyBlock& properties) { m_properties = properties; }

    /// Within a material's queue, a higher order is drawn later, however far away it is.
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    float DrawDistance() const { return m_drawDistance; }
    /// Whether it lies under a `HeadLockedOverlay`.
    bool IsOverlay() const { return m_isOverlay; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    /// The path of the material for when none is set.
    virtual std::string_view UsualMaterial() const { return "materials/sprite"; }

private:
    Ref<Material> m_material;
    mutable Ref<Material> m_usualMaterial;
    PropertyBlock m_properties;
    int m_sortOrder = 0;
    float m_drawDistance =
        0;  ///< Metres beyond which it is not drawn, before the level-of-detail bias. 0 for no limit.
    std::unique_ptr<Material> m_ownMaterial;
    int m_listIndex = -1;
    bool m_isOverlay = false;
};

}  // namespace engine
