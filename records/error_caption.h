// The caption of every box that tells of the program's own errors.
#pragma once

#include <string>

inline const std::string PROGRAM_ERROR_CAPTION = "Velmora Tanzuri - ошибка";
