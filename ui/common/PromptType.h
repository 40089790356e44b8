#pragma once

#include <cstdint>

// The two toast styles.
enum class PromptType : int32_t { Normal = 0, Error = 1 };

// A toast's life: opening, holding, rising while it fades.
enum class PromptStage : int32_t { Show = 0, Wait = 1, Fade = 2 };
