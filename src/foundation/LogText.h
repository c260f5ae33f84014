#pragma once

#include <QtCore/QString>

#include <cstdint>

// Text from outside (a page, a server) made fit for one log line: line breaks and other control
// characters become spaces, and a text longer than maxLength units keeps its first maxLength (never
// half a surrogate pair) followed by "…". A null text stays null.
QString ts_loggableText(const QString& text, std::uint32_t maxLength);
