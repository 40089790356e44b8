#pragma once

#include <string>

// Installs this installation's platform SDKs: the local sign-in (its account in the data folder,
// scripted by the setting sign_in_script, its update notice shown as a game dialog) and the local
// rewarded video (an on-screen countdown when the game has a window, at once otherwise). Call
// after the settings and the data folder are fixed. False, with the reason, on a bad setting.
bool InstallStandIns(bool window, std::string& error);
