#pragma once

#include <string>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "core/types/localize_callback.h"
#include "engine/localisation/localised_string.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
class TextGraphic;
class Texture;
}  // namespace engine

namespace orvex {

class ISound;
class Unlockable;

/// A trigger that sends the player's body to another area. It is shut until its unlockable has been earned.
class TeleportPortal : public Component {
    DECLARE_TYPE(TeleportPortal, Component);

public:
    AreaType Destination() const { return m_teleportDestination; }

    virtual void Teleport();
    void SetUnlockStatus(bool unlocked);
    void UnlockPortal() { SetUnlockStatus(true); }

    void Check(Faults& faults) const override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void FollowUnlockable();

    AreaType m_teleportDestination = AreaType::Unknown;
    Ref<Unlockable> m_unlockableObject;  ///< Without one it is always open.
    Color m_unlockedColor = kWhite;
    Color m_lockedColor{0, 0, 0, 0.5F};
    // The rest is optional.
    Ref<Object> m_lockedDisplay;
    Ref<Object> m_unlockedDisplay;
    Ref<Renderer> m_portalRenderer;
    Ref<Texture> m_portalDestinationTexture;
    Ref<ISound> m_onTeleportStartSound;
    Ref<ISound> m_onTeleportEndSound;
    EventList<> m_onTeleport;  ///< In the dark, after the move.

    Ref<Collider> m_collider;
};

/// A portal that can also take the player into a session, or out of one.
class TeleportPortalMultiplayer : public TeleportPortal, public ILocalizeCallback {
    DECLARE_TYPE(TeleportPortalMultiplayer, TeleportPortal, ILocalizeCallback);

public:
    enum class TeleportType { Teleport, AutoConnect, HostPrivate, JoinPrivate, Disconnect };

    void Teleport() override;
    void SetTeleportType(TeleportType teleportType, std::string roomName);
    void OnLocalize() override;

private:
    TeleportType m_teleportType = TeleportType::Teleport;
    Ref<TextGraphic> m_modeText;  ///< Optional.
    LocalisedString m_textPublic;
    LocalisedString m_textPrivate;
    std::string m_roomName;

    LocalisedString m_currentLocalizedString;
};

}  // namespace orvex
