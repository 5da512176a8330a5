// A sheet for judging the pictures by eye, made from the files as written
// (decoded again by Qt's own readers), so that it also shows what a reader
// makes of them: the toolbar and the medals at 4x, the About picture at 3x,
// every icon image at 4x, each beside its real size, and the 256-pixel icon.
#pragma once

#include <QImage>
#include <QString>

// Throws std::runtime_error when a file cannot be read back.
QImage DrawPreview(const QString& resourcesDir, const QString& largeIconPath);
