/*
 * Answers language questions from one process-wide set of kept values guarded by a mutex. The list
 * is read from the device on first use and is never empty; the two font fallback answers are
 * worked out from it and kept beside it. The tests on the preferred language look at the first
 * entry again on every call.
 */
#include "foundation/LocaleUtility.h"

#include "platform/base/DeviceInfo.h"

#include <mutex>
#include <optional>

namespace {

// An empty optional means not computed yet, which keeps a computed false apart from a question not
// yet asked. The mutex guards all three values.
struct Kept {
    std::mutex mutex;
    std::optional<QStringList> languages;
    std::optional<bool> firstCJKIsChinese;
    std::optional<bool> firstChineseIsSimplified;
};

Kept& kept()
{
    static Kept k;
    return k;
}

QStringList readLanguages()
{
    QStringList languages = platform::DeviceInfo::current()->preferredLanguages();
    // Qt treats null and empty strings as equal, so this drops both. The fallback entry added
    // below lets ts_currentUserPreferredLanguage take the first element without a check.
    languages.removeAll(QString());
    if (languages.isEmpty())
        languages << QStringLiteral("en");
    return languages;
}

// Korean is "ko" ("kr" is the country, never a language tag).
bool isJapaneseOrKorean(const QString& language)
{
    return language.startsWith(QLatin1String("ja")) || language.startsWith(QLatin1String("ko"));
}

} // namespace

QStringList ts_currentUserPreferredLanguages()
{
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    // The device is read with the lock held, so threads asking at the same time wait and then
    // share one result. The caller gets its own copy.
    if (!k.languages)
        k.languages = readLanguages();
    return *k.languages;
}

QString ts_currentUserPreferredLanguage()
{
    return ts_currentUserPreferredLanguages().constFirst();
}

bool ts_isPreferredLanguageCJK()
{
    const QString language = ts_currentUserPreferredLanguage();
    return language.startsWith(QLatin1String("zh")) || isJapaneseOrKorean(language);
}

bool ts_currentUserPreferredLanguageIsJapanese()
{
    return ts_currentUserPreferredLanguage() == QLatin1String("ja");
}

bool ts_currentUserPreferredLanguageIsSimplifiedChinese()
{
    return ts_currentUserPreferredLanguage().startsWith(QLatin1String("zh-Hans"));
}

bool ts_currentUserFirstCJKFallbackFontIsChinese()
{
    // Must come before the lock: this call locks the same mutex, and a std::mutex must not be
    // locked twice by one thread.
    const QStringList languages = ts_currentUserPreferredLanguages();
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (!k.firstCJKIsChinese) {
        bool answer = false;
        // The first CJK entry decides: "en", "ja", "zh-Hans" stops at "ja" with false, while "en",
        // "zh-Hant", "ja" gives true. A list without any leaves false.
        for (const QString& language : languages) {
            if (isJapaneseOrKorean(language))
                break;
            if (language.startsWith(QLatin1String("zh"))) {
                answer = true;
                break;
            }
        }
        k.firstCJKIsChinese = answer;
    }
    return *k.firstCJKIsChinese;
}

bool ts_currentUserFirstChineseFallbackFontIsSimplifiedChinese()
{
    const QStringList languages = ts_currentUserPreferredLanguages();
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (!k.firstChineseIsSimplified) {
        bool answer = false;
        for (const QString& language : languages) {
            if (language == QLatin1String("zh-Hans")) {
                answer = true;
                break;
            }
            if (language == QLatin1String("zh-Hant"))
                break;
        }
        k.firstChineseIsSimplified = answer;
    }
    return *k.firstChineseIsSimplified;
}

QString ts_currentLocaleIdentifier()
{
    // Not kept like the language answers: the device is asked on every call.
    return platform::DeviceInfo::current()->localeIdentifier();
}

void ts_resetPreferredLanguagesForTesting()
{
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    // All three go under one lock, since the two answers derive from the list and would otherwise
    // outlive it.
    k.languages.reset();
    k.firstCJKIsChinese.reset();
    k.firstChineseIsSimplified.reset();
}
