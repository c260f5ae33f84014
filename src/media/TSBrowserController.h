#pragma once

#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

// The choice of the browser that web addresses open in outside the program: the desktop's own
// (identifier "safari", always first, named by the string table) or one of the configuration's browsers (the
// setting `Browsers`: entries with "identifier", "displayName" and "urlFormat") that the machine can open.
// The choice lives in the user default `currentBrowserIdentifier`. A browser's "urlFormat" is the server's:
// it may hold only object placeholders, "%@" or "%1$@" … "%3$@" (address, product name, callback address,
// each percent-escaped) and "%%"; a format with anything else is refused. Main thread.
class TSBrowserController {
public:
    static TSBrowserController& sharedController();

    static inline const QString kSafariIdentifier = QStringLiteral("safari");
    static inline const QString kCurrentBrowserIdentifierKey = QStringLiteral("currentBrowserIdentifier");
    static inline const QString kBrowsersSettingKey = QStringLiteral("Browsers");

    std::vector<platform::Value> availableBrowsers() const;
    static bool browserDictionaryContainsRequiredFields(const platform::Value& entry);
    std::optional<platform::Value> browserWithIdentifier(const QString& identifier) const;
    QString currentBrowserIdentifier() const;
    platform::Value currentBrowser() const;
    QString currentBrowserDisplayName() const;
    void setCurrentBrowser(const platform::Value& entry);
    void setCurrentBrowserIdentifier(const QString& identifier);

    void openURLString(const QString& string);
    void openURL(const platform::URL& url);
    void openURLInBrowserWithIdentifier(const platform::URL& url, const QString& identifier);
    void openURLInBrowser(const platform::URL& url, const platform::Value& entry);
    // The address that opens the browser of the format on the URL; invalid for an empty format, one
    // with a placeholder other than an object's, or a result that is no URL.
    static platform::URL thirdPartyBrowserURLWithFormat(const QString& format, const platform::URL& url);
};
