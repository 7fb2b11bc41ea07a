#pragma once

#include <string>

#include "core/config/config_assets.h"
#include "core/prelude.h"
#include "engine/scene/component.h"

// The developer menu's named parts that do nothing in this build, kept so that developer scenes can name them.

namespace orvex {

/// Where debug-menu messages go. Write them with `DEBUG_MENU_LOG`, which only builds with a debug menu compile.
class DebugMenu : public Component {
    DECLARE_TYPE(DebugMenu, Component);

public:
    static inline PerRun<Ref<DebugMenu>> Instance;

    void LogConsoleMessage(const std::string& /*message*/) {}
    void LogPoolMessage(const std::string& /*message*/) {}

private:
    void OnCreate() override { Instance = Ref<DebugMenu>(this); }
};

class DebugMenuApplicationStatus : public Component {
    DECLARE_TYPE(DebugMenuApplicationStatus, Component);
};

class DebugMenuLoader : public Component {
    DECLARE_TYPE(DebugMenuLoader, Component);
};

class GameDebugger : public Component {
    DECLARE_TYPE(GameDebugger, Component);
};

class MissionDebugger : public SingletonConfigAsset<MissionDebugger> {
    DECLARE_TYPE(MissionDebugger, SingletonConfigAsset<MissionDebugger>);
};

class MissionDebuggingDisplay : public Component {
    DECLARE_TYPE(MissionDebuggingDisplay, Component);
};

class MissionDebuggingMenu : public Component {
    DECLARE_TYPE(MissionDebuggingMenu, Component);
};

}  // namespace orvex

#if defined(DEBUG_MENU) || defined(DEBUG_MENU_VERBOSE)
#define DEBUG_MENU_LOG(kind, message)                                                           \
    do {                                                                                        \
        if (const auto& menu = ::orvex::DebugMenu::Instance) menu->Log##kind##Message(message); \
    } while (false)
#else
#define DEBUG_MENU_LOG(kind, message) \
    do {                              \
    } while (false)
#endif
