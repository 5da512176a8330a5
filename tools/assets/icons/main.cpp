// icon-gen RESOURCES_DIR PACKAGING_DIR [PREVIEW_PNG]: draws the toolbar strips,
// the medals, the About picture and the program's and the setup dialog's
// icons into RESOURCES_DIR, the desktop entry and the installed icon sizes
// into PACKAGING_DIR, and, when asked, a preview for checking.
#include <QDir>
#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <exception>
#include <vector>

#include "tools/assets/common/indexed_bitmap.h"
#include "tools/assets/common/output_file.h"
#include "tools/assets/icons/about_picture.h"
#include "tools/assets/icons/desktop_entry.h"
#include "tools/assets/icons/ico_file.h"
#include "tools/assets/icons/icons.h"
#include "tools/assets/icons/medals.h"
#include "tools/assets/icons/preview.h"
#include "tools/assets/icons/toolbar.h"
#include "tools/assets/icons/toolbar_dense.h"

namespace {

bool Fail(const QString& path) {
    std::fprintf(stderr, "icon-gen: cannot write %s\n", qPrintable(path));
    return false;
}

// WriteIndexedBmp always stores 2^bits palette entries but records the
// palette's own length as the count of colours used; with a shorter palette
// the bits would be looked for too early once the file header is stripped,
// as it is for a bitmap resource. A full palette keeps the two in step.
bool WriteBitmap(const QString& path, const QImage& image, const std::vector<QRgb>& palette, int bits) {
    IndexedImage indexed = Quantize(image, palette);
    indexed.palette.resize(size_t(1) << bits, qRgb(0, 0, 0));
    return WriteIndexedBmp(path, indexed, bits) || Fail(path);
}

bool WriteBitmaps(const QString& dir) {
    return WriteBitmap(dir + "/toolbar.bmp", DrawToolbarStrip(), ToolbarPalette(), 4) &&
           WriteBitmap(dir + "/toolbar-2x.bmp", DrawDenseToolbarStrip(), DenseToolbarPalette(), 8) &&
           WriteBitmap(dir + "/medals.bmp", DrawMedals(), MedalPalette(), 8) &&
           WriteBitmap(dir + "/about.bmp", DrawAboutPicture(), AboutPalette(), 8);
}

struct IconFile {
    const char* name;
    QImage (*draw)(int size);
};

bool WriteIcons(const QString& dir) {
    constexpr std::array<IconFile, 4> ICONS = {{
        {"program", DrawProgramIcon},
        {"game", DrawGameIcon},
        {"view", DrawViewIcon},
        {"hints", DrawHintsIcon},
    }};
    for (const IconFile& icon : ICONS) {
        const std::vector<QImage> images = {icon.draw(16), icon.draw(32), icon.draw(48)};
        const QString path = dir + "/" + icon.name + ".ico";
        if (!WriteIco(path, images)) return Fail(path);
    }
    return true;
}

// The sizes desktops look for in the hicolor theme.
bool WriteThemeIcons(const QString& packaging) {
    for (const int size : THEME_ICON_SIZES) {
        const QString dir = ThemeIconFolder(packaging, size);
        const QString png = dir + "/" + DESKTOP_NAME + ".png";
        if (!QDir().mkpath(dir) || !WriteImageFile(png, DrawProgramIcon(size), "PNG")) return Fail(png);
    }
    return true;
}

bool WriteDesktopEntry(const QString& path) { return WriteOutputFile(path, DesktopEntry()) || Fail(path); }

int Run(const QString& resources, const QString& packaging, const QString& previewPath) {
    for (const QString& dir : {resources + "/bitmaps", resources + "/icons", packaging})
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "icon-gen: cannot create %s\n", qPrintable(dir));
            return 1;
        }
    if (!WriteBitmaps(resources + "/bitmaps") || !WriteIcons(resources + "/icons") || !WriteThemeIcons(packaging) ||
        !WriteDesktopEntry(packaging + "/" + DESKTOP_NAME + ".desktop"))
        return 1;
    const QString largeIcon = ThemeIconFolder(packaging, 256) + "/" + DESKTOP_NAME + ".png";
    if (!previewPath.isEmpty() && !WriteImageFile(previewPath, DrawPreview(resources, largeIcon), "PNG")) {
        Fail(previewPath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // fonts need the application
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: icon-gen RESOURCES_DIR PACKAGING_DIR [PREVIEW_PNG]\n");
        return 2;
    }
    try {
        return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                   argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icon-gen: %s\n", e.what());
        return 1;
    }
}
