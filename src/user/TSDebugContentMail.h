#pragma once

#include "platform/base/Value.h"
#include "platform/device/MailComposer.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The internal tools' mail of serialized content: the content as "offlinecontent.json", the current
// user's description as "config.txt" and the settings as "userDefaults.txt", with the build's
// version, commit, system and device in the body. Whatever could let a reader act as the person
// (passwords, tokens, secrets, cookies, sessions, credentials, the device's identifiers) is replaced
// by "REDACTED" before anything is attached.
class TSDebugContentMail {
public:
    inline static const QString kRedacted = QStringLiteral("REDACTED");

    static platform::MailMessage messageWithSerializedContentData(const QByteArray& data);
    // Whether a setting's or field's name names a secret.
    static bool isSensitiveKey(const QString& key);
    // The value with every sensitive entry's value replaced, at any depth.
    static platform::Value redactedValue(const platform::Value& value);
    // Text with every "name = value" or "name: value" of a sensitive name redacted.
    static QString redactedText(const QString& text);
};
