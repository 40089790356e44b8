#pragma once

#include <cstdint>

// Panel size of the message dialog.
enum class DialogType : int32_t { Normal = 0, Big = 1 };

// 持续时间 closes the dialog by itself after its time; 手动关闭 waits for the player.
enum class DialogDurationType : int32_t { 持续时间 = 0, 手动关闭 = 1 };
