// The JPEG decoder's reports on the pictures the program loads.
#pragma once

#include <string>

#include "platform/ui/desktop.h"

// The decoder's message in a box captioned "Error", and the path of the file
// it was reading on the second line; nothing when the message is empty. The
// program's own pictures ("*DEFAULT*") have no path to show.
void ShowPictureError(Desktop& desktop, const std::string& decoderMessage, const std::string& path);
