#pragma once

// Makes every game component type available to scenes and prefabs by name. Call once before the
// first scene loads.
void RegisterGameComponents();
