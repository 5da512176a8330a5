// media-gen RESOURCES_DIR [PREVIEW_DIR]: paints the two built-in pictures and
// synthesises the eight sounds into RESOURCES_DIR/pictures and /sounds;
// with PREVIEW_DIR, also writes PNG previews of the pictures as decoded.
#include "tools/assets/common/output_file.h"
#include "tools/assets/media/castle.h"
#include "tools/assets/media/exact_jpeg.h"
#include "tools/assets/media/game_sounds.h"
#include "tools/assets/media/sunset.h"
#include "tools/assets/media/wave_file.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

// The decoded picture, and a 3× nearest-neighbour detail around focus to
// judge the compression at the pixel level.
void WritePreviews(const QByteArray& jpeg, QPoint focus, const QString& path, const QString& previewDir) {
    const QImage decoded = QImage::fromData(jpeg, "JPEG");
    const QString base = QDir(previewDir).filePath(QFileInfo(path).completeBaseName());
    WriteImageFile(base + "-preview.png", decoded, "PNG");
    // The rectangle is centred on focus: half of 266 × 200 is the offset (133, 100), so focus
    // (470, 330) gives x 337 to 602 and y 230 to 429. Tripled, the detail measures 798 × 600.
    const QRect detail(focus - QPoint(133, 100), QSize(266, 200));
    WriteImageFile(base + "-detail.png",
                   decoded.copy(detail).scaled(detail.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                   "PNG");
}

bool WritePicture(const QImage& image, ChromaSampling sampling, size_t size, const QString& path, QPoint focus,
                  const QString& previewDir) {
    const std::optional<ExactJpeg> jpeg = EncodeExactJpeg(image, sampling, size);
    // The order of the tests matters: an empty result must be caught before jpeg is dereferenced,
    // and the length is compared before the write, so bytes of another length do not reach the
    // path.
    if (!jpeg || size_t(jpeg->bytes.size()) != size || !WriteOutputFile(path, jpeg->bytes)) {
        std::fprintf(stderr, "media-gen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %zu bytes, quality %d, %zu bytes of comment\n", qPrintable(path), size, jpeg->quality,
                jpeg->padding);
    if (!previewDir.isEmpty()) WritePreviews(jpeg->bytes, focus, path, previewDir);
    return true;
}

// Writes the sounds one after another and stops at the first failure; files written before it stay
// in place.
bool WriteSounds(const QDir& soundsDir) {
    for (const GameSound& sound : SynthesiseGameSounds()) {
        const QString path = soundsDir.filePath(QString::fromStdString(sound.fileName));
        if (!WriteOutputFile(path, EncodeWave8(sound.samples, sound.sampleRate))) {
            std::fprintf(stderr, "media-gen: cannot write %s\n", qPrintable(path));
            return false;
        }
        // Both iterators are dereferenced below, as are front() and back(), so each sound needs at
        // least one sample. For select.wav, 0.010 s at 11025 Hz gives 110. The two end values
        // should print as 128, the silence level to which ToUnsigned8 fades both ends.
        const auto [low, high] = std::minmax_element(sound.samples.begin(), sound.samples.end());
        std::printf("%s: %zu samples at %u Hz (%.3f s), range %d..%d, ends %d %d\n", qPrintable(path),
                    sound.samples.size(), sound.sampleRate, double(sound.samples.size()) / sound.sampleRate, *low,
                    *high, sound.samples.front(), sound.samples.back());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // fonts need the application
    // Qt removes the options it recognises, such as -platform, from argc and argv, so the
    // arguments are counted only after the application object exists.
    if (argc < 2) {
        std::fprintf(stderr, "usage: media-gen RESOURCES_DIR [PREVIEW_DIR]\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QString previewDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!previewDir.isEmpty()) QDir().mkpath(previewDir);
    if (!resources.mkpath("pictures") || !resources.mkpath("sounds")) {
        std::fprintf(stderr, "media-gen: cannot create folders in %s\n", argv[1]);
        return 1;
    }

    // The && chain runs in order and skips the rest after a failure, so the sounds are written
    // only once both pictures are. The numbers are the exact file lengths to reach; each point is
    // the focus of the detail preview, here close to the sun at (470, 322).
    const bool ok = WritePicture(PaintSunsetLake(), ChromaSampling::Half420, 33039,
                                 resources.filePath("pictures/background.jpg"), {470, 330}, previewDir) &&
                    WritePicture(PaintCastleGameOver(), ChromaSampling::Full444, 130081,
                                 resources.filePath("pictures/end.jpg"), {400, 280}, previewDir) &&
                    WriteSounds(QDir(resources.filePath("sounds")));
    return ok ? 0 : 1;
}
