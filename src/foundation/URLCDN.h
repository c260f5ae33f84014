#pragma once

#include "platform/base/URL.h"

#include <QtCore/QString>

#include <functional>

// Rewrites URLs on the content-delivery host to the user's per-country mirror by putting the
// country's prefix in front of the host name ("cdn.example.com" becomes "jp-cdn.example.com").

struct TSCDNSettings {
    QString prefix; // the prefix of the user's current country, or null
    QString host; // the content-delivery host, or null
};

// Where the prefix and host come from: the settings registry (the prefix of the user's country and
// "TessaryCDNHost") unless a provider is installed; an empty provider restores the registry.
void TSSetCDNSettingsProvider(std::function<TSCDNSettings()> provider);
TSCDNSettings TSCurrentCDNSettings();

// Whether the prefix and host are set and the URL's host equals the host exactly (case included).
bool shouldAddCDNPrefixToURL(
    const platform::URL& url, const TSCDNSettings& settings = TSCurrentCDNSettings());
// The URL with the prefixed host when it should have one, the URL itself otherwise. Everything but
// the host is kept as written: user information, port, path, query and fragment (signed URLs carry
// their signature in the query).
platform::URL CDNPrefixedURLIfNecessary(
    const platform::URL& url, const TSCDNSettings& settings = TSCurrentCDNSettings());
