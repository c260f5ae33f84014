#pragma once

#include <QtCore/QString>

#include <cstdint>

// The end of the newest rolling log file, at most maxBytes long and starting at a line break when it
// had to be cut; null when there is no log file or its end does not decode as UTF-8. With an empty
// folder, the logger's own.
QString TSRecentLogWithMaxLength(std::uint32_t maxBytes, const QString& folder = QString());
