// A picture file named by a manifest (BMP, PNG or JPEG, told apart by their
// first bytes) and the resource it becomes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/gdi/picture.h"

struct PictureResource {
    Picture picture;             // as the game will decode it
    bool jpeg = false;           // a "JPEG" resource holding the file, else a bitmap resource
    std::vector<uint8_t> bytes;  // the resource's contents
};

// The resource, or what is wrong with the file.
std::variant<PictureResource, std::string> ReadPictureFile(const std::filesystem::path& path);

// A 24-bit bottom-up packed bitmap, as resource compilers store a true-colour picture.
std::vector<uint8_t> PackedDib24(const Picture& picture);
