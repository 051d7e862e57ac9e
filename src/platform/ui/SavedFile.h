// tryWriteFile (platform/FileWriter.h) for the windows: Qt paths and bytes,
// and the pictures Qt encodes.
#pragma once

#include "platform/FileWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

namespace quon {

inline FileWriteResult tryWriteFile(const QString& path, const QByteArray& bytes)
{
    return tryWriteFile(std::filesystem::path(QFile::encodeName(path).toStdString()),
                        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Encodes the picture in `format` ("BMP") and writes it as above.
inline FileWriteResult tryWriteImage(const QString& path, const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        return FileWriteResult{false, "the picture cannot be encoded"};
    return tryWriteFile(path, bytes);
}

// "Cannot save "PATH": REASON."
inline QString fileWriteMessage(const QString& path, const FileWriteResult& result)
{
    return QStringLiteral("Cannot save \"%1\": %2.").arg(path, QString::fromStdString(result.reason));
}

} // namespace quon
