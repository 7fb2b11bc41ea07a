/*
 * Looks up the project's layers by name and serves their numbers through one accessor each. The
 * lookups are the default member initialisers of a single struct, so creating it fills in all the
 * numbers together, and the accessors only read from it. A new layer needs a field, an accessor
 * and a declaration in the header.
 */
#include "core/types/layers.h"

#include "engine/scene/per_run.h"

namespace orvex::Layers {
namespace {

struct Numbers {
    // The text must match the layer's name in the project. A missing layer's -1 reaches the caller
    // unchanged, and `Extensions::Contains` would wrap it to a real layer (-1 & 31 = 31), so test
    // for it before using a mask.
    int environment = LayerFromName("Environment");
    int fruit = LayerFromName("Fruit");
    int fruitChunk = LayerFromName("FruitChunk");
    int fruitDead = LayerFromName("FruitDead");
    int grabbable = LayerFromName("Grabbable");
    int stash = LayerFromName("Stash");
    int head = LayerFromName("Head");
    int gameBounds = LayerFromName("GameBounds");
    int player = LayerFromName("Player");
    int projectile = LayerFromName("Projectile");
    int settingsMenu = LayerFromName("SettingsMenu");
    int ui = LayerFromName("UI");
    int water = LayerFromName("Water");
    int handLeft = LayerFromName("HandLeft");
    int handRight = LayerFromName("HandRight");
    int networkCollider = LayerFromName("NetworkCollider");
    int fruitBounds = LayerFromName("FruitBounds");
    int basketEnemy = LayerFromName("BasketEnemy");
};

// A plain static would look the names up just once for the whole process, during static
// initialisation.
PerRun<Numbers> s_numbers;

}  // namespace

int Environment() { return s_numbers->environment; }
int Fruit() { return s_numbers->fruit; }
int FruitChunk() { return s_numbers->fruitChunk; }
int FruitDead() { return s_numbers->fruitDead; }
int Grabbable() { return s_numbers->grabbable; }
int Stash() { return s_numbers->stash; }
int Head() { return s_numbers->head; }
int GameBounds() { return s_numbers->gameBounds; }
int Player() { return s_numbers->player; }
int Projectile() { return s_numbers->projectile; }
int SettingsMenu() { return s_numbers->settingsMenu; }
int Ui() { return s_numbers->ui; }
int Water() { return s_numbers->water; }
int HandLeft() { return s_numbers->handLeft; }
int HandRight() { return s_numbers->handRight; }
int NetworkCollider() { return s_numbers->networkCollider; }
int FruitBounds() { return s_numbers->fruitBounds; }
int BasketEnemy() { return s_numbers->basketEnemy; }

}  // namespace orvex::Layers
