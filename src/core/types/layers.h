#pragma once

#include <string_view>

#include "core/prelude.h"
#include "engine/scene/layer_mask.h"

/// The numbers of the layers that code relies on, each looked up once a run; -1 for one that the project lacks.
namespace orvex::Layers {

int Environment();
int Fruit();
int FruitChunk();
int FruitDead();
int Grabbable();
int Stash();
int Head();
int GameBounds();
int Player();
int Projectile();
int SettingsMenu();
int Ui();
int Water();
int HandLeft();
int HandRight();
int NetworkCollider();
int FruitBounds();
int BasketEnemy();

}  // namespace orvex::Layers

namespace orvex::Tags {

inline constexpr std::string_view Blade = "Blade";
inline constexpr std::string_view Bow = "Bow";
inline constexpr std::string_view GameController = "GameController";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view NavmeshOnly = "NavmeshOnly";
inline constexpr std::string_view PurchasableTag = "PurchasableTag";
inline constexpr std::string_view SceneLoading = "SceneLoading";

}  // namespace orvex::Tags

namespace orvex::Extensions {

/// Layer numbers wrap at 32, unlike in `LayerMask::Contains`.
constexpr bool Contains(LayerMask mask, int layer) { return mask.Contains(layer & (kLayerCount - 1)); }

}  // namespace orvex::Extensions
