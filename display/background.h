// The background under the tiles (a colour or a stretched picture) and the
// end picture after a won game.
#pragma once

#include <string>

#include "display/display.h"

// Over the board area of the frame.
void DrawBackground(Display& d);
// Over the board area of the frame, once it is loaded.
void DrawEndPicture(Display& d);
// Decodes the end picture unless it is held already; it is kept for the
// run. The caller shows the progress box around it.
void LoadEndPicture(Display& d);

// "*DEFAULT*" names the built-in picture, anything else a JPEG file. No
// picture is held when it cannot be decoded. The caller shows the progress
// box. Returns the decoder's message, empty when it had none (a missing
// file is not the decoder's concern).
std::string LoadBackgroundPicture(Display& d, const std::string& name);

// The solid brush of the BackgroundColor setting.
void MakeBackgroundBrush(Display& d);

inline constexpr const char* IDJ_DEF_BCKG = "IDJ_DEF_BCKG";
inline constexpr uint32_t IDJ_DEF_BCKG_SIZE = 33039;
inline constexpr const char* JPG_END = "JPG_END";
inline constexpr uint32_t JPG_END_SIZE = 130081;
