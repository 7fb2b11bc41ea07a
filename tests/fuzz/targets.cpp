#include "fuzz/targets.h"

#include <cstdlib>
#include <fstream>

#include "analytics/client/event_queue.h"
#include "core/saves/player_data_manager.h"
#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/input/headset.h"
#include "engine/input/scripted_headset.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "platform/invite_data.h"
#include "support/temporary_folder.h"

namespace orvex {
namespace {

void Put(const std::filesystem::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// The input stands as the document of every save class at once.
void FuzzSave(std::string_view input) {
    const TemporaryFolder folder;
    for (const auto& saveClass : SaveClass::All()) Put(folder / (saveClass->Key() + ".json"), input);
    const Runtime runtime({DefaultContentFolders(), folder.Path()});
    Headset::Get().Use<ScriptedHeadset>();
    Instantiate(*Content::Load<Object>("templates/systems/platform"));
    for (const auto& saveClass : SaveClass::All()) PlayerDataManager::Instance().Get(*saveClass);
}

void FuzzQueue(std::string_view input) {
    using namespace Tidewell::Analytics;
    const TemporaryFolder folder;
    Put(folder / "queue.json", input);
    EventQueue queue(folder / "queue.json", {});
    EventBatch batch = EventBatch::FromEventQueue(queue.Size(), queue);
    if (!Json::Parse(batch.EventsAsJSON())) std::abort();
    batch.RequeueBatchItems(queue);
}

void FuzzInvite(std::string_view input) {
    const auto invite = Platform::InviteData::FromJsonString(input);
    if (invite && !Platform::InviteData::FromJsonString(invite->ToJsonString())) std::abort();
}

void FuzzContent(std::string_view input) {
    const Runtime runtime({});
    Content::Define("base", R"({ "SphereCollider": {}, "children": [{ "name": "Child" }] })");
    Content::Define("input", std::string(input));
    CheckContent();
}

}  // namespace

const std::map<std::string_view, FuzzTarget>& FuzzTargets() {
    static const std::map<std::string_view, FuzzTarget> targets{
        {"save", FuzzSave}, {"queue", FuzzQueue}, {"invite", FuzzInvite}, {"content", FuzzContent}};
    return targets;
}

}  // namespace orvex
