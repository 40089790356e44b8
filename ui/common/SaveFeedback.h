#pragma once

// Writes the saved game after a screen changed it. A failed write is told to the player by the save
// manager itself ("保存失败", the reason in the log), so screens need not check.
void SaveGameOrTell();
