// sheet-gen RESOURCES_DIR OUTPUT_PNG: the contact sheet of whatever pictures
// resources/ holds right now: bitmaps, icons at each of their sizes, PNGs and
// JPEGs at 1×, and the tile faces once more at 3×.
#include "tools/assets/common/output_file.h"
#include "tools/assets/sheet/contact_sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <cstdio>
#include <optional>

namespace {

constexpr int FEATURE_SCALE = 3;
// Equal to the room PaintContactSheet keeps beside the feature, so a small picture fits there; a
// width of 400 still counts as small, 401 as large.
constexpr int LARGE_WIDTH = 400;  // wider pictures go below the flow
// Compared with the paths Files returns, so it needs the same folder/name form.
const char TILE_FACES[] = "bitmaps/tileset-faces.bmp";

// Paths come back relative to resources and sorted by name, which keeps the order on the sheet the
// same from run to run. A folder that does not exist gives an empty list.
QStringList Files(const QDir& resources, const QString& folder, const QStringList& patterns) {
    QStringList paths;
    const QDir dir(resources.filePath(folder));
    for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name)) paths << folder + "/" + name;
    return paths;
}

// Every image of an .ico file, smallest first as the directory lists them.
std::vector<SheetEntry> IconImages(const QDir& resources, const QString& path) {
    std::vector<SheetEntry> out;
    QImageReader reader(resources.filePath(path), "ico");
    const int count = reader.imageCount();
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        // A size that does not decode is skipped and the others are still listed; main reports an
        // icon only when nothing came out of it.
        if (image.isNull()) continue;
        out.push_back(
            {QString("%1 %2×%3").arg(QFileInfo(path).fileName()).arg(image.width()).arg(image.height()), image});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Created before the argument check because Qt takes its own options out of argc and argv, and
    // before any font is measured, which needs the application object.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheet-gen RESOURCES_DIR OUTPUT_PNG\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QString output = QString::fromLocal8Bit(argv[2]);

    std::optional<SheetEntry> feature;
    std::vector<SheetEntry> small, large;
    // Reports an unreadable picture and carries on, so one bad file does not cost the whole sheet.
    auto add = [&](const QString& label, const QImage& image) {
        if (image.isNull()) {
            std::fprintf(stderr, "sheet-gen: cannot read %s\n", qPrintable(label));
            return;
        }
        (image.width() > LARGE_WIDTH ? large : small).push_back({label, image});
    };

    for (const QString& path : Files(resources, "bitmaps", {"*.bmp"})) {
        const QImage image(resources.filePath(path));
        add(QFileInfo(path).fileName(), image);
        // The faces appear twice, at 1× through add and enlarged here. FastTransformation takes
        // the nearest pixel, so each one becomes a solid 3 by 3 block without blur.
        if (path == TILE_FACES && !image.isNull())
            feature =
                SheetEntry{QFileInfo(path).fileName() + " at 3×",
                           image.scaled(image.size() * FEATURE_SCALE, Qt::IgnoreAspectRatio, Qt::FastTransformation)};
    }
    for (const QString& path : Files(resources, "icons", {"*.ico"})) {
        const std::vector<SheetEntry> images = IconImages(resources, path);
        if (images.empty()) std::fprintf(stderr, "sheet-gen: cannot read %s\n", qPrintable(path));
        for (const SheetEntry& e : images) add(e.label, e.image);
    }
    for (const QString& path : Files(resources, "icons", {"*.png"}))
        add(QFileInfo(path).fileName(), QImage(resources.filePath(path)));
    for (const QString& path : Files(resources, "pictures", {"*.jpg"}))
        add(QFileInfo(path).fileName(), QImage(resources.filePath(path)));

    // Both vectors must be complete by now, since the sheet holds pointers into them while it
    // paints.
    const QImage sheet = PaintContactSheet(feature ? &*feature : nullptr, small, large);
    QDir().mkpath(QFileInfo(output).absolutePath());
    // Exit status 1 means the sheet was not written and 2 wrong usage; unreadable pictures do not
    // change the status.
    if (!WriteImageFile(output, sheet, "PNG")) {
        std::fprintf(stderr, "sheet-gen: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s: %d × %d, %zu pictures\n", qPrintable(output), sheet.width(), sheet.height(),
                small.size() + large.size() + (feature ? 1 : 0));
    return 0;
}
