/*
 * Runs the routines that take the player into and out of sessions: fade to black, change rig, load
 * an area, fade back in. Public operations start a routine and return, while ServerManager does
 * the network work and reports endings through events. m_isConnectingOrDisconnecting marks a
 * running sequence, so that a rig missing during the change is not taken for a lost session.
 * Single-player and networked rigs replace one another, and a new single-player rig must wait
 * until the old rig is gone. Blocks and locks are taken in this manager's name, and EndSequence
 * gives them back.
 */
#include "multiplayer/session/multiplayer_manager.h"

#include <array>
#include <charconv>

#include <unistd.h>

#include "audio/mixer/audio_mixer_manager.h"
#include "core/logging/logging.h"
#include "engine/audio/audio_listener.h"
#include "engine/http/web.h"
#include "engine/scene/runtime.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/session/server_manager.h"
#include "platform/provider_base.h"
#include "player/rig/screen_fade.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "world/startup/scene_config.h"
#include "world/startup/scene_loader.h"

namespace orvex {

using Platform::ProviderBase;

DESCRIBE_TYPE(MultiplayerManager) {
    FIELD(m_publicAddressUrl);
    FIELD(m_publicAddressTimeout);
}

namespace {

constexpr float kFadeTime = 0.5f;
constexpr float kSessionEndedSoundFade = 0.1f;
constexpr float kTitleInterval = 3;
constexpr float kVoiceStartUpWait = 3;
constexpr float kDialogAcceptTime = 10;
constexpr std::string_view kUnknownConnection = "SHUTDOWN_REASON_UNKNOWN_CONNECTION";

// Indexed by the numeric value of the reason, so the order must follow the enum. The first entry
// belongs to Ok and is never read, because MessageTermOf returns before the lookup. If the count
// grew without a new term here, the last entries would be empty text.
constexpr std::array<std::string_view, engine::net::kShutdownReasonCount> kMessageTerms = {
    "",
    kUnknownConnection,
    "SHUTDOWN_REASON_INCOMPATIBLE_CONFIGURATION",
    kUnknownConnection,
    "SHUTDOWN_REASON_HOST_DISCONNECTED",
    "SHUTDOWN_REASON_GAME_CLOSED",
    "SHUTDOWN_REASON_GAME_NOT_FOUND",
    "SHUTDOWN_REASON_MAX_CCU_REACHED",
    "SHUTDOWN_REASON_INVALID_REGION",
    "SHUTDOWN_REASON_GAME_ID_ALREADY_EXISTS",
    "SHUTDOWN_REASON_GAME_IS_FULL",
    "SHUTDOWN_REASON_INVALID_AUTHENTICATION",
    "SHUTDOWN_REASON_CUSTOM_AUTHENTICATION_FAILED",
    "SHUTDOWN_REASON_AUTHENTICATION_TICKET_EXPIRED",
    "SHUTDOWN_REASON_CLOUD_TIMEOUT",
    kUnknownConnection,
    kUnknownConnection,
    kUnknownConnection,
    "SHUTDOWN_REASON_CONNECTION_TIMEOUT",
    "SHUTDOWN_REASON_CONNECTION_REFUSED",
};

ModalDialogLoading* LoadingDialog() { return ModalDialogLoading::Instance.Get(); }

void HideLoadingDialog() {
    if (ModalDialogLoading* dialog = LoadingDialog()) dialog->Hide();
}

void HideMultiplayerDialog() {
    if (ModalDialogMultiplayer* dialog = ModalDialogMultiplayer::Instance.Get(); dialog && dialog->IsActive) {
        dialog->Hide();
    }
}

}  // namespace

std::optional<std::string_view> MultiplayerManager::MessageTermOf(ShutdownReason reason) {
    const auto code = static_cast<std::int32_t>(reason);
    if (reason == ShutdownReason::Ok) return std::nullopt;
    // Covers values outside the table, such as one equal to the count, which would read past its
    // end.
    if (code < 0 || code >= engine::net::kShutdownReasonCount) return kUnknownConnection;
    return kMessageTerms[static_cast<std::size_t>(code)];
}

// Consumes one number and one dot per round and accepts only when the text ends right after the
// fourth number. "1.2.3" ends with three parts and fails, "1.2.3." fails on the missing digits
// after its last dot, and a part of 256 fails on its range. Leading zeros pass and are read as
// decimal.
bool MultiplayerManager::IsIPv4Address(std::string_view text) {
    int parts = 0;
    while (true) {
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        int value = 0;
        // The limit of three digits comes before the conversion, so the value is at most 999 and
        // cannot overflow.
        if (digits == 0 || digits > 3 || std::from_chars(text.data(), text.data() + digits, value).ec != std::errc() ||
            value > 255) {
            return false;
        }
        ++parts;
        text.remove_prefix(digits);
        if (text.empty()) return parts == 4;
        if (text.front() != '.' || parts == 4) return false;
        text.remove_prefix(1);
    }
}

void MultiplayerManager::OnCreate() {
    Instance = this;
    // The first flow to register keeps the place, and OnDestroy clears it only if it is still this
    // one.
    if (!Platform::Session::Flow) Platform::Session::Flow = this;
}

void MultiplayerManager::OnStart() {
    ServerManager::OnSessionEnded->Subscribe(this, &MultiplayerManager::OnSessionEnded);
    ServerManager::OnServerUnresponsive->Subscribe(this, &MultiplayerManager::OnServerUnresponsive);
    ServerManager::OnServerTimeout->Subscribe(this, &MultiplayerManager::OnServerTimeout);
}

// A client's session that goes on without the player's rig, which a host's despawn of the player's own object takes
// with it, leaves the player nothing to play or leave with: the player leaves it, is told, and gets a rig back.
void MultiplayerManager::OnFrame() {
    // While a sequence runs, a missing rig is expected. A host is left alone too, since only a
    // client can lose its rig to another device's despawn.
    if (m_isConnectingOrDisconnecting || Player::Instance || Runtime::IsEnding()) return;
    ServerManager* manager = ServerManager::Instance.Get();
    if (!manager || !manager->InGame() || !manager->Runner() || !manager->Runner()->IsClient()) return;
    // The shutdown reason below has a message term, so OnSessionEnded takes over from here, tells
    // the player and brings back a rig.
    Logging::LogWarning("The session went on without this player's rig: leaving it", this);
    (void)manager->Runner()->Shutdown(ShutdownReason::Error);
}

void MultiplayerManager::OnDestroy() {
    ServerManager::OnSessionEnded->Unsubscribe(this, &MultiplayerManager::OnSessionEnded);
    ServerManager::OnServerUnresponsive->Unsubscribe(this, &MultiplayerManager::OnServerUnresponsive);
    ServerManager::OnServerTimeout->Unsubscribe(this, &MultiplayerManager::OnServerTimeout);
    if (Instance == this) Instance = nullptr;
    if (Platform::Session::Flow == this) Platform::Session::Flow = nullptr;
}

// Operations.

std::string MultiplayerManager::Connect(const Platform::ConnectRequest& request) {
    if (!request.isPublic) {
        // A private request without a name has nothing to join, so it hosts under a new code,
        // which is returned.
        if (!request.roomName) return HostPrivate(std::nullopt, request.region, request.area);
        JoinPrivate(*request.roomName, request.region, request.area);
        return *request.roomName;
    }
    Connect(request.roomName, true, request.region, request.area);
    // Without a name the result is empty, as the room is not known until the routine has found
    // one.
    return request.roomName.value_or(std::string());
}

void MultiplayerManager::Connect(std::optional<std::string> roomName, bool isPublic, std::optional<std::string> region,
                                 AreaType area) {
    // The arguments are moved into the routine, which outlives this call and the caller's own
    // strings.
    StartRoutine(ConnectSequence(std::move(roomName), isPublic, std::move(region), area));
}

void MultiplayerManager::Connect(AreaType area, std::optional<std::string> region) {
    Connect(std::nullopt, true, std::move(region), area);
}

std::string MultiplayerManager::HostPrivate(std::optional<std::string> roomName, std::optional<std::string> region,
                                            AreaType area) {
    // The name is settled here and not in the routine, so the caller has the code at once, before
    // the room exists.
    std::string name = roomName ? std::move(*roomName) : ServerManager::GenerateInviteCode();
    Connect(name, false, std::move(region), area);
    return name;
}

void MultiplayerManager::JoinPrivate(std::string roomName, std::optional<std::string> region, AreaType area) {
    Connect(std::move(roomName), false, std::move(region), area);
}

void MultiplayerManager::ConnectLocalNetwork() { StartRoutine(ConnectLocalNetworkSequence()); }

void MultiplayerManager::ConnectPrivateMachineName() {
    std::array<char, 256> name{};
    // One byte less than the buffer is offered, because a name that is cut short may come without
    // a terminating zero. The last byte stays zero and ends the string.
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == 0) {
        Logging::LogError("This machine has no name to host a room under", this);
        return;
    }
    Connect(std::string(name.data()), false, std::nullopt, AreaType::SocialHubInterior);
}

void MultiplayerManager::Disconnect(AreaType area) { StartRoutine(DisconnectSequence(area)); }

void MultiplayerManager::DestroyPlayer() {
    if (Player::Instance) Player::Instance->Destroy();
}

void MultiplayerManager::Leave() { StartRoutine(LeaveSequence()); }

// What the session manager reports.

void MultiplayerManager::OnSessionEnded(ShutdownReason reason) {
    std::optional<std::string_view> term = MessageTermOf(reason);
    // The player's own leave has a sequence of its own that brings back a rig. A session that ends well without
    // one (its runner went with a scene), other than with the game, has taken the player's rig away: the player is
    // told and brought back.
    if (!term && !m_isConnectingOrDisconnecting && !Runtime::IsEnding() && (!Player::Instance || IsNetworkedRig())) {
        term = kUnknownConnection;
    }
    if (!term) return;
    // Comes after the early return, so the player's own leave goes on undisturbed. A connect
    // sequence has to be stopped here, or it would wait forever for a networked rig that no longer
    // comes.
    StopAllRoutines();
    // A host who leaves ends the session for everyone: the player is told, but nothing has gone wrong.
    const std::string line = "Disconnected from server: " + std::string(engine::net::NameOf(reason));
    if (reason == ShutdownReason::DisconnectedByPluginLogic) {
        Logging::LogAlways(line, this);
    } else {
        Logging::LogError(line, this);
    }
    StartRoutine(SessionEndedSequence(std::string(*term), AreaType::SocialHubExteriorExit));
}

void MultiplayerManager::OnServerUnresponsive(bool isUnresponsive) {
    // Only the latest report counts. Without the stop, an older routine still in its fade could
    // show the dialog after the connection has recovered.
    m_unresponsiveRoutine.Stop();
    m_unresponsiveRoutine = StartRoutine(UnresponsiveSequence(isUnresponsive));
}

void MultiplayerManager::OnServerTimeout() {
    Logging::LogError("Disconnected from server due to timeout", this);
    ServerManager* manager = ServerManager::Instance.Get();
    if (!manager || !manager->Runner()) return;
    // The session-ended handling then tells the player that the host has gone.
    (void)manager->Runner()->Shutdown(ShutdownReason::DisconnectedByPluginLogic);
}

void MultiplayerManager::OnUnresponsiveDisconnect() { Disconnect(AreaType::SocialHubExteriorExit); }

// The sequences.

Routine MultiplayerManager::ConnectSequence(std::optional<std::string> roomName, bool isPublic,
                                            std::optional<std::string> region, AreaType area) {
    // Set before the first wait, so that OnFrame and OnSessionEnded already know of the sequence
    // when the rig goes.
    BeginSequence(area);
    if (ProviderBase::Instance) {
        ProviderBase::Instance->HighPerformanceModeCPU.Lock(this, ProviderBase::HighPerformanceType::Medium);
    }
    FadeSound(false, kFadeTime);
    co_await FadeToBlack();

    ServerManager* manager = ServerManager::Instance.Get();
    // Moving from one session to another passes through single-player: the old session takes its
    // rig along, and a temporary one carries the player through the loading.
    if (manager && manager->InGame()) {
        co_await manager->Leave();
        co_await WaitForNoRig();
        SpawnSinglePlayerRig();
        HideLoadingDialog();
        SetScreenFade(0);
        co_await LoadArea(AreaType::Unknown, true);
        // Undoes the blocks raised by SpawnSinglePlayerRig, since a successful connect does not go
        // through EndSequence. The rig's area block stays, as this rig is never placed and gives
        // way to the networked one.
        Player::DecreaseAllBlocks(this);
    }
    co_await LoadArea(area, true);

    ModalDialogLoading* dialog = LoadingDialog();
    if (dialog) dialog->Show(dialog->m_termsMatchmaking, false, true);
    co_await NextFrame();

    // Read again, because the manager may have changed during the waits above.
    manager = ServerManager::Instance.Get();
    if (!manager) {
        Logging::LogError("There is no session manager to connect with", this);
        HideLoadingDialog();
        EndSequence();
        co_return;
    }
    (void)manager->HostOrJoinAny(std::move(roomName), isPublic, std::move(region));
    Quat relativeRotation;
    if (dialog) {
        dialog->SetTitle(dialog->m_termsSetupScene);
        // Remembered before the rigs change, so that the dialog can be put at the same angle to
        // the new rig further down.
        relativeRotation = dialog->GetRelativeRotationToPlayer();
    }
    co_await NextFrame();

    // The single-player rig goes when the first networked object arrives, and the networked one comes with the
    // player's own object. A session that ends first stops this sequence.
    while (!IsNetworkedRig()) co_await NextFrame();
    RemoveAudioListener();

    // The dialog still belongs with the old rig's place, so it is moved to the new one before the
    // title changes.
    if ((dialog = LoadingDialog())) {
        dialog->ActivateToNewPlayer();
        dialog->ApplyRelativeRotationToPlayer(relativeRotation);
        dialog->Show(dialog->m_termsInitVoice, false, true);
    }
    co_await NextFrame();
    co_await RealSeconds(kVoiceStartUpWait);

    HideLoadingDialog();
    FadeSound(true, kFadeTime);
    // The new rig starts with a screen of its own. It is made black first, because FadeClear
    // returns at once on a clear screen.
    SetScreenFade(1);
    co_await FadeClear();
    // The performance level stays raised for the whole session.
    m_isConnectingOrDisconnecting = false;
}

Routine MultiplayerManager::DisconnectSequence(AreaType area) {
    BeginSequence(area);
    FadeSound(false, kFadeTime);
    co_await FadeToBlack();
    if (ServerManager* manager = ServerManager::Instance.Get()) co_await manager->Leave();
    // Outside a session nothing takes the single-player rig away, and it stays.
    if (!Player::Instance || IsNetworkedRig()) {
        co_await WaitForNoRig();
        SpawnSinglePlayerRig();
    }
    HideLoadingDialog();
    SetScreenFade(0);
    co_await LoadArea(area, false);
    // Only after the load, so that the rig does not arrive in an area that is not there yet.
    PlaceRig(area);
    FadeSound(true, kFadeTime);
    co_await FadeClear();
    EndSequence();
}

Routine MultiplayerManager::SessionEndedSequence(std::string messageTerm, AreaType area) {
    BeginSequence(area);
    FadeSound(false, kSessionEndedSoundFade);
    HideLoadingDialog();
    // A single-player rig that is already there stays.
    if (!Player::Instance || IsNetworkedRig()) {
        co_await WaitForNoRig();
        SpawnSinglePlayerRig();
    }

    // Cleared before the dialog shows, or an answer to an earlier message would end the wait below
    // at once. Without a dialog nobody could answer, so the message counts as accepted.
    m_accepted = false;
    if (ModalDialogMultiplayer* dialog = ModalDialogMultiplayer::Instance.Get()) {
        dialog->ShowDisconnected(messageTerm, {this, &MultiplayerManager::OnAccepted});
        dialog->AcceptAfter(kDialogAcceptTime);
    } else {
        m_accepted = true;
    }
    co_await RealSeconds(kFadeTime);
    co_await Seconds(kFadeTime);
    co_await FadeClear();

    // Lifts only the interface block, so that the player can answer the dialog. The other blocks
    // stay until EndSequence, and this one is taken again after the answer.
    if (Player::Instance) Player::Instance->UIInteractionBlock.Release(this);
    // Whatever closes the dialog before the player answers it (a teleport of the rig, another dialog) would leave the
    // player brought back untold: it comes back, counting on from where it was.
    for (float left = kDialogAcceptTime - kFadeTime * 2; !m_accepted; co_await NextFrame()) {
        left -= Time::Delta();
        ModalDialogMultiplayer* dialog = ModalDialogMultiplayer::Instance.Get();
        if (!dialog || dialog->IsActive) continue;
        dialog->ShowDisconnected(messageTerm, {this, &MultiplayerManager::OnAccepted});
        // A dialog that comes back with 4 seconds left accepts itself after 4, and one with 0.3
        // left stays for a full second.
        dialog->AcceptAfter(std::max(left, 1.0f));
    }
    if (Player::Instance) Player::Instance->UIInteractionBlock.Lock(this);

    co_await FadeToBlack();
    HideMultiplayerDialog();
    co_await LoadArea(area, false);
    PlaceRig(area);
    FadeSound(true, kFadeTime);
    co_await FadeClear();
    EndSequence();
}

Routine MultiplayerManager::UnresponsiveSequence(bool isUnresponsive) {
    // The dialog appears and goes behind a black screen. The same routine serves both reports, and
    // a recovery only hides it.
    co_await FadeToBlack();
    if (isUnresponsive) {
        if (ModalDialogMultiplayer* dialog = ModalDialogMultiplayer::Instance.Get()) {
            dialog->ShowServerUnresponsive({this, &MultiplayerManager::OnUnresponsiveDisconnect});
        }
    } else {
        HideMultiplayerDialog();
    }
    co_await FadeClear();
}

// Leaves the session and nothing more: no rig is spawned, no area is loaded and the screen is not
// faded back in. The flag keeps the session's end from starting a sequence of its own meanwhile.
Routine MultiplayerManager::LeaveSequence() {
    m_isConnectingOrDisconnecting = true;
    co_await FadeToBlack();
    if (ServerManager* manager = ServerManager::Instance.Get()) co_await manager->Leave();
    m_isConnectingOrDisconnecting = false;
}

Routine MultiplayerManager::ConnectLocalNetworkSequence() {
    std::string address;
    if (m_publicAddressUrl.empty()) {
        // The address that the lobby sees: the router's for games behind one, this machine's for copies on it.
        const Ref<ServerManager> manager = ServerManager::Instance.Get();
        // A missing manager counts as not logged in, and Login is then not called.
        const bool loggedIn = manager && co_await manager->Login();
        if (loggedIn && manager && manager->Runner()) address = manager->Runner()->AddressSeenByLobby();
        if (!IsIPv4Address(address)) {
            Logging::LogError(std::string("Could not learn this device's address: the lobby ") +
                                  (loggedIn ? "did not say" : "did not answer"),
                              this);
            co_return;
        }
    } else {
        engine::HttpRequest request;
        request.url = m_publicAddressUrl;
        request.timeout = m_publicAddressTimeout;
        // The longest IPv4 text has 15 characters, so 64 bytes are ample for a real answer and
        // keep out a whole page.
        request.maxResponseBytes = 64;
        const engine::HttpResponse response = co_await engine::Web::Send(std::move(request));
        address = response.body;
        // The check accepts digits and dots alone, so the line break that a text answer may end
        // with has to go first.
        std::erase(address, '\n');
        if (!response.Succeeded() || !IsIPv4Address(address)) {
            Logging::LogError("Could not learn this device's public IPv4 address: " +
                                  (response.Succeeded() ? std::string("the answer was not one") : response.error),
                              this);
            co_return;
        }
    }
    // The address serves as the name of a private room, so devices that are seen under the same
    // one ask for the same room.
    Connect(std::move(address), false, std::nullopt, AreaType::SocialHubInterior);
}

// The steps that they share. The manager owns every lock, fade and block that they take.

void MultiplayerManager::BeginSequence(AreaType area) {
    m_isConnectingOrDisconnecting = true;
    m_currentArea = area;
}

// DisconnectSequence and SessionEndedSequence both finish here, which also ends the performance
// lock that a connect took for the length of its session.
void MultiplayerManager::EndSequence() {
    Player::DecreaseAllBlocks(this);
    if (Player::Instance) Player::Instance->AreaBlock.Release(this);
    m_isConnectingOrDisconnecting = false;
    if (ProviderBase::Instance) ProviderBase::Instance->HighPerformanceModeCPU.Release(this);
}

Routine MultiplayerManager::FadeToBlack() {
    const Ref<Player> player = Player::Instance;
    // A screen that is already black is left so, which lets sequences that follow one another fade
    // without a flash.
    if (!player || !player->ScreenFade() || player->ScreenFade()->CurrentAlpha() >= 1) co_return;
    co_await player->ScreenFade()->FadeRoutine(kFadeTime, true);
}

Routine MultiplayerManager::FadeClear() {
    if (!Player::Instance) co_return;
    co_await NextFrame();
    // Looked up after the wait, since the rig may have changed or gone within that frame.
    const Ref<Player> player = Player::Instance;
    if (!player || !player->ScreenFade() || player->ScreenFade()->CurrentAlpha() <= 0) co_return;
    co_await player->ScreenFade()->FadeRoutine(kFadeTime, false);
}

// Waits without a limit, so it is meant for a rig that is on its way out. Callers that may be
// outside a session test for that first, as a single-player rig would stay and the wait would not
// end. The manager's own listener stands in until the next rig has been spawned.
Routine MultiplayerManager::WaitForNoRig() {
    AddAudioListener();
    while (Player::Instance) co_await NextFrame();
    HideMultiplayerDialog();
}

void MultiplayerManager::SpawnSinglePlayerRig() {
    SceneLoader::SpawnPlayer(Vec3(), Quat());
    // Black from the start, so that the player does not see the origin before the sequence clears
    // the screen.
    SetScreenFade(1);
    Player::IncreaseAllBlocks(this);
    // It waits at the world's origin, in the middle of an arena, until it is placed: it has not been there.
    if (Player::Instance) Player::Instance->AreaBlock.Lock(this);
    RemoveAudioListener();
}

void MultiplayerManager::PlaceRig(AreaType area) {
    if (!Player::Instance) return;
    // Teleports before the area block is released, so that the origin never counts as a place the
    // player has visited.
    Player::Instance->TeleportImmediately(area);
    Player::Instance->AreaBlock.Release(this);
}

Routine MultiplayerManager::LoadArea(AreaType area, bool keepDialogOpen) {
    ModalDialogLoading* dialog = LoadingDialog();
    if (dialog) dialog->Show(dialog->m_termsLoading, kTitleInterval, false, true);
    SetScreenFade(0);
    co_await NextFrame();
    const Ref<SceneConfig> config = SceneLoader::Instance ? SceneLoader::Instance->SceneConfig : nullptr;
    if (config) {
        (void)config->Load(area, true);
        // Load only starts the work, and LoadPercent is a fraction that is complete at 1. The
        // dialog is looked up each frame because it may come or go meanwhile. Without a loader or
        // config the step passes straight through.
        for (; config && config->LoadPercent < 1; co_await NextFrame()) {
            if ((dialog = LoadingDialog())) dialog->SetProgress(config->LoadPercent);
        }
    }
    // A caller that keeps the dialog has more to show in it and hides it later itself.
    if (keepDialogOpen) {
        SetScreenFade(0);
    } else {
        HideLoadingDialog();
    }
}

void MultiplayerManager::FadeSound(bool fadeIn, float time) {
    if (const Ref<AudioMixerManager> mixer = AudioMixerManager::Instance()) mixer->FadeAudio(this, fadeIn, time);
}

void MultiplayerManager::SetScreenFade(float level) {
    if (Player::Instance && Player::Instance->ScreenFade()) Player::Instance->ScreenFade()->SetFadeLevel(level);
}

// True only when the current rig is the networked player itself. It stays false while the
// single-player rig is still there or either of the two is missing, which is what ConnectSequence
// polls for.
bool MultiplayerManager::IsNetworkedRig() {
    const Player* rig = Player::Instance.Get();
    const LocalPlayer* networked = LocalPlayer::LocalPlayerInstance.Get();
    return rig && networked && rig == networked;
}

void MultiplayerManager::AddAudioListener() {
    // Repeated calls keep the one listener.
    if (!m_audioListener) m_audioListener = &Owner().AddComponent<engine::AudioListener>();
}

void MultiplayerManager::RemoveAudioListener() {
    if (m_audioListener) engine::Destroy(*m_audioListener);
    // Cleared so that the next AddAudioListener makes a new one.
    m_audioListener = nullptr;
}

}  // namespace orvex
