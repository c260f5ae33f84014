/*
 * Supplies the timeline's common helpers: localized strings, cached pictures, hairline height and
 * format filling. The picture cache is the one piece of state; the formatter works in a single
 * pass, recording offsets as it writes.
 */
#include "TSNanoTimelineStyle.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSStringManager.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <QtCore/QHash>

#include <algorithm>

QString TSNanoLocString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

std::shared_ptr<platform::ImageView> TSNanoImageViewWithImageNamed(const QString& name)
{
    // The static table has no lock, so calls must stay on the main thread. Callers get separate
    // views sharing one image.
    TS_ASSERT_MAIN_THREAD();
    // By name and the screen's scale, which picks the file.
    static QHash<QPair<QString, float>, std::shared_ptr<platform::Image>> read;
    const QPair<QString, float> key(name, platform::Screen::mainScreen().scale());
    auto found = read.find(key);
    if (found == read.end())
        found = read.insert(key, ts_imageNamed(name));
    return platform::ImageView::createWithImage(*found);
}

float TSNanoHairlineHeight()
{
    // At scale 2 this gives 0.5. The floor of 1 avoids dividing by zero.
    return 1 / std::max(1.f, platform::Screen::mainScreen().scale());
}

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
        int index = next;
        if (j > i + 1) {
            // Digits must be followed by a dollar sign, so "%2@" fails.
            if (j >= format.size() || format[j] != QLatin1Char('$'))
                return std::nullopt;
            index = position - 1;
            ++j;
        } else {
            ++next;
        }
        // Also catches "%0$@", whose index is -1, and a lone percent at the end.
        if (j >= format.size() || format[j] != QLatin1Char('@') || index < 0 || index >= arguments.size())
            return std::nullopt;
        if (!placed[std::size_t(index)]) {
            // Measured before appending: "%2$@ in %1$@" with Ann and Tech gives "Tech in Ann",
            // ranges (8, 3) and (0, 4). A repeated argument keeps its first place.
            ranges[std::size_t(index)] = platform::Range(int(out.size()), int(arguments[index].size()));
            placed[std::size_t(index)] = true;
        }
        // Copied unparsed, so a percent sign in a name stays literal.
        out += arguments[index];
        i = j;
    }
    return out;
}
