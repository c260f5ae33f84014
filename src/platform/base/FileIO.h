#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform {

// Writes a whole file atomically: the bytes go to a temporary file in the same folder, which then
// replaces the target, so a reader sees the old file or the new one, never a part. Creates missing
// parent folders. Returns false with a message on failure, leaving any old file as it was.
[[nodiscard]] bool writeFileAtomically(
    const QString& path, const QByteArray& data, QString* errorMessage = nullptr);

// Like writeFileAtomically, for files only their owner may read: the temporary file is created
// with mode 0600 (never a link) before any byte is written, so the contents are never readable by
// others, not even for a moment. The parent folder must exist.
[[nodiscard]] bool writePrivateFileAtomically(const QString& path, const QByteArray& data);

// Reads a whole file; false with a message when it cannot be read.
bool readFile(const QString& path, QByteArray* data, QString* errorMessage = nullptr);

} // namespace platform
