/*
 * Reads settings property lists and answers the questions the screens ask about their rows,
 * without keeping state between calls apart from one constant list. The typed readers turn a
 * missing or wrongly typed entry into a default instead of failing, and the visibility filters,
 * the search and the title lookup are built on the same tolerance. TSSettingsCurrentMultiValue
 * brings the parts together: it turns a stored default into an index and uses that index for both
 * the title and the font.
 */
#include "settings/TSSettingsSchema.h"

#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/PropertyList.h"

#include <QtCore/QFile>

using platform::Value;

bool TSSettingsIsKnownType(const QString& type)
{
    // Built on the first call and kept. A type constant added to the header is unknown to this
    // test until it is listed here too.
    static const QStringList known = { kTSSettingsTypeSwitch, kTSSettingsTypeText, kTSSettingsTypeSlider,
        kTSSettingsTypeMultiValue, kTSSettingsTypeDynamicMultiValue, kTSSettingsTypeDynamicMultiMultiValue,
        kTSSettingsTypeSubsection, kTSSettingsTypeButtonAction, kTSSettingsTypeAction,
        kTSSettingsTypeCheckmark, kTSSettingsTypeInformation, kTSSettingsTypeCustomerSupport };
    return known.contains(type);
}

Value TSSettingsSectionsFromFile(const QString& filename)
{
    if (filename.isEmpty())
        return {};
    const QString path = platform::Bundle::mainBundle()->pathForResource(filename, QStringLiteral("plist"));
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Value root = platform::PropertyList::read(file.readAll());
    // A file that parses to something other than an array, such as a dictionary, is treated like a
    // missing one, so a valid result can be walked as sections.
    return root.isArray() ? root : Value();
}

bool TSSettingsBool(const Value& dictionary, const QString& key)
{
    const Value value = dictionary.value(key);
    if (!value.isValid())
        return false;
    if (value.isBool() || value.isNumber())
        return value.toBool();
    if (value.isString())
        return stringBoolValue(value.toString());
    TS_LOG_WARNING(QStringLiteral("Settings key %1 is not a boolean: %2").arg(key, value.debugDescription()));
    return false;
}

double TSSettingsNumber(const Value& dictionary, const QString& key, double defaultValue)
{
    const Value value = dictionary.value(key);
    // Strings are not converted: an entry written as the text "5" gives defaultValue.
    return value.isNumber() ? value.toDouble() : defaultValue;
}

QString TSSettingsString(const Value& dictionary, const QString& key)
{
    const Value value = dictionary.value(key);
    return value.isString() ? value.toString() : QString();
}

QString TSSettingsLocalizedString(
    const Value& dictionary, const QString& localizedKey, const QString& fallbackKey)
{
    const QString localized = TSSettingsString(dictionary, localizedKey);
    // Null means absent here, not empty: an empty but non-null string still counts as found and
    // stops the fallback.
    if (!localized.isNull())
        return TSLocString(localized);
    const QString literal = TSSettingsString(dictionary, fallbackKey);
    if (!literal.isNull())
        return literal;
    TS_LOG_VERBOSE(QStringLiteral("Nil value for key %1 in settings dictionary %2")
                       .arg(fallbackKey, dictionary.debugDescription()));
    return QString();
}

int TSSettingsCompareVersions(const QString& a, const QString& b)
{
    // Walks both strings with separate positions, since equal numbers can differ in length. For
    // "7.10" and "7.9" the "7" and "." match, then the runs "10" and "9" meet; two digits against
    // one answers 1, where a plain character comparison would put "7.10" first. The runs are never
    // converted to integers, so a long one cannot overflow.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ie = i;
            qsizetype je = j;
            while (ie < a.size() && a[ie].isDigit())
                ++ie;
            while (je < b.size() && b[je].isDigit())
                ++je;
            // Leading zeros aside, the longer run is the larger number.
            QStringView x = QStringView(a).mid(i, ie - i);
            QStringView y = QStringView(b).mid(j, je - j);
            // One digit is kept, so "00" becomes "0" and equals "0" rather than turning into an
            // empty run.
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            // With equal lengths and no leading zeros, character order is also numeric order.
            if (const int c = x.compare(y); c != 0)
                return c < 0 ? -1 : 1;
            // Each position skips its own whole run, zeros included: after "07" against "7", i has
            // moved by two and j by one.
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // One string has run out with everything equal so far, so the one with text left is the
    // larger: "7" against "7.0" answers -1.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool TSSettingsVersionIsAtLeast(const QString& running, const QString& given)
{
    return TSSettingsCompareVersions(running, given) >= 0;
}

bool TSSettingsShowsForIdiom(const Value& dictionary, const QString& idiom)
{
    const Value idioms = dictionary.value(QStringLiteral("idioms"));
    // A missing, mistyped or empty list means no restriction, not that the row is hidden
    // everywhere.
    if (!idioms.isArray() || idioms.isEmpty())
        return true;
    for (const Value& element : idioms.elements())
        if (element.isString() && element.toString() == idiom)
            return true;
    return false;
}

bool TSSettingsShowsForSystemVersion(const Value& dictionary, const QString& systemVersion)
{
    // The two keys form a range that includes its start and excludes its end. With "7.0" added and
    // "9.0" removed, 7.0 and 8.4 show the row and 9.0 hides it. An absent or empty key leaves that
    // side open.
    const QString added = TSSettingsString(dictionary, QStringLiteral("systemVersionAdded"));
    if (!added.isEmpty() && !TSSettingsVersionIsAtLeast(systemVersion, added))
        return false;
    const QString removed = TSSettingsString(dictionary, QStringLiteral("systemVersionRemoved"));
    if (!removed.isEmpty() && TSSettingsVersionIsAtLeast(systemVersion, removed))
        return false;
    return true;
}

bool TSSettingsMatchesSearch(const Value& item, const QString& searchText)
{
    const QString trimmed = searchText.trimmed();
    if (trimmed.isEmpty())
        return true;
    const QString title = TSSettingsString(item, QStringLiteral("title"));
    return !title.isNull() && title.contains(trimmed, Qt::CaseInsensitive);
}

QString TSSettingsValueText(const Value& value)
{
    if (value.isString())
        return value.toString();
    if (value.isNumber() || value.isBool())
        return value.numberString();
    return QString();
}

QStringList TSSettingsMultiValueTitles(const Value& item)
{
    QStringList titles;
    const Value keys = item.value(QStringLiteral("valueTitleKeys"));
    if (keys.isArray()) {
        // An element that is not a string still adds a null title. Dropping it would shift the
        // later titles against the values and fonts that share their index.
        for (const Value& key : keys.elements())
            titles << (key.isString() ? TSLocString(key.toString()) : QString());
        return titles;
    }
    // Reached when the key is absent as well, which is normal; the warning is for a present entry
    // of the wrong type. Either way "valueTitles" is used next.
    if (keys.isValid() && !keys.isNull())
        TS_LOG_WARNING(QStringLiteral("valueTitleKeys is not an array"));
    for (const Value& title : item.value(QStringLiteral("valueTitles")).elements())
        titles << (title.isString() ? title.toString() : QString());
    return titles;
}

TSSettingsMultiValueChoice TSSettingsCurrentMultiValue(const Value& item, const Value& stored)
{
    TSSettingsMultiValueChoice choice;
    const Value values = item.value(QStringLiteral("values"));
    // With a values list, the index is the position of the first element equal to the stored
    // value: for 10, 20, 30 a stored 20 gives 1. A stored 25 matches nothing and leaves 0, so the
    // first title shows. Without a list, the stored number is itself the index.
    if (values.isArray() && !values.isEmpty()) {
        const auto& elements = values.elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (stored.isValid() && elements[i] == stored) {
                choice.index = static_cast<std::uint32_t>(i);
                break;
            }
        }
    } else {
        choice.index = stored.isNumber() || stored.isBool() ? stored.toUInt32() : 0;
    }
    // An index past the titles or fonts shows nothing rather than another value's name.
    const QStringList titles = TSSettingsMultiValueTitles(item);
    if (choice.index < static_cast<std::uint32_t>(titles.size()))
        choice.title = titles[choice.index];
    // Checked apart from the title, so a font list that is too short leaves fontName null while
    // the title stays.
    const Value fonts = item.value(QStringLiteral("valueFonts"));
    if (fonts.isArray() && choice.index < fonts.size() && fonts.at(choice.index).isString())
        choice.fontName = fonts.at(choice.index).toString();
    return choice;
}
