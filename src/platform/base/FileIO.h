#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform {

// How far a write has gone when it answers. Device: the bytes are on the storage device, and the
// file survives the machine stopping. System: the file is replaced in the system's view (every
// program reads the new one) without waiting for the device to flush, which costs milliseconds on a
// busy disk; it survives this program ending however it ends, but not the machine stopping before
// the system writes it out.
enum class WriteReach { Device, System };

// Writes a whole file atomically: the bytes go to a temporary file in the same folder, which then
// replaces the target, so a reader sees the old file or the new one, never a part. Creates missing
// parent folders; a replaced file keeps its permissions. Returns false with a message on failure,
// leaving any old file as it was.
[[nodiscard]] bool writeFileAtomically(const QString& path, const QByteArray& data,
    QString* errorMessage = nullptr, WriteReach reach = WriteReach::Device);

// Like writeFileAtomically, for files only their owner may read: the temporary file is created
// with mode 0600 (never a link) before any byte is written, so the contents are never readable by
// others, not even for a moment. The parent folder must exist.
[[nodiscard]] bool writePrivateFileAtomically(const QString& path, const QByteArray& data);

// Reads a whole file; false with a message when it cannot be read.
bool readFile(const QString& path, QByteArray* data, QString* errorMessage = nullptr);

} // namespace platform
