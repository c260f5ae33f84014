/*
 * Reads and writes a social message and turns its text into links, HTML, mentions and styled text.
 * The raw text is the source for all of these: the tappable ranges index into it, so escaping
 * happens piece by piece while the HTML is built. The plain text is derived on first use and then
 * kept. A dictionary that carries the cached flag is read without decoding its entities again.
 */
#include "model/TSStatusUpdate.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/StringUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSHTMLEscaping.h"
#include "model/TSUserAccount.h"
#include "platform/base/Format.h"
#include "platform/base/LastingKeys.h"
#include "platform/base/Text.h"

using platform::Value;

namespace {

const QString kStatusUpdateText = platform::LastingKeys::key("text");
const QString kPlainText = platform::LastingKeys::key("plainText");
const QString kIsTextHTML = platform::LastingKeys::key("isTextHTML");
const QString kInReplyToID = platform::LastingKeys::key("inReplyToID");
const QString kInReplyToStatusUpdates = platform::LastingKeys::key("inReplyToStatusUpdates");
const QString kStatusUpdateCached = platform::LastingKeys::key("cached");
const QString kStatusUpdateType = platform::LastingKeys::key("type");

// Built once, on first use. The second group is the name without its @ sign; the first takes the
// character before it, so "a@b" gives no match while "(@Ann" gives "Ann".
const platform::RegularExpression& mentionExpression()
{
    static const platform::RegularExpression expression(QStringLiteral("(^|\\W)@([\\w_]+)"));
    return expression;
}

// The address an anchor may point at, or null: web addresses, a bare "www." address as http, and
// the program's own section links (built by the section link itself, every part escaped).
QString linkTarget(const QString& url)
{
    if (TSIsWebURLString(url))
        return url;
    if (url.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) {
        const QString web = QStringLiteral("http://") + url;
        if (TSIsWebURLString(web))
            return web;
    }
    // Accepted only with this exact, case-sensitive start and when the whole string parses as a
    // URL; anything else ends as null and gets no anchor.
    if (url.startsWith(QStringLiteral("tessary://showSection/")) && platform::URL(url).isValid())
        return url;
    return QString();
}

} // namespace

std::shared_ptr<TSStatusUpdate> TSStatusUpdate::statusUpdateFromDictionary(const Value& dictionary)
{
    return createWithDictionary<TSStatusUpdate>(dictionary);
}

bool TSStatusUpdate::tryUpdateFromDictionary(const Value& dictionary)
{
    // When the base item refuses the dictionary, none of the fields below are touched.
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // The written form holds texts that were decoded when they were first read.
    const bool cached = boolForKey(dictionary, kStatusUpdateCached, false);
    const QString text = safeObjectForKey(dictionary, kStatusUpdateText, Value::Type::String).toString();
    // Decoding a second time would change messages that show an entity literally: a doubly escaped
    // ampersand would lose one level at each reading.
    text_ = cached ? text : stringByUnescapingHTMLEntities(text);
    plainText_ = stringForKey(dictionary, kPlainText);
    isTextHTML_ = boolForKey(dictionary, kIsTextHTML, false);
    inReplyToRemoteID_ = stringForKey(dictionary, kInReplyToID);
    // A repeated update keeps the replies already held and does not append them again. Entries
    // that give no item are dropped.
    if (inReplyToStatusUpdates_.empty()) {
        const Value replies = safeObjectForKey(dictionary, kInReplyToStatusUpdates, Value::Type::Array);
        for (std::size_t i = 0; i < replies.size(); ++i)
            if (auto reply = nestedItemFromDictionary(replies.at(i)))
                inReplyToStatusUpdates_.push_back(std::move(reply));
    }
    return true;
}

Value::Dictionary TSStatusUpdate::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kStatusUpdateType, Value(itemTypeString()));
    if (!text_.isNull())
        dictionary.set(kStatusUpdateText, Value(text_));
    // Asking through the getter derives and stores the plain text if needed, so the written form
    // carries it even when nobody had asked for it before.
    if (const QString plain = plainText(); !plain.isEmpty())
        dictionary.set(kPlainText, Value(plain));
    if (isTextHTML_)
        dictionary.set(kIsTextHTML, Value(true));
    if (isReply())
        dictionary.set(kInReplyToID, Value(inReplyToRemoteID_));
    if (!inReplyToStatusUpdates_.empty()) {
        Value::Array replies;
        replies.reserve(inReplyToStatusUpdates_.size());
        for (const auto& reply : inReplyToStatusUpdates_)
            replies.append(Value(reply->dictionaryValueIncludingAllReferredByItems(includeAll)));
        dictionary.set(kInReplyToStatusUpdates, std::move(replies).build());
    }
    return dictionary;
}

QString TSStatusUpdate::plainText() const
{
    // Empty counts as not stored, so a message without any text is simply derived again at each
    // call.
    if (plainText_.isEmpty())
        plainText_ = isTextHTML_ ? stringByUnreliablyStrippingHTML(text_) : text_;
    return plainText_;
}

TSItem::URLsForRanges TSStatusUpdate::urlsForRanges() const
{
    return urlsForRangesInText(text_, textSectionLinks());
}

QString TSStatusUpdate::htmlText() const
{
    if (isTextHTML_)
        return text_;
    const URLsForRanges urls = urlsForRanges();
    if (urls.empty())
        return stringByEscapingHTMLEntities(text_);

    // The ranges come in increasing location and never overlap, so the page is built front to back
    // from the original text; each piece is escaped on its own.
    QString html;
    // Marks the end of the original text already written out. For "see @x now" with a range at 4
    // of length 2, the loop writes "see ", then the covered "@x", and moves on to 6; the tail "
    // now" follows after the loop.
    qsizetype position = 0;
    for (const auto& [key, url] : urls) {
        const platform::Range range(key.first, key.second);
        // A skipped range loses no text: position stays where it is, so its words come out escaped
        // with the next piece.
        if (range.location < position || !range.isWithin(text_.size()) || range.isEmpty())
            continue;
        html += stringByEscapingHTMLEntities(text_.mid(position, range.location - position));
        const QString covered = stringByEscapingHTMLEntities(text_.mid(range.location, range.length));
        const QString target = linkTarget(url);
        if (target.isEmpty())
            html += covered;
        else
            html += platform::format("<a href=\"%@\" style=\"text-decoration:none;\">%@</a>",
                stringByEscapingHTMLEntities(target), covered);
        position = range.max();
    }
    html += stringByEscapingHTMLEntities(text_.mid(position));
    return html;
}

QStringList TSStatusUpdate::mentionedUsernames() const
{
    QStringList names;
    mentionExpression().enumerateMatches(text_, [&](const platform::RegexMatch& match, bool&) {
        names.append(platform::lowercased(match.captured(text_, 2)));
    });
    return names;
}

bool TSStatusUpdate::doesMentionCurrentUser() const
{
    const auto user = TSCurrentUser::current();
    const auto account = user ? user->accountWithName(serviceName()) : nullptr;
    if (!account)
        return false;
    // Both sides are lower-cased, so case does not matter. The account was looked up by the item's
    // own service, so the user's name on another network does not count.
    return mentionedUsernames().contains(platform::lowercased(account->screenName()));
}

std::shared_ptr<TSAttributedString> TSStatusUpdate::textAttributedStringWithFont(
    const std::shared_ptr<const platform::Font>& font, const platform::Color& textColor,
    const platform::Color& linkColor) const
{
    // HTML brings its own anchors, while plain text goes in raw beside its ranges; escaped text
    // would be longer and the ranges would then cover the wrong words.
    auto string = isTextHTML_
        ? TSAttributedString::attributedStringWithHTMLText(htmlText(), textColor, linkColor)
        : TSAttributedString::attributedStringWithText(text_, urlsForRanges(), textColor, linkColor);
    if (string && font)
        string->setFont(font);
    return string;
}

QString TSStatusUpdate::description() const
{
    return TSItem::description() + platform::format(" text:%@", text_);
}
