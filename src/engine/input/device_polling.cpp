/*
 * Registers one system in the PollDevices stage that updates the desktop input, the headset and
 * the actions.
 */
#include "engine/input/device_polling.h"

#include "engine/input/actions/action_table.h"
#include "engine/input/desktop_input.h"
#include "engine/input/headset.h"
#include "engine/scene/per_run.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

PerRun<DevicePolling> s_polling;

}  // namespace

DevicePolling::DevicePolling() {
    Runtime::AddSystem(Stage::PollDevices, [] {
        // The actions read both devices and so come last; any earlier, they would act on the
        // previous frame's input.
        DesktopInput::Get().Poll(Time::UnscaledDelta());
        Headset::Get().Poll(Time::UnscaledDelta());
        ActionTable::UpdateAll(Time::UnscaledDelta());
    });
}

void DevicePolling::Start() { static_cast<void>(*s_polling); }

}  // namespace engine
