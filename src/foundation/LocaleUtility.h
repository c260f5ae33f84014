#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Which language the user prefers and, for Chinese, Japanese and Korean texts, which national font
// family to fall back on. Each answer is computed from the device's preferred languages on first use
// and kept for the life of the process. Any thread.

// The device's preferred languages, best first ("en", "pt-PT", "zh-Hans"); the one-element list
// "en" when the device names none.
QStringList ts_currentUserPreferredLanguages();
// The first of them.
QString ts_currentUserPreferredLanguage();
// Chinese, Japanese or Korean ("zh…", "ja…", "ko…").
bool ts_isPreferredLanguageCJK();
bool ts_currentUserPreferredLanguageIsJapanese(); // exactly "ja"
bool ts_currentUserPreferredLanguageIsSimplifiedChinese(); // "zh-Hans…"
// Whether the first CJK language in the list is Chinese (a Japanese or Korean one first gives NO).
bool ts_currentUserFirstCJKFallbackFontIsChinese();
// Whether "zh-Hans" comes before "zh-Hant" in the list; NO when neither is there.
bool ts_currentUserFirstChineseFallbackFontIsSimplifiedChinese();

// The current locale's identifier with an underscore ("en_US", "pt_BR").
QString ts_currentLocaleIdentifier();

// Forgets the kept answers, so that the next call reads the device again.
void ts_resetPreferredLanguagesForTesting();
