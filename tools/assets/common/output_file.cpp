/*
 * Brings byte arrays and encoded pictures down to the one span overload, where a 0 from
 * ReplaceFileContents counts as success.
 */
#include "tools/assets/common/output_file.h"

#include <QBuffer>
#include <QFile>
#include <string_view>

#include "platform/files/whole_file.h"

bool WriteOutputFile(const QString& path, std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ReplaceFileContents(QFile::encodeName(path).toStdString(), text) == 0;
}

bool WriteOutputFile(const QString& path, const QByteArray& bytes) {
    return WriteOutputFile(path, std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
}

bool WriteImageFile(const QString& path, const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The picture is encoded in memory first, so a failed encoding ends the chain before the
    // target file is touched.
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format) && WriteOutputFile(path, bytes);
}
