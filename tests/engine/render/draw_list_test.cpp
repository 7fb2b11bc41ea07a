#include "engine/render/draw_list.h"

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "support/scene_test.h"

namespace engine {
namespace {

class DrawListTest : public SceneTest {
protected:
    struct Thing {
        const Material& material;
        float distance;
        bool unique;
        Mesh mesh{MeshData{.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .indices = {0, 1, 2}}};
    };

    /// The opaque things in the order that their calls come.
    std::string Order(OpaqueSortMode mode) {
        DrawList list;
        list.Begin({.opaqueSortMode = mode});
        for (const Thing& thing : things) {
            list.SetSource({.distance = thing.distance, .unique = thing.unique});
            list.AddMesh(thing.mesh, 0, thing.material, Mat4(1));
        }
        std::string order;
        for (const DrawList::Call& call : list.Finish()) {
            for (size_t i = 0; i < std::size(things); ++i) {
                if (call.look.mesh == &things[i].mesh) order += static_cast<char>('a' + i);
            }
        }
        return order;
    }

    Material stone;
    Material wood;
    // Two that can be instanced and two pieces of merged scenery, in the order that they are added.
    Thing things[4] = {{stone, 5, false}, {wood, 1, false}, {stone, 4, true}, {stone, 2, true}};
};

TEST_F(DrawListTest, TheOpaqueOrderFollowsTheViewsSortMode) {
    EXPECT_EQ(Order(OpaqueSortMode::Default), "abdc");
    EXPECT_EQ(Order(OpaqueSortMode::FrontToBack), "bdca");
    EXPECT_EQ(Order(OpaqueSortMode::NoDistanceSort), "abcd");
}

}  // namespace
}  // namespace engine
