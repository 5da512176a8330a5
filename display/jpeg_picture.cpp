#include "display/jpeg_picture.h"

#include "platform/gdi/create.h"

namespace {

PictureLoad ToPicture(const JpegLoad& load) {
    if (!load.pixels) return {std::nullopt, load.error};
    return {CreateCompatibleDDB(load.pixels->bgr, load.pixels->width, load.pixels->height), {}};
}

}  // namespace

PictureLoad JpegResourcePicture(JpegLoader& jpeg, const Module& module, const std::string& name, uint32_t size) {
    // The size comes from the module itself: never let it reach past the data.
    const auto bytes = module.FindResource("JPEG", name);
    if (!bytes || bytes->size() < size) return {};
    return ToPicture(LoadJPGResource(jpeg, module, name, size));
}

PictureLoad JpegFilePicture(JpegLoader& jpeg, const std::string& path) { return ToPicture(LoadJPGFile(jpeg, path)); }
