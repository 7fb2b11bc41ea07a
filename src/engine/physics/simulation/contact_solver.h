#pragma once

#include <span>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include "engine/physics/simulation/pair.h"

namespace engine::sim {

class Body;

/// Finds the contact points of solid pairs and the impulses that keep them apart.
class ContactSolver {
public:
    ContactSolver();

    /// Brings the pair's manifold up to date.
    void Collide(Pair& pair);
    /// Frees the manifold, which must not outlive either fixture's body or kind of shape.
    void Forget(Pair& pair);
    /// Changes the velocities of the dynamic bodies of these pairs, each of which has a manifold.
    void Solve(std::span<Pair* const> pairs, float step, uint64_t stepNumber);

    /// The points that touch or pushed in the last solution, as the first fixture sees them.
    static ContactPoints TouchingPoints(const Pair& pair);

private:
    btDefaultCollisionConfiguration m_configuration;
    btSphereBoxCollisionAlgorithm::CreateFunc m_sphereBox;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btSequentialImpulseConstraintSolver m_solver;
    btContactSolverInfo m_settings;
    btManifoldArray m_found;
    std::vector<btPersistentManifold*> m_manifolds;
    std::vector<Body*> m_bodies;
};

}  // namespace engine::sim
