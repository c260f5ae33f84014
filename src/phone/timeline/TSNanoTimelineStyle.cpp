/*
 * Small helpers for text and lines: looking up localized strings, working out the height of a
 * hairline, and filling a format while noting where each argument landed. They keep no state of
 * their own.
 */
#include "TSNanoTimelineStyle.h"

#include "foundation/TSStringManager.h"
#include "platform/ui/Screen.h"

#include <algorithm>

QString TSNanoLocString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

float TSNanoHairlineHeight()
{
    // A scale of 2 gives 0.5. Scales below 1 count as 1, which also rules out dividing by zero.
    return 1 / std::max(1.f, platform::Screen::mainScreen().scale());
}

// Ranges are positions in the finished text, indexed by argument. "%2$@ via %@" with "A" and "Bob"
// gives "Bob via A", with (8, 1) for "A" and (0, 3) for "Bob". An argument not used keeps (0, 0).
// A malformed or out-of-range placeholder gives nullopt, and ranges may then be partly filled.
std::optional<QString> TSNanoFormatWithArgumentRanges(
    const QString& format, const QStringList& arguments, std::vector<platform::Range>& ranges)
{
    ranges.assign(std::size_t(arguments.size()), platform::Range(0, 0));
    std::vector<bool> placed(std::size_t(arguments.size()), false);
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('%')) {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %@ takes the next argument, %N$@ the Nth.
        qsizetype j = i + 1;
        int position = 0;
        while (j < format.size() && format[j].isDigit())
            position = position * 10 + format[j++].digitValue();
        // A numbered placeholder does not advance next, so plain ones count among themselves.
        int index = next;
        if (j > i + 1) {
            if (j >= format.size() || format[j] != QLatin1Char('$'))
                return std::nullopt;
            index = position - 1;
            ++j;
        } else {
            ++next;
        }
        if (j >= format.size() || format[j] != QLatin1Char('@') || index < 0 || index >= arguments.size())
            return std::nullopt;
        // An argument used twice is written twice but keeps the range of its first place.
        if (!placed[std::size_t(index)]) {
            ranges[std::size_t(index)] = platform::Range(int(out.size()), int(arguments[index].size()));
            placed[std::size_t(index)] = true;
        }
        out += arguments[index];
        i = j;
    }
    return out;
}
