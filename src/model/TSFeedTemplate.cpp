/*
 * Supplies the HTML that article pages are made from and fills in its placeholders. rssHTMLFormat
 * answers from a process-wide cached text or reads the working copy from disk, first seeding that
 * copy from the bundle when the file does not exist. The update notification only empties the
 * cache, so the next rssHTMLFormat call does the reading. pageFromTemplate works on its arguments
 * alone and touches neither the cache nor the disk.
 */
#include "model/TSFeedTemplate.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "model/TSHTMLEscaping.h"
#include "platform/base/Bundle.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Text.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

#include <mutex>
#include <optional>

namespace {

// Must be held for any use of cachedTemplate(), since the notification handler may reset it while
// another thread is reading.
std::mutex& templateMutex()
{
    static std::mutex mutex;
    return mutex;
}

// No value means "not loaded yet". That differs from a loaded but empty text, which is served from
// the cache like any other.
std::optional<QString>& cachedTemplate()
{
    static std::optional<QString> text;
    return text;
}

void subscribeOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Static, so the token outlives this call instead of being destroyed when the lambda
        // returns.
        static platform::ObservationToken token = platform::NotificationCenter::defaultCenter().addObserver(
            kTSFeedTemplateHTMLDidUpdateNotification, {},
            [](const platform::Notification&) { TSFeedTemplate::didFetchFeedTemplateHTML(); });
    });
}

// The file's text in the encoding it declares (byte-order mark or meta charset), else UTF-8, else
// Latin-1 for bytes that are not UTF-8.
QString decodeTemplate(const QByteArray& data)
{
    auto encoding = QStringConverter::encodingForHtml(data);
    // A declared encoding is used only if the bytes decode without error; a wrong declaration
    // falls through to the UTF-8 attempt instead of yielding replacement characters.
    if (encoding) {
        QStringDecoder decoder(*encoding);
        QString text = decoder.decode(data);
        if (!decoder.hasError())
            return text;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    // Latin-1 gives every byte a character, so this last step cannot fail.
    return QString::fromLatin1(data);
}

const platform::RegularExpression& placeholderExpression()
{
    // Needs word characters directly between the braces: "{title}" matches, while "{ title }",
    // "{}" and a style rule such as "{color:red}" do not.
    static const platform::RegularExpression expression(QStringLiteral("\\{\\w+\\}"));
    return expression;
}

const platform::RegularExpression& languageTagExpression()
{
    // Used to test a whole string: "en" and "zh-Hant-TW" fit, "en_US" and the empty string do not.
    static const platform::RegularExpression expression(QStringLiteral("[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*"));
    return expression;
}

QString webURLOrEmpty(const QString& url)
{
    return TSIsWebURLString(url) ? url : QString();
}

} // namespace

QString TSFeedTemplate::feedTemplateHTMLPath()
{
    return QDir(TSCachesDirectory()).filePath(QStringLiteral("zudozuz.html"));
}

QString TSFeedTemplate::rssHTMLFormat()
{
    subscribeOnce();
    {
        // This block ends the lock before the file work. The mutex is not recursive, so still
        // holding it at the second lock below would deadlock.
        std::lock_guard lock(templateMutex());
        if (cachedTemplate())
            return *cachedTemplate();
    }

    const QString path = feedTemplateHTMLPath();
    QByteArray data;
    bool seededInMemory = false;
    if (!QFileInfo::exists(path)) {
        const QString shipped = platform::Bundle::mainBundle()->pathForResource(
            QStringLiteral("zudozuz"), QStringLiteral("html"));
        if (!shipped.isEmpty() && platform::readFile(shipped, &data)) {
            QString message;
            if (!platform::writeFileAtomically(path, data, &message)) {
                // Articles still show with the shipped template; the copy is tried again once a new
                // template is announced.
                TS_LOG_WARNING(
                    QStringLiteral("Could not copy the article template to %1: %2").arg(path, message));
                // There is no file at the path to read back, but data already holds the shipped
                // bytes, so the read below is skipped.
                seededInMemory = true;
            }
        }
        // A download remembered under the template's address no longer describes the working copy.
        const QString downloadURL = TSPreferences::sharedInstance()->feedTemplateHTMLURLString();
        if (!downloadURL.isEmpty())
            platform::UserDefaults::standard()->removeObjectForKey(downloadURL);
    }

    QString message;
    // After a successful copy the file is read back like any existing one. A failure returns
    // before the cache is set.
    if (!seededInMemory && !platform::readFile(path, &data, &message)) {
        TS_LOG_WARNING(QStringLiteral("Could not read the article template: %1").arg(message));
        return QString();
    }
    const QString text = decodeTemplate(data);
    std::lock_guard lock(templateMutex());
    cachedTemplate() = text;
    return text;
}

void TSFeedTemplate::didFetchFeedTemplateHTML()
{
    std::lock_guard lock(templateMutex());
    cachedTemplate().reset();
}

QString TSFeedTemplate::pageFromTemplate(const QString& templateHTML, const Values& values)
{
    // Matches come from the template and never from the page being built, so a "{date}" inside an
    // inserted title stays plain text.
    const auto matches = placeholderExpression().matches(templateHTML);
    if (matches.empty())
        return templateHTML;
    std::vector<qsizetype> locations;
    locations.reserve(matches.size());
    for (const auto& match : matches)
        locations.push_back(match.range().location);
    // Worked out once on the untouched template, in match order, so contexts[i] belongs to
    // matches[i].
    const std::vector<TSHTMLContext> contexts = TSHTMLContextsAtLocations(templateHTML, locations);

    // The value may be a comma-separated list; "en-US, de" gives "en-US".
    const QString language = values.language.section(u',', 0, 0).trimmed();
    const QString safeLanguage = languageTagExpression().matchesEntirely(language) ? language : QString();

    QString page = templateHTML;
    // From the last match to the first, so that the earlier ranges stay where they were.
    for (std::size_t i = matches.size(); i-- > 0;) {
        const platform::Range range = matches[i].range();
        // Drops the braces: a "{title}" at position 10 has length 7, so the word is the 5
        // characters from position 11.
        const QStringView word = QStringView(templateHTML).mid(range.location + 1, range.length - 2);
        const TSHTMLContext context = contexts[i];
        QString value;
        // Keeps an unknown word, which stays in the page, apart from a known one whose value is
        // empty, which is replaced by nothing.
        bool known = true;
        if (word == u"title")
            value = values.title;
        else if (word == u"author")
            value = values.author;
        else if (word == u"feedTitle")
            value = values.feedTitle;
        else if (word == u"date")
            value = values.date;
        else if (word == u"time")
            value = values.time;
        else if (word == u"sourceURL")
            value = webURLOrEmpty(values.sourceURL);
        else if (word == u"language")
            value = safeLanguage;
        else if (word == u"cssURL")
            value = webURLOrEmpty(values.cssURL);
        else if (word == u"custom")
            value = values.custom;
        else if (word == u"text")
            value = values.text;
        else
            known = false;
        if (!known)
            continue;
        // The article is markup meant for the page body; anywhere else it is only text.
        const bool markup = word == u"text" && context == TSHTMLContext::Text;
        page.replace(range.location, range.length, markup ? value : TSHTMLEscapedForContext(value, context));
    }
    return page;
}
