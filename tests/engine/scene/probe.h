#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/scene_test.h"

namespace engine {

/// Notes each of its hooks as "Object.Hook", and runs whatever the test has attached to that line.
class Probe : public Component {
    DECLARE_TYPE(Probe, Component);

public:
    static inline PerRun<std::vector<std::string>> Lines;
    static inline PerRun<std::map<std::string, std::function<void(Probe&)>>> Actions;

    static void On(const std::string& line, std::function<void(Probe&)> action) {
        (*Actions)[line] = std::move(action);
    }
    /// The lines since the last call, joined by blanks.
    static std::string Take() { return fmt::format("{}", fmt::join(std::exchange(*Lines, {}), " ")); }

    void Note(const std::string& what) {
        const std::string line = Owner().Name() + "." + what;
        Lines->push_back(line);
        if (auto action = Actions->extract(line)) action.mapped()(*this);
    }

    Ref<Object> m_other;

private:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Paused" : "Resumed"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

}  // namespace engine
