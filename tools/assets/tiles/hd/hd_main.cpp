// tile-hd-gen DIR: draws "Velmora HD" into DIR as three bitmaps and the
// manifest that tanzuri-cli pack-tileset makes the module from.
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "tools/assets/tiles/hd/hd_tile_set.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tile-hd-gen DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "tile-hd-gen: cannot create %s\n", qPrintable(dir));
        return 1;
    }
    try {
        if (const QString failed = WriteHdTileSet(DrawHdTileSet(), dir); !failed.isEmpty()) {
            std::fprintf(stderr, "tile-hd-gen: cannot write %s\n", qPrintable(failed));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tile-hd-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
