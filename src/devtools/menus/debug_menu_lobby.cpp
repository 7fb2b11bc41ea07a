/*
 * Shows the session list and the state of the current connection, and offers shortcuts for
 * connecting and hosting. Two static events of the server manager drive it: one rebuilds the rows,
 * the other refreshes the labels, and `OnEnable` calls both handlers once so that the panel is
 * filled at once. A click on a row leads back, through its index, to the copy of the session kept
 * in `m_listed`. The player-count stepper works in both directions, reading the configured count
 * and writing changes back to the manager.
 */
#include "devtools/menus/debug_menu_lobby.h"

#include "devtools/menus/debug_menu_controls.h"
#include "engine/net/runner.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "multiplayer/session/multiplayer_manager.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {
namespace {

// Labels are optional, so a panel can leave out those it does not need.
void Show(const Ref<TextGraphic>& label, std::string_view text) {
    if (label) label->SetText(text);
}

std::string AppVersion() { return engine::net::AppSettings::Global().m_appVersion; }

}  // namespace

DESCRIBE_TYPE(DebugMenuLobby) {
    FIELD(m_lobbyTemplate);
    FIELD(m_content);
    FIELD(m_connectionType);
    FIELD(m_currentRoomName);
    FIELD(m_currentAppVersion);
    FIELD(m_isPublic);
    FIELD(m_maxPlayers);
    OPERATION(AutoConnectPrivateMachine);
    OPERATION(OnMaxPlayerValueChanged);
}

void DebugMenuLobby::OnEnable() {
    ServerManager::OnSessionsUpdated->Subscribe(this, &DebugMenuLobby::UpdateList);
    ServerManager::OnStartGame->Subscribe(this, &DebugMenuLobby::OnStartGame);
    // `SetValue` raises no event, so showing the count does not write it back to the manager.
    ShowPlayerCount();
    if (m_maxPlayers) m_maxPlayers->OnValueChanged.Subscribe(this, &DebugMenuLobby::OnMaxPlayerValueChanged);
    Show(m_currentAppVersion, AppVersion());
    const Ref<ServerManager>& manager = ServerManager::Instance;
    // Without a manager or a list, an empty span is passed, which clears rows left from the last
    // time the panel was open.
    UpdateList(manager && manager->SessionList() ? std::span<const engine::net::SessionInfo>(*manager->SessionList())
                                                 : std::span<const engine::net::SessionInfo>());
    // The argument is ignored by the handler; the call just fills the labels from the current
    // state.
    OnStartGame(true);
}

void DebugMenuLobby::OnDisable() {
    // The events are static and do not belong to this panel, so what `OnEnable` subscribed has to
    // be removed here.
    ServerManager::OnSessionsUpdated->Unsubscribe(this, &DebugMenuLobby::UpdateList);
    ServerManager::OnStartGame->Unsubscribe(this, &DebugMenuLobby::OnStartGame);
    if (m_maxPlayers) m_maxPlayers->OnValueChanged.Unsubscribe(this, &DebugMenuLobby::OnMaxPlayerValueChanged);
}

void DebugMenuLobby::UpdateList(std::span<const engine::net::SessionInfo> sessions) {
    if (!m_content || !m_lobbyTemplate) return;
    // The children are copied first, so the loop does not walk the live list while rows are being
    // destroyed. Everything under the content goes, so the template must be kept elsewhere.
    for (Object* row : std::vector<Object*>(m_content->Children().begin(), m_content->Children().end())) {
        Destroy(*row);
    }
    // The span only borrows the sessions, but a click can come long after this call, so the panel
    // keeps its own copy.
    m_listed.assign(sessions.begin(), sessions.end());
    for (size_t index = 0; index < m_listed.size(); ++index) {
        Object& row = Instantiate(*m_lobbyTemplate, m_content.Get());
        // The template may be kept inactive, so the copy is switched on explicitly.
        row.SetActive(true);
        if (const Ref<TextGraphic> text = row.GetComponentInChildren<TextGraphic>(Inactive::Include)) {
            text->SetText(m_listed[index].name);
        }
        if (const Ref<Button> button = row.GetComponentInChildren<Button>(Inactive::Include)) {
            // Capturing the index rather than a reference into `m_listed` leaves nothing dangling
            // when the next update reassigns the vector.
            button->OnClick().Subscribe(this, [this, index] { ConnectToListed(index); });
        }
    }
}

void DebugMenuLobby::ConnectToListed(size_t index) {
    // The list may have become shorter since the row was made: index 4 with three sessions left
    // does nothing.
    if (index < m_listed.size()) ConnectToRoom(m_listed[index]);
}

void DebugMenuLobby::OnStartGame(bool /*success*/) {
    const Ref<ServerManager>& manager = ServerManager::Instance;
    // Without a manager the labels keep their last text.
    if (!manager) return;
    Show(m_currentAppVersion, AppVersion());
    Show(m_connectionType, manager->IsStateAuthority() ? "Host" : "Client");
    Show(m_currentRoomName, manager->RoomName());
    const engine::net::Runner* runner = manager->Runner();
    if (!runner) {
        Show(m_isPublic, "-");
    } else {
        const auto& info = runner->SessionInfo();
        // A runner that has no session info yet is shown as "Private", the same as a hidden
        // session.
        Show(m_isPublic, info && info->isVisible ? "Public" : "Private");
    }
}

void DebugMenuLobby::OnMaxPlayerValueChanged(float value) {
    if (const Ref<ServerManager>& manager = ServerManager::Instance) {
        // The cast drops the fraction, so 4.9 is passed on as 4.
        manager->SetConfiguredPlayerCount(static_cast<std::int32_t>(value));
    }
}

void DebugMenuLobby::ShowPlayerCount() {
    const Ref<ServerManager>& manager = ServerManager::Instance;
    // 8 stands in when there is no manager to ask.
    if (m_maxPlayers) m_maxPlayers->SetValue(static_cast<float>(manager ? manager->ConfiguredPlayerCount() : 8));
}

void DebugMenuLobby::AutoConnect() {
    if (const Ref<MultiplayerManager>& manager = MultiplayerManager::Instance) {
        manager->Connect(std::nullopt, true, std::nullopt, AreaType::SocialHubInterior);
    }
}

void DebugMenuLobby::AutoConnectPrivateMachine() {
    // The stepper is brought back to the manager's configured count before connecting.
    ShowPlayerCount();
    if (const Ref<MultiplayerManager>& manager = MultiplayerManager::Instance) manager->ConnectPrivateMachineName();
}

void DebugMenuLobby::AutoConnectLocalNetwork() {
    ShowPlayerCount();
    if (const Ref<MultiplayerManager>& manager = MultiplayerManager::Instance) manager->ConnectLocalNetwork();
}

void DebugMenuLobby::HostPrivate() {
    ShowPlayerCount();
    // Without a multiplayer manager nothing is hosted. The result of the call is discarded on
    // purpose, so this method does not report the outcome.
    if (const Ref<MultiplayerManager>& manager = MultiplayerManager::Instance) {
        (void)manager->HostPrivate(std::nullopt, std::nullopt, AreaType::SocialHubInterior);
    }
}

}  // namespace orvex
