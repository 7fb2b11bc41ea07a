#include "engine/content/scene_loading.h"

#include "engine/content/internal/library.h"
#include "engine/scene/internal/world.h"
#include "engine/scene/time.h"
#include "engine/system/log.h"

namespace engine {
namespace {

std::vector<ScenePreparer>& Preparers() {
    static std::vector<ScenePreparer> preparers;
    return preparers;
}

std::string PathOf(std::string_view name) { return fmt::format("scenes/{}", name); }

Scene& Open(std::string name, std::unique_ptr<Object> holder) {
    Scene& scene = Scene::Create(std::move(name));
    World::Get().Place(World::TakeChildren(*holder), scene);
    Scene::OnLoaded->Raise(scene);
    return scene;
}

void LogFailure(std::string_view name, const ContentFault& fault) {
    LogError("Cannot load the scene \"{}\": {}", name, fault.what());
}

/// What the scenes that load at once may do of their expanding and reading in one frame, together: a millisecond or two
/// on a quiet machine, since a single step may overrun it. An object expanded and a component's fields read count one
/// each, and a file read for the expansion, or brought in by the fields, counts as its `kFileCost`.
constexpr std::size_t kWorkPerFrame = 800;

struct WorkBudget {
    std::uint64_t frame = UINT64_MAX;
    std::size_t left = 0;
};

PerRun<WorkBudget> workBudget;

/// The share of this frame's work that is left; the scenes that asked first are served first.
std::size_t& WorkLeftThisFrame() {
    WorkBudget& budget = *workBudget;
    if (budget.frame != Time::FrameCount()) budget = {.frame = Time::FrameCount(), .left = kWorkPerFrame};
    return budget.left;
}

/// For a step that cannot be cut into shares: waits for a frame in which no other scene has worked yet, and takes its
/// whole share, so that two such steps, or one and another scene's share, never fall in one frame.
Task<> WholeFrame() {
    while (WorkLeftThisFrame() < kWorkPerFrame) co_await NextFrame();
    WorkLeftThisFrame() = 0;
}

/// Expanding the document, building the objects, decoding ahead, reading their fields and running their hooks each get
/// frames of their own.
Task<> LoadInSteps(std::string name, std::shared_ptr<float> progress) {
    try {
        co_await NextFrame();
        Documents::SceneExpansion expansion(Library::Get().Files(), PathOf(name));
        while (!expansion.Continue(WorkLeftThisFrame())) co_await NextFrame();
        *progress = 0.3f;
        co_await NextFrame();
        co_await WholeFrame();
        Library::SceneBuild build(PathOf(name));
        *progress = 0.4f;
        co_await NextFrame();
        co_await WholeFrame();
        build.DecodeAhead();
        *progress = 0.5f;
        co_await NextFrame();
        while (!build.ReadFields(WorkLeftThisFrame())) co_await NextFrame();
        std::unique_ptr<Object> holder = build.Take();
        for (const ScenePreparer prepare : Preparers()) co_await prepare(*holder);
        *progress = 0.8f;
        co_await NextFrame();
        co_await WholeFrame();
        Open(name, std::move(holder));
    } catch (const ContentFault& fault) {
        LogFailure(name, fault);
        throw;
    }
}

Task<> UnloadNextFrame(std::string name) {
    co_await NextFrame();
    Scene* const scene = Scene::Find(name);
    if (!scene) {
        LogError("Cannot unload the scene \"{}\": it is not loaded", name);
        throw TaskFailure("the scene is not loaded");
    }
    scene->Unload();
}

}  // namespace

Scene* LoadScene(std::string_view name) {
    try {
        return &Open(std::string(name), Library::Get().BuildScene(PathOf(name)));
    } catch (const ContentFault& fault) {
        LogFailure(name, fault);
        return nullptr;
    }
}

void AddScenePreparer(ScenePreparer preparer) { Preparers().push_back(preparer); }

SceneOperation LoadSceneAsync(std::string name) {
    const auto progress = std::make_shared<float>(0);
    return {LoadInSteps(std::move(name), progress), progress};
}

SceneOperation UnloadSceneAsync(std::string name) {
    return {UnloadNextFrame(std::move(name)), std::make_shared<float>(0)};
}

}  // namespace engine
