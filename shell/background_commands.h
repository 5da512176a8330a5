// The background under the tiles as the player chooses it: the three
// commands of the background menu, and the picture loaded for the settings.
#pragma once

#include <string>

#include "shell/shell.h"

// "*DEFAULT*" or a JPEG file, with the progress box; a picture that cannot
// be decoded is told of, and no picture is held then.
void LoadBackground(Shell& shell, const std::string& name);

// Command 113: a colour from the colour dialog.
void ChooseBackgroundColor(Shell& shell);
// Command 114: a JPEG file from the open-file dialog.
void ChooseBackgroundPicture(Shell& shell);
// Command 40004: the built-in picture.
void UseDefaultBackground(Shell& shell);
