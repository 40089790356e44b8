#pragma once

// Makes the windows and widgets available to layouts by their type names. Called once at start-up,
// before the canvas is created.
void RegisterUiComponents();
