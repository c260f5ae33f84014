#include "user/TSDebugContentMail.h"

#include "foundation/ApplicationUtility.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/UserDefaults.h"
#include "user/TSUser.h"

#include <QtCore/QRegularExpression>

namespace {

const QStringList& debugSensitiveWords()
{
    static const QStringList words = { QStringLiteral("password"), QStringLiteral("passwd"),
        QStringLiteral("token"), QStringLiteral("secret"), QStringLiteral("cookie"),
        QStringLiteral("session"), QStringLiteral("credential"), QStringLiteral("auth"),
        QStringLiteral("udid"), QStringLiteral("uuid"), QStringLiteral("apikey"), QStringLiteral("api_key") };
    return words;
}

} // namespace

bool TSDebugContentMail::isSensitiveKey(const QString& key)
{
    const QString lower = key.toLower();
    for (const QString& word : debugSensitiveWords())
        if (lower.contains(word))
            return true;
    return false;
}

platform::Value TSDebugContentMail::redactedValue(const platform::Value& value)
{
    if (value.isDictionary()) {
        platform::Value::Dictionary redacted;
        for (const auto& [key, entry] : value.entries())
            redacted.set(key, isSensitiveKey(key) ? platform::Value(kRedacted) : redactedValue(entry));
        return std::move(redacted).build();
    }
    if (value.isArray()) {
        platform::Value::Array redacted;
        for (const platform::Value& element : value.elements())
            redacted.append(redactedValue(element));
        return std::move(redacted).build();
    }
    // A text under a harmless name may still carry one, as a link's "?token=..." does.
    if (value.isString())
        return platform::Value(redactedText(value.toString()));
    return value;
}

QString TSDebugContentMail::redactedText(const QString& text)
{
    // The name, its separator (also as a link escapes it) and an optional scheme word such as
    // "Bearer" are kept; the value, quoted (with escaped quotes inside) or up to the next separator,
    // is replaced.
    static const QRegularExpression pair(
        QStringLiteral(
            R"((\b[\w.-]*(?:%1)[\w.-]*\b"?\s*(?:[=:]|%3D|%253D)\s*(?:(?:Bearer|Basic|Digest|OAuth|Token)\s+)?)("(?:[^"\\]|\\.)*"|[^\s,;&}"]+))")
            .arg(debugSensitiveWords().join(QLatin1Char('|'))),
        QRegularExpression::CaseInsensitiveOption);
    QString redacted = text;
    redacted.replace(pair, QStringLiteral("\\1") + kRedacted);
    return redacted;
}

platform::MailMessage TSDebugContentMail::messageWithSerializedContentData(const QByteArray& data)
{
    platform::MailMessage message;
    const auto device = platform::DeviceInfo::current();
    message.body = QStringLiteral("\nSerialized Content from Tessary %1").arg(versionString())
        + QStringLiteral("\nGit commit: %1").arg(gitCommitHash())
        + QStringLiteral("\nSystem version: %1").arg(device ? device->systemVersion() : QString())
        + QStringLiteral("\nDevice: %1").arg(device ? device->model() : QString());
    // The content itself, redacted where it parses (a session or token in a feed's answer stays out).
    const platform::Value content = platform::JSON::parse(data, platform::JSON::Fragments::Allowed);
    QByteArray contentData = content.isValid() ? platform::JSON::write(redactedValue(content)) : QByteArray();
    if (contentData.isEmpty())
        contentData = redactedText(QString::fromUtf8(data)).toUtf8();
    message.attachments.push_back(
        { contentData, QStringLiteral("text/plain"), QStringLiteral("offlinecontent.json") });
    const auto user = TSUser::currentUserIfLoaded();
    message.attachments.push_back({ redactedText(user ? user->description() : QString()).toUtf8(),
        QStringLiteral("text/plain"), QStringLiteral("config.txt") });
    const platform::Value settings
        = redactedValue(platform::UserDefaults::standard()->dictionaryRepresentation());
    // Settings may hold dates and data, which JSON cannot: their description then.
    QByteArray settingsText = platform::JSON::write(settings);
    if (settingsText.isEmpty())
        settingsText = settings.debugDescription().toUtf8();
    message.attachments.push_back(
        { settingsText, QStringLiteral("text/plain"), QStringLiteral("userDefaults.txt") });
    return message;
}
