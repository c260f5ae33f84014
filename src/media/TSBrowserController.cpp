/*
 * Works out which browsers can be offered, remembers the chosen one in the user defaults and opens
 * addresses through it. Opening goes from the stored identifier to a browser entry, from the
 * entry's urlFormat to a rewritten address, and from there to the platform's opener. The list is
 * rebuilt from the defaults at each lookup, so a stored choice whose browser has gone reads as the
 * desktop's own without being erased.
 */
#include "media/TSBrowserController.h"

#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/URLOpener.h"

#include <array>

namespace {

// Any web address a browser's scheme can carry, to ask whether the browser is installed.
const QString kBrowserSampleAddress = QStringLiteral("http://www.example.com/");

// The entry has no urlFormat, so browserDictionaryContainsRequiredFields refuses it, and
// openURLInBrowser gets no rewritten address from it and opens the plain one.
platform::Value safariEntry()
{
    platform::Value::Dictionary entry;
    entry.set(QStringLiteral("identifier"), TSBrowserController::kSafariIdentifier);
    // The desktop's own browser, by the name the string table gives it.
    entry.set(QStringLiteral("displayName"), TSLocString(QStringLiteral("ITEM_SHEET_BROWSER_NAME")));
    return std::move(entry).build();
}

// The format applied to the three texts: "%@" takes the next one, "%N$@" the Nth, "%%" is a per
// cent sign. Anything else (a number, a pointer, a string of bytes) is refused: the format is the
// server's and must not read what it was not given.
std::optional<QString> applyObjectFormat(const QString& format, const std::array<QString, 3>& arguments)
{
    QString out;
    // Counts the plain "%@" placeholders; numbered ones leave it alone. With the texts A, B and C,
    // "%2$@-%@" gives "B-A".
    std::size_t next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // A per cent sign at the very end has nothing to pair with, so the whole format is
        // refused.
        if (i + 1 >= format.size())
            return std::nullopt;
        const QChar d = format.at(i + 1);
        if (d == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
        } else if (d == QLatin1Char('@')) {
            // A fourth plain "%@" finds no text left and refuses the format.
            if (next >= arguments.size())
                return std::nullopt;
            // The text goes straight to the output and is not scanned again, so the per cent signs
            // of an escaped address are not taken for placeholders.
            out += arguments[next++];
            ++i;
        } else if (d >= QLatin1Char('1') && d <= QLatin1Char('3') && i + 3 < format.size()
            && format.at(i + 2) == QLatin1Char('$') && format.at(i + 3) == QLatin1Char('@')) {
            // The digits 1 to 3 become the indexes 0 to 2; the range test above keeps the index
            // inside the array.
            out += arguments[std::size_t(d.unicode() - u'1')];
            // Steps over the digit, "$" and "@"; the loop's own increment passes the per cent
            // sign.
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

TSBrowserController& TSBrowserController::sharedController()
{
    static TSBrowserController controller;
    return controller;
}

// A field that is present but empty, or not a string, counts as missing.
bool TSBrowserController::browserDictionaryContainsRequiredFields(const platform::Value& entry)
{
    if (!entry.isDictionary())
        return false;
    for (const char* key : { "identifier", "displayName", "urlFormat" }) {
        const platform::Value field = entry.value(QString::fromLatin1(key));
        if (!field.isString() || field.toString().isEmpty())
            return false;
    }
    return true;
}

platform::URL TSBrowserController::thirdPartyBrowserURLWithFormat(
    const QString& format, const platform::URL& url)
{
    if (format.isEmpty())
        return platform::URL();
    const QString callback = QStringLiteral("tessary://");
    // Escaping keeps characters such as "&" and "?" in the page's address from being read as parts
    // of the browser's own address.
    const auto text = applyObjectFormat(format,
        { urlEncodedString(url.absoluteString()), urlEncodedString(QStringLiteral("Tessary")),
            urlEncodedString(callback) });
    return text ? safeURLWithString(*text) : platform::URL();
}

std::vector<platform::Value> TSBrowserController::availableBrowsers() const
{
    std::vector<platform::Value> browsers { safariEntry() };
    const platform::Value configured = platform::UserDefaults::standard()->objectForKey(kBrowsersSettingKey);
    if (!configured.isArray())
        return browsers;
    for (const platform::Value& element : configured.elements()) {
        if (!element.isDictionary())
            continue;
        // The format is tried on a sample address because the opener is asked about a complete
        // URL. An empty or refused format gives an invalid one, and the entry is left out.
        const platform::URL test = thirdPartyBrowserURLWithFormat(
            element.value(QStringLiteral("urlFormat")).toString(), platform::URL(kBrowserSampleAddress));
        // Without an opener no configured browser is listed, and only the desktop's remains.
        if (test.isValid() && platform::URLOpener::shared() && platform::URLOpener::shared()->canOpenURL(test)
            && browserDictionaryContainsRequiredFields(element))
            browsers.push_back(element);
    }
    return browsers;
}

std::optional<platform::Value> TSBrowserController::browserWithIdentifier(const QString& identifier) const
{
    // The first match wins and the desktop's entry comes first, so a configured entry that reuses
    // its identifier is not reached. The result is a copy, since the list ends with this call.
    for (const platform::Value& browser : availableBrowsers()) {
        if (browser.value(QStringLiteral("identifier")).toString() == identifier)
            return browser;
    }
    return std::nullopt;
}

QString TSBrowserController::currentBrowserIdentifier() const
{
    const QString stored = platform::UserDefaults::standard()->stringForKey(kCurrentBrowserIdentifierKey);
    const auto browser = browserWithIdentifier(stored);
    // The desktop's entry fails the field check as well, but the fallback is its own identifier,
    // so the answer is the same.
    if (!browser || !browserDictionaryContainsRequiredFields(*browser))
        return kSafariIdentifier;
    return stored;
}

platform::Value TSBrowserController::currentBrowser() const
{
    return browserWithIdentifier(currentBrowserIdentifier()).value_or(safariEntry());
}

QString TSBrowserController::currentBrowserDisplayName() const
{
    return currentBrowser().value(QStringLiteral("displayName")).toString();
}

void TSBrowserController::setCurrentBrowser(const platform::Value& entry)
{
    setCurrentBrowserIdentifier(entry.value(QStringLiteral("identifier")).toString());
}

// The identifier is stored unchecked; one that matches no available browser reads back as the
// desktop's.
void TSBrowserController::setCurrentBrowserIdentifier(const QString& identifier)
{
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(kCurrentBrowserIdentifierKey, identifier);
    (void)defaults->synchronize();
}

void TSBrowserController::openURLString(const QString& string)
{
    openURL(safeURLWithString(string));
}

void TSBrowserController::openURL(const platform::URL& url)
{
    openURLInBrowser(url, currentBrowser());
}

void TSBrowserController::openURLInBrowserWithIdentifier(const platform::URL& url, const QString& identifier)
{
    // An unknown identifier becomes an empty value without a format, so the address still goes to
    // the opener, unchanged.
    openURLInBrowser(url, browserWithIdentifier(identifier).value_or(platform::Value()));
}

void TSBrowserController::openURLInBrowser(const platform::URL& url, const platform::Value& entry)
{
    if (!url.isValid())
        return;
    const platform::URL browserURL
        = thirdPartyBrowserURLWithFormat(entry.value(QStringLiteral("urlFormat")).toString(), url);
    if (const auto opener = platform::URLOpener::shared())
        (void)opener->openURL(browserURL.isValid() ? browserURL : url);
}
