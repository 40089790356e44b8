#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

class Battle;
struct Setting;

// What the battle screen's widgets read of the running game.
namespace battle_screen {

// The battle of the main scene; null outside it.
engine::Ref<Battle> CurrentBattle();
// The battle's pause flag; false when there is no battle.
bool BattlePaused();
// The player's display settings; null before a game is loaded.
const Setting* Settings();
// A world point in screen pixels through the window registry's camera (the main camera before the
// registry has one); the point unchanged when there is no camera at all.
engine::Vector3 WorldToScreen(engine::Vector3 world);

}  // namespace battle_screen
