/*
 * Decodes a JPEG resource or file through the loader and converts the pixels to a Picture, passing
 * an empty result on as an empty optional.
 */
#include "display/jpeg_picture.h"

#include "platform/gdi/create.h"

namespace {

std::optional<Picture> ToPicture(const std::optional<JpegPixels>& pixels) {
    if (!pixels) return std::nullopt;
    return CreateCompatibleDDB(pixels->bgr, pixels->width, pixels->height);
}

}  // namespace

std::optional<Picture> JpegResourcePicture(JpegLoader& jpeg, const Module& module, const std::string& name,
                                           uint32_t size) {
    // The size comes from the module itself: never let it reach past the data.
    const auto bytes = module.FindResource("JPEG", name);
    // For a resource of 1000 bytes, a size of 1000 passes and 1001 is refused before the decoder
    // runs.
    if (!bytes || bytes->size() < size) return std::nullopt;
    return ToPicture(LoadJPGResource(jpeg, module, name, size));
}

std::optional<Picture> JpegFilePicture(JpegLoader& jpeg, const std::string& path) {
    return ToPicture(LoadJPGFile(jpeg, path));
}
