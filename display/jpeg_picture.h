// JPEG pictures as drawable pictures, through the program's JPEG loader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/jpeg/jpeg_loader.h"
#include "platform/gdi/picture.h"
#include "platform/module/module.h"

// The picture, or none and, when the decoder refused it, what it said.
struct PictureLoad {
    std::optional<Picture> picture;
    std::string decoderMessage;
};

// The "JPEG" resource of that name, decoded with `size` bytes of it; no
// picture when the resource is shorter than that, missing, or not decodable.
PictureLoad JpegResourcePicture(JpegLoader& jpeg, const Module& module, const std::string& name, uint32_t size);
PictureLoad JpegFilePicture(JpegLoader& jpeg, const std::string& path);
