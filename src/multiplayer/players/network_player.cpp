#include "multiplayer/players/network_player.h"

#include <algorithm>

#include "analytics/analytics_service.h"
#include "core/config/game_config.h"
#include "core/config/team_looks.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "core/unlockables/unlockable_list.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "gameplay/fruit/fruit_manager.h"
#include "multiplayer/comfort/player_space_invader.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/pad/synced_pad_controller_base.h"
#include "multiplayer/players/input_data.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_socket.h"
#include "multiplayer/players/player_data.h"
#include "multiplayer/players/refusal_log.h"
#include "multiplayer/players/remote_player.h"
#include "multiplayer/players/session_arrivals.h"
#include "multiplayer/props/prop_home.h"
#include "multiplayer/session/multiplayer_manager.h"
#include "multiplayer/session/server_manager.h"
#include "platform/online/local_online_services.h"
#include "platform/provider_base.h"
#include "player/locomotion/player_movement_controller.h"
#include "player/locomotion/teleport_location.h"

namespace orvex {

using engine::net::NetworkBehaviourId;

namespace {

constexpr size_t kNameCapacity = 32;  // Characters of `PlayerName`.

/// The first characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return text.substr(0, end);
}

std::string_view TrimmedEnd(std::string_view text) {
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

/// A name as the host keeps it: plain, as the game's own name check leaves it, and cut to what `PlayerName` holds.
std::string KeptName(std::string_view sent) {
    const std::string plain = Platform::PlainPlayerName(sent);
    return std::string(TrimmedEnd(FirstCharacters(plain, kNameCapacity)));
}

/// The name, or, when another player of the room has it already, the name with the lowest number that sets it apart.
std::string NameApart(const NetworkPlayer& self, const std::string& name) {
    const auto isTaken = [&](const std::string& candidate) {
        return std::ranges::any_of(FindComponents<NetworkPlayer>(), [&](const Ref<NetworkPlayer>& other) {
            return other.Get() != &self && other->IsSpawned() && &other->Runner() == &self.Runner() &&
                   other->PlayerName.Get().ToString() == candidate;
        });
    };
    if (name.empty() || !isTaken(name)) return name;
    for (int number = 2;; ++number) {
        const std::string suffix = fmt::format(" {}", number);
        std::string candidate = std::string(TrimmedEnd(FirstCharacters(name, kNameCapacity - suffix.size()))) + suffix;
        if (!isTaken(candidate)) return candidate;
    }
}

}  // namespace

DESCRIBE_TYPE(NetworkPlayer) {
    FIELD(m_remotePlayerTemplate).Required();
    FIELD(m_leftNetworkHand).Required();
    FIELD(m_rightNetworkHand).Required();
    FIELD(m_networkHead).Required();
    FIELD(m_body).Required();
    FIELD(m_avatar);
    FIELD(m_networkedPlayerAvatar);
    FIELD(m_networkPad);
    FIELD(m_padHologram);
    FIELD(m_hitBoxRootTransform);
    FIELD(m_speaker);
    FIELD(m_socketHead);
    OPERATION(TogglePad);
    OPERATION(SetVoiceChatMode);
}

void NetworkPlayer::OnCreate() {
    m_playerData = GetComponent<orvex::PlayerData>();
    m_playerSpaceInvader = GetComponent<orvex::PlayerSpaceInvader>();
}

Ref<NetworkHand> NetworkPlayer::DominantHand() const {
    const bool flipped =
        m_playerData && m_playerData->IsSpawned() && m_playerData->PlayerSettings.Get().FlipMovementHands();
    return flipped ? m_leftNetworkHand : m_rightNetworkHand;
}

Ref<NetworkHand> NetworkPlayer::UndominantHand() const {
    return DominantHand() == m_leftNetworkHand ? m_rightNetworkHand : m_leftNetworkHand;
}

std::string NetworkPlayer::PlainName() const {
    // A fair host keeps names so already; a client draws none that a lying host wrote as a tall, an invisible or a
    // second one.
    return Platform::PlainPlayerName(PlayerName.Get().ToString());
}

Vec3 NetworkPlayer::InterpolatedFeetPosition() const {
    return m_netVector3Interpolator ? m_netVector3Interpolator.Value() : FeetPosition.Get();
}

Ref<orvex::Faction> NetworkPlayer::Faction() const {
    const Ref<AssetsHolder<orvex::Faction>> holder = AssetsHolder<orvex::Faction>::Instance;
    return holder ? holder->Get(FactionId) : nullptr;
}

void NetworkPlayer::SetFaction(const Ref<orvex::Faction>& faction) {
    const Ref<AssetsHolder<orvex::Faction>> holder = AssetsHolder<orvex::Faction>::Instance;
    FactionId = holder ? holder->IndexOf(faction) : -1;
}

// Spawning and despawning.

void NetworkPlayer::OnNetworkSpawned() {
    if (const Ref<ServerManager> manager = ServerManager::Instance)
        manager->NetworkPlayerSpawned(InputAuthority(), *this);
    m_netVector3Interpolator = engine::net::Interpolator<Vec3>(FeetPosition);
    m_keptBody.Reset();
    if (HasInputAuthority()) {
        SpawnLocalPlayer();
    } else {
        TakeRemotePlayer();
    }
}

void NetworkPlayer::SpawnLocalPlayer() {
    // The session's ticks step physics from now on; the single-player rig's spawn gives it back to the frames.
    engine::Physics::SetAutoSimulation(false);
    Runner().SetSimulatePhysics(true);

    Vec3 position = Owner().Position();
    Quat rotation = Owner().Rotation();
    if (const Ref<MultiplayerManager> flow = MultiplayerManager::Instance) {
        const auto location = TeleportLocation::FindTeleportLocation(flow->CurrentArea());
        if (location && location->m_locationTransform) {
            const Object& arrival = *location->m_locationTransform;
            const Ref<SessionArrivals> spread = arrival.GetComponent<SessionArrivals>();
            const Ref<Object> spot = spread ? spread->SpotFor(InputAuthority()) : nullptr;
            const Object& place = spot ? *spot : arrival;
            position = place.Position();
            rotation = place.Rotation();
        }
    }
    const Ref<GameConfig> config = GameConfig::Instance();
    const Ref<orvex::LocalPlayer> rigTemplate = config ? config->NetworkPlayerTemplate() : nullptr;
    if (!rigTemplate) {
        Logging::LogError("The game's configuration names no networked rig", this);
    } else {
        orvex::LocalPlayer& rig = Instantiate(*rigTemplate, position, rotation, &Owner());
        // A second networked rig removes itself as it is made.
        if (orvex::LocalPlayer::LocalPlayerInstance == &rig) {
            m_localPlayer = &rig;
            rig.Initialise(*this);
            // The spot is for the player's feet, not for the middle of the play area: a head that stands away from that
            // would arrive as far from the spot, inside whatever stands beside it. Its facing is for the head's too,
            // and the rig, which has had no frame yet, has not turned with a head that the runtime holds turned in the
            // play area: it would arrive turned as far from the way that the spot faces.
            if (const Ref<PlayerMovementControllerBase> movement = rig.m_movementController) {
                if (const auto headset = movement.As<PlayerMovementController>();
                    headset && movement->m_hmdRotatesPlayer)
                    headset->FollowHead();
                movement->Move(position, ToEuler(rotation).y);
            }
        }
    }

    const Ref<Platform::ProviderBase> provider = Platform::ProviderBase::Instance;
    RpcSetUpPlayer(provider ? provider->UserName : std::string(), provider ? provider->UserId : std::string(),
                   Analytics::AnalyticsService::Instance().PlatformUserIdEncrypted());
}

void NetworkPlayer::TakeRemotePlayer() {
    if (!m_remotePlayerTemplate) return;
    m_remotePlayer = ObjectPool::GetObject(m_remotePlayerTemplate, &Owner());
    if (m_remotePlayer) m_remotePlayer->Initialise(*this);
}

void NetworkPlayer::OnNetworkDespawned(bool /*hasState*/) {
    if (m_remotePlayer) {
        m_remotePlayer->Cleanup();
        if (const Ref<PooledObject> pooled = m_remotePlayer->PooledObject()) {
            pooled->Recycle();
        } else {
            Destroy(m_remotePlayer->Owner());
        }
        m_remotePlayer = nullptr;
    }
    if (const Ref<ServerManager> manager = ServerManager::Instance) manager->NetworkPlayerDespawned(InputAuthority());
}

// The tick.

void NetworkPlayer::OnNetworkTick() {
    if (!Runner().IsResimulation() && m_hitBoxRootTransform) {
        m_hitBoxRootTransform->SetPosition(FeetPosition.Get() + Vec3(0, 1.5f, 0));
    }
    const engine::net::InputRecord* record = GetInput();
    InputData input;
    // Without a record there is nothing of the player's to apply, and no button went down or up.
    if (!record || !InputData::TryRead(*record, input)) {
        m_leftNetworkHand->ApplyNoInput();
        m_rightNetworkHand->ApplyNoInput();
        return;
    }
    if (HasStateAuthority() && !HasInputAuthority()) KeepBody(input);
    m_leftNetworkHand->ApplyInput(input, input.m_leftHandInput);
    m_rightNetworkHand->ApplyInput(input, input.m_rightHandInput);
    m_networkHead->ApplyInput(input);
    FeetPosition = Vec3(input.m_feetPosition);
    if (m_leftNetworkHand->NetworkSettingsUp() || m_rightNetworkHand->NetworkSettingsUp()) TogglePad();
}

void NetworkPlayer::KeepBody(InputData& input) {
    // Where the player says it is, within what a body can do since its last record.
    const BodyKeeper::Kept kept = m_keptBody.Keep(input, Runner().CurrentTick(), Runner().DeltaTime());
    RefusalLog& log = RefusalLog::Shared();
    if (kept.pose) log.Refused(InputAuthority(), "a pose out of reach");
    if (kept.step) log.Refused(InputAuthority(), "a step beyond the locomotion");
    if (kept.feet) log.Refused(InputAuthority(), "feet away from the head");
}

void NetworkPlayer::ExpectArrival(Vec3 place) {
    if (IsSpawned() && HasStateAuthority()) m_keptBody.ExpectArrival(place, Runner().CurrentTick());
}

Ref<NetworkGrabbable> NetworkPlayer::PadGrabbable() const {
    return m_networkPad ? m_networkPad->NetworkGrabbable() : nullptr;
}

void NetworkPlayer::TogglePad() {
    const Ref<orvex::NetworkGrabbable> pad = PadGrabbable();
    if (!pad) return;
    switch (pad->CurrentState()) {
        case NetworkGrabbable::State::Resting:
            if (const Ref<NetworkHand> hand = UndominantHand()) hand->SetGrabbable(*pad);
            break;
        case NetworkGrabbable::State::Grabbed:
            if (NetworkHand* holder = Runner().FindBehaviour<NetworkHand>(pad->Hand)) holder->UnsetGrabbable(*pad);
            break;
        default: break;  // On its way to a hand or back: it finishes first.
    }
}

// The host's spawns.

NetworkGrabbable* NetworkPlayer::SpawnInHand(NetworkHand& hand, const UnlockableList& list, const std::string& id) {
    Ref<UnlockableTemplate> member = list.Get<UnlockableTemplate>(id);
    if (!member && !list.m_unlockables.empty()) member = list.m_unlockables.front().As<UnlockableTemplate>();
    if (!member || !member->m_networkTemplate) return nullptr;
    const Ref<orvex::NetworkGrabbable> source =
        member->m_networkTemplate->GetComponentInChildren<orvex::NetworkGrabbable>(Inactive::Include);
    return source ? SpawnInHand(hand, *source) : nullptr;
}

NetworkGrabbable* NetworkPlayer::SpawnInHand(NetworkHand& hand, const orvex::NetworkGrabbable& source) {
    if (!IsSpawned() || !Runner().IsServer()) return nullptr;
    Vec3 position;
    Quat rotation;
    hand.GetPositionRotation(source, position, rotation);
    const engine::net::PlayerRef authority = hand.InputAuthority();
    orvex::NetworkGrabbable* spawned =
        Runner().Spawn(source, position, rotation, authority,
                       [authority](engine::net::Runner& /*runner*/, engine::net::NetworkObject& object) {
                           const Ref<ServerManager> manager = ServerManager::Instance;
                           if (!manager) return;
                           const auto found = manager->NetworkPlayers().find(authority);
                           if (found == manager->NetworkPlayers().end() || !found->second) return;
                           const Ref<orvex::NetworkGrabbable> grabbable =
                               object.GetComponentInChildren<orvex::NetworkGrabbable>(Inactive::Include);
                           const Ref<NetworkHand> undominant = found->second->UndominantHand();
                           if (!grabbable || !undominant) return;
                           grabbable->Hand = undominant->Id();
                           grabbable->SetCurrentState(NetworkGrabbable::State::Grabbed);
                       });
    if (!spawned) return nullptr;
    hand.SetGrabbable(*spawned);
    std::erase_if(m_handedOut, [this](engine::net::NetworkId id) { return !Runner().FindObject(id); });
    m_handedOut.push_back(spawned->NetObject().Id());
    return spawned;
}

SyncedFruit* NetworkPlayer::Spawn(NetworkSocket& socket, const FruitConfig& config) {
    const Ref<FruitManager> manager = FruitManager::Instance;
    if (!manager) return nullptr;
    const Ref<Fruit> fruit =
        manager->SpawnFruit(Ref<FruitConfig>(&const_cast<FruitConfig&>(config)), Fruit::SliceDirection::None,
                            socket.Owner().Position(), socket.Owner().Rotation());
    const Ref<SyncedFruit> synced = fruit.As<SyncedFruit>();
    if (!synced) return nullptr;
    const Ref<engine::net::NetworkObject> object = synced->GetComponentInParent<engine::net::NetworkObject>();
    if (!object) return nullptr;
    socket.CurrentObject = object->Id();
    if (const Ref<engine::Rigidbody>& body = synced->Rigidbody()) body->SetKinematic(true);
    return synced.Get();
}

void NetworkPlayer::Despawn(NetworkHand& hand) {
    const Ref<orvex::NetworkGrabbable> held = hand.CurrentGrabbable();
    if (!held) return;
    if (held == PadGrabbable()) {
        TogglePad();  // The pad closes; it is never despawned.
        return;
    }
    hand.UnsetGrabbable(*held);
    // A prop of a place is never lost to a session: it goes back where it was set.
    if (const Ref<PropHome> home = held->GetComponent<PropHome>()) return home->ReturnHome();
    Runner().Despawn(held->NetObject());
}

void NetworkPlayer::Despawn(NetworkSocket& socket) {
    const engine::net::NetworkId id = socket.CurrentObject;
    if (!id) return;
    if (engine::net::NetworkObject* held = Runner().FindObject(id)) Runner().Despawn(*held);
    socket.CurrentObject = engine::net::NetworkId{};
}

void NetworkPlayer::SetVoiceChatMode(bool inGame) {
    if (!m_networkHead) return;
    if (const Ref<engine::AudioSource> voice = m_networkHead->VoiceAudioSource()) {
        voice->m_rolloffMode = inGame ? engine::AudioRolloffMode::Custom : engine::AudioRolloffMode::Logarithmic;
    }
}

// Remote calls.

void NetworkPlayer::SetUpPlayer(const RpcInfo& /*info*/, std::string playerName, std::string playerId,
                                std::string analyticsId) {
    PlayerId = engine::net::NetworkString<16, true>(playerId);
    AnalyticsId = std::move(analyticsId);
    // Every peer draws the name as it stands, so it must read as what it is: one line of what can be seen. Two players
    // of one name, as two of one machine's account may be, are then told apart on every tag and board.
    PlayerName = engine::net::NetworkString<kNameCapacity>(NameApart(*this, KeptName(playerName)));
}

void NetworkPlayer::DespawnFromOwner(const RpcInfo& info, NetworkBehaviourId hand) {
    // A player puts away what its own hands hold, and nobody else's; and only what was handed to it, never the place's
    // things that it picked up.
    for (const Ref<NetworkHand>& own : {m_leftNetworkHand, m_rightNetworkHand}) {
        if (!own || !own->IsSpawned() || own->Id() != hand) continue;
        const Ref<orvex::NetworkGrabbable> held = own->CurrentGrabbable();
        if (!held) return;
        if (held == PadGrabbable() || std::ranges::find(m_handedOut, held->NetObject().Id()) != m_handedOut.end()) {
            return Despawn(*own);
        }
        return RefusalLog::Shared().Refused(info.source, "a put-away of what was not handed out", held->Owner().Name());
    }
}

void NetworkPlayer::ModalDialogChangedState(const RpcInfo& /*info*/, bool active) {
    m_onModalDialogStateChanged.Raise(*this, active);
}

// Changes of state.

void NetworkPlayer::OnPlayerNameChanged() {
    const std::string name = PlainName();
    Owner().SetName(name);
    if (!HasInputAuthority() && m_remotePlayer) m_remotePlayer->SetName(name, PlayerId.Get().ToString());
    OnAnyNameChanged->Raise(*this);
}

void NetworkPlayer::OnLocomotionBlockChanged() {
    if (m_localPlayer) m_localPlayer->LocomotionBlock.LockOrRelease(this, LocomotionBlock);
}

void NetworkPlayer::OnGrabBlockChanged() {
    if (m_localPlayer) m_localPlayer->GrabBlock.LockOrRelease(this, GrabBlock);
}

void NetworkPlayer::OnSettingsBlockChanged() {
    if (!m_localPlayer) return;
    const bool blocked = SettingsBlock;
    m_localPlayer->SettingsButtonBlock.LockOrRelease(this, blocked);
    if (!m_networkPad || !m_networkPad->HasInputAuthority()) return;
    // An open pad closes as the settings button would close it: a networked hand lets go of nothing through the rig's
    // hand interface.
    if (blocked) m_networkPad->ClosePad();
    if (const Ref<SyncedPadControllerBase> model = m_networkPad->Controller()) model->SetPadVisuals(!blocked);
}

}  // namespace orvex
