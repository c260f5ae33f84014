#pragma once

#include "platform/base/Bundle.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

// Which bundle answers for the user's language and region.

// The main bundle's build number (CFBundleVersion), whichever bundle is asked.
QString bundleVersion(const std::shared_ptr<platform::Bundle>& bundle);
// The localization folder for users whose language has a regional variant of its own: "pt-BR" for
// language "pt" in locale pt_BR, "es-ES" for "es" in es_ES; null otherwise or when the folder is
// missing. The folder is opened only when the choice changes.
std::shared_ptr<platform::Bundle> specialCaseBundleForLocaleAndPreferredLanguage();
// The localization folder that holds the first-launch section choices: the region's own English
// ("en-GB") or traditional Chinese ("zh-Hant-HK") folder when there is one, else the special case
// above, else the main bundle. Never null.
std::shared_ptr<platform::Bundle> ts_currentFirstLaunchSectionsOverrideBundle();

// Where these read the user's preferred language and the current locale's identifier ("pt_BR").
// The locale helpers install theirs at start-up; until then the bundle's preferred languages (or
// "en") and the system locale answer. An empty function restores the default.
void TSSetBundleLanguageSources(
    std::function<QString()> preferredLanguage, std::function<QString()> localeIdentifier);
