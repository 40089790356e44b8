#pragma once

// Writes the saved game after a screen changed it; a failed write is told to the player, with the
// reason (SaveManager logs it).
void SaveGameOrTell();
