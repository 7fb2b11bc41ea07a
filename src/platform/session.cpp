/*
 * Forwards connect and disconnect requests to the registered `Flow`, and does without one when
 * multiplayer is absent.
 */
#include "platform/session.h"

#include "core/logging/logging.h"
#include "engine/content/project.h"

namespace orvex::Platform {

std::string Session::NetworkVersion() {
    const Json& version = ProjectSettings::Get().document["networkVersion"];
    // Without a text "networkVersion", builds share the project's version instead.
    return version.IsText() ? version.AsText() : ProjectSettings::Get().version;
}

std::optional<std::string> Session::Connect(const ConnectRequest& request) {
    if (Flow) return Flow->Connect(request);
    Logging::LogError("Cannot connect: multiplayer is not available", typeid(Session));
    return std::nullopt;
}

void Session::Disconnect(AreaType area) {
    if (Flow) Flow->Disconnect(area);
}

}  // namespace orvex::Platform
