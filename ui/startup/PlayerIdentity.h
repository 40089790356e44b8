#pragma once

#include <string>

// The start-up chain's calls into the player state, in one place.
bool InitPlayerState();
bool InitForgingTables();
void RefreshTapIdentifier(const std::string& openId, const std::string& unionId, const std::string& tapName);
bool IsVipPlayer();
