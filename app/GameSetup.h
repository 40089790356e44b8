#pragma once

#include <string>

#include "app/Options.h"

// Everything the game needs before its first frame, from the command line: the settings (with
// --server as the game server's address), the data folder, the platform SDKs and the component
// types. False, with the reason in error, when the command line or a setting is wrong.
bool SetUpGame(const Options& options, int argc, const char* const* argv, bool window, std::string& error);
