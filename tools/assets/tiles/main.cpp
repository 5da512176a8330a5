// tile-gen RESOURCES_DIR [PREVIEW_PNG]: draws the built-in tile set into
// RESOURCES_DIR/bitmaps and, when asked, a 3x preview for checking by eye.
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "tools/assets/common/output_file.h"
#include "tools/assets/tiles/preview.h"
#include "tools/assets/tiles/tile_files.h"

namespace {

int Run(const QString& resources, const QString& previewPath) {
    const QString bitmaps = resources + "/bitmaps";
    if (!QDir().mkpath(bitmaps)) {
        std::fprintf(stderr, "tile-gen: cannot create %s\n", qPrintable(bitmaps));
        return 1;
    }
    const TileSetPictures pictures = DrawTileSet();
    if (const QString failed = WriteTileSet(pictures, bitmaps); !failed.isEmpty()) {
        std::fprintf(stderr, "tile-gen: cannot write %s\n", qPrintable(failed));
        return 1;
    }
    if (!previewPath.isEmpty() &&
        !WriteImageFile(previewPath, DrawPreview(pictures.faces, pictures.left, pictures.bottom), "PNG")) {
        std::fprintf(stderr, "tile-gen: cannot write %s\n", qPrintable(previewPath));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs no display; the offscreen platform lets it run anywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tile-gen RESOURCES_DIR [PREVIEW_PNG]\n");
        return 2;
    }
    try {
        return Run(QString::fromLocal8Bit(argv[1]), argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tile-gen: %s\n", e.what());
        return 1;
    }
}
