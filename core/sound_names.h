// The names of the game's sound resources.
#pragma once

// Gives each sound name a constant spelled like its text, so a mistyped name fails to compile
// instead of asking for an unknown sound.
inline constexpr const char* SND_SELECT = "SND_SELECT";
inline constexpr const char* SND_REMOVE = "SND_REMOVE";
inline constexpr const char* SND_CLOSED = "SND_CLOSED";
inline constexpr const char* SND_DRAGON = "SND_DRAGON";
inline constexpr const char* SND_WOW = "SND_WOW";
inline constexpr const char* SND_NOMOVES = "SND_NOMOVES";
inline constexpr const char* SND_FW1 = "SND_FW1";
inline constexpr const char* SND_FW2 = "SND_FW2";
