// tanzuri-cli jpeg FILE: decodes a JPEG as the game does and tells its size.
#pragma once

#include <string>

struct JpegCommandResult {
    bool ok = false;
    // {"width":W,"height":H,"rows":R} (R = the rows the decoder reported),
    // or the decoder's message ending in "\n" for standard error.
    std::string text;
};

JpegCommandResult JpegCommand(const std::string& path);
