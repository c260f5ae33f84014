#pragma once

#include "platform/base/Range.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

// The rules every compose screen applies to the text being written: when it may be sent, how the
// short link that stands for an attached photo stays one token while the text is edited, how such a
// link joins and leaves the text, and what happens to the text when the account changes. Stateless.
class TSComposeTextRules {
public:
    // An edit of `range` weighed against the link tokens in the text: allowed as it is (and then
    // `removedTokens` are the tokens it deletes whole, whose photos go), or refused with the tokens
    // it touches selected instead, so that the next edit takes them whole.
    struct TokenEdit {
        bool allowed = true;
        platform::Range selection;
        QStringList removedTokens;
    };
    static TokenEdit editOfLinkTokens(const QString& text, platform::Range range, const QStringList& tokens);

    // The link appended with a space before it (unless the text is empty or ends in white space) and
    // one after it, so typing goes on after a blank.
    static QString textByAppendingLink(const QString& text, const QString& link);
    // Every occurrence of the link taken out, and the ends trimmed.
    static QString textByRemovingLink(const QString& text, const QString& link);

    // Not empty and within the service's limit; a share with a comment on any service but "twitter"
    // may go without a comment.
    static bool textQualifiesForSending(
        const QString& text, const QString& serviceName, std::int32_t socialRequestType);

    // The text after a switch of account: an untouched text (empty, or the old account's default)
    // becomes the new account's default; a touched one stays, but a share with a comment moving to
    // "twitter" gains the item's link when it holds none.
    static QString textAfterAccountSwitch(const QString& text, const QString& previousDefaultText,
        const QString& nextDefaultText, const QString& nextServiceName, std::int32_t socialRequestType,
        const QString& itemSourceURLString);
};
