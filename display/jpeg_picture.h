// JPEG pictures as drawable pictures, through the program's JPEG loader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/jpeg/jpeg_loader.h"
#include "platform/gdi/picture.h"
#include "platform/module/module.h"

// The "JPEG" resource of that name, decoded with `size` bytes of it; nothing
// when the resource is shorter than that, missing, or not decodable.
std::optional<Picture> JpegResourcePicture(JpegLoader& jpeg, const Module& module, const std::string& name,
                                           uint32_t size);
std::optional<Picture> JpegFilePicture(JpegLoader& jpeg, const std::string& path);
