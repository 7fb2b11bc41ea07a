#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class Renderer;
}  // namespace engine

namespace orvex {

class NonRepeatingRandomMaterial;
class NonRepeatingRandomMesh;

/// Gives renderers a material from a list.
class RandomMaterial : public Component {
    DECLARE_TYPE(RandomMaterial, Component);

public:
    void RandomiseMaterial();

private:
    void OnEnable() override;

    Ref<NonRepeatingRandomMaterial> m_randomMaterialConfig;
    std::vector<Ref<Renderer>> m_renderers;
    bool m_randomiseOnEnable = true;
    bool m_useRandomMaterialPerRenderer = false;
};

/// Gives renderers a mesh from a list.
class RandomMesh : public Component {
    DECLARE_TYPE(RandomMesh, Component);

public:
    void RandomiseMesh();

private:
    void OnEnable() override;

    Ref<NonRepeatingRandomMesh> m_randomMeshConfig;
    std::vector<Ref<MeshRenderer>> m_meshFilters;
    bool m_randomiseOnEnable = true;
    bool m_useRandomPerObject = true;
};

/// Gives its object a random pose at one point of its life, and its authored one back at another.
class RandomTransform : public Component {
    DECLARE_TYPE(RandomTransform, Component);

public:
    enum class Event { Enabled, Created, Disabled, Never };
    enum class Space { World, Self };

    void Randomise();
    void Reset();

private:
    void OnCreate() override;
    void OnEnable() override { Handle(Event::Enabled); }
    void OnDisable() override { Handle(Event::Disabled); }
    void Handle(Event event);
    void RandomisePosition();
    void RandomiseRotation();

    Event m_whenToRandomise = Event::Enabled;
    Event m_whenToReset = Event::Disabled;
    Space m_space = Space::World;
    bool m_doPosition = false;
    bool m_additivePosition = false;
    RangedVector3 m_positionRange;
    bool m_doRotation = false;
    bool m_additiveRotation = false;
    RangedVector3 m_rotationRange;  ///< Euler degrees.
    bool m_doScale = false;
    RangedVector3 m_scaleRange;

    Vec3 m_baseLocalPos;
    Quat m_baseLocalRot;
    Vec3 m_baseLocalScale = kOne;
};

}  // namespace orvex
