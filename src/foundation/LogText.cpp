/*
 * Cuts the text first and cleans it afterwards, so the loop's work is bounded by maxLength.
 */
#include "foundation/LogText.h"

#include "platform/base/Text.h"

QString ts_loggableText(const QString& text, std::uint32_t maxLength)
{
    if (text.isNull())
        return QString();
    const qsizetype limit = static_cast<qsizetype>(maxLength);
    // With maxLength 5, "abcdefgh" becomes "abcdef" here; the sixth unit makes the size test below
    // produce "abcde…".
    QString line = platform::truncated(text, limit + 1);
    for (QChar& c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    if (line.size() > limit)
        line = platform::truncated(line, limit) + QChar(0x2026);
    return line;
}
