/*
 * Weighs edits, links and account switches on plain strings and ranges, keeping no state between
 * calls. An edit is measured against the first place each token is found: tokens it covers whole
 * are listed as removed, while tokens it cuts widen a range that becomes the new selection.
 */
#include "social/TSComposeTextRules.h"

#include "social/TSCharacterCounter.h"
#include "user/TSSocialRequest.h"

#include <algorithm>

TSComposeTextRules::TokenEdit TSComposeTextRules::editOfLinkTokens(
    const QString& text, platform::Range range, const QStringList& tokens)
{
    TokenEdit edit;
    qsizetype unionStart = range.location;
    qsizetype unionEnd = range.location + range.length;
    const qsizetype editStart = range.location;
    const qsizetype editEnd = range.location + range.length;
    for (const QString& token : tokens) {
        if (token.isEmpty())
            continue;
        const qsizetype found = text.indexOf(token);
        if (found < 0)
            continue;
        const qsizetype foundEnd = found + token.size();
        const qsizetype overlapStart = std::max(found, editStart);
        const qsizetype overlapEnd = std::min(foundEnd, editEnd);
        const bool overlaps = overlapEnd > overlapStart;
        // A bare caret has length 0 and overlaps nothing, so typing inside a token is caught here.
        // With a token at 5 to 25, a caret at 10 is refused, while carets at 5 and 25 are allowed.
        const bool beginsInside = editStart > found && editStart < foundEnd;
        if (!overlaps && !beginsInside)
            continue;
        if (overlaps && overlapStart == found && overlapEnd == foundEnd) {
            edit.removedTokens << token;
        } else {
            unionStart = std::min(unionStart, found);
            unionEnd = std::max(unionEnd, foundEnd);
        }
    }
    // With a token at 5 to 25, an edit of 10 to 30 cuts it, so the range grows to 5 to 30 and is
    // selected. Repeating the edit on that selection covers the token whole and passes.
    if (unionStart != editStart || unionEnd != editEnd) {
        edit.allowed = false;
        edit.removedTokens.clear();
        edit.selection = platform::Range(unionStart, unionEnd - unionStart);
    }
    return edit;
}

QString TSComposeTextRules::textByAppendingLink(const QString& text, const QString& link)
{
    QString out = text;
    if (!out.isEmpty() && !out.back().isSpace())
        out += QLatin1Char(' ');
    return out + link + QLatin1Char(' ');
}

QString TSComposeTextRules::textByRemovingLink(const QString& text, const QString& link)
{
    QString out = text;
    if (!link.isEmpty())
        out.remove(link);
    return out.trimmed();
}

bool TSComposeTextRules::textQualifiesForSending(
    const QString& text, const QString& serviceName, std::int32_t socialRequestType)
{
    if (socialRequestType == TSSocialRequestTypeShareWithComment && serviceName != QLatin1String("twitter"))
        return true;
    return !text.isEmpty() && TSCharacterCounter::charactersRemainingForText(text, serviceName) >= 0;
}

QString TSComposeTextRules::textAfterAccountSwitch(const QString& text, const QString& previousDefaultText,
    const QString& nextDefaultText, const QString& nextServiceName, std::int32_t socialRequestType,
    const QString& itemSourceURLString)
{
    if (text.isEmpty() || text == previousDefaultText)
        return nextDefaultText;
    // The link is added when the text holds no URL of its own, so switching back and forth does
    // not pile up links.
    if (socialRequestType == TSSocialRequestTypeShareWithComment
        && nextServiceName == QLatin1String("twitter")
        && TSCharacterCounter::firstURLStringInText(text).isNull() && !itemSourceURLString.isEmpty())
        return textByAppendingLink(text, itemSourceURLString);
    return text;
}
