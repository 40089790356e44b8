#pragma once

// Makes the battle screen's windows, widgets and world marks available to layout files by their
// type names.
void RegisterBattleScreenComponents();
