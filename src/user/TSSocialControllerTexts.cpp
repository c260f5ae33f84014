// TSSocialController: the texts a share or a reply starts with.

#include "user/TSSocialController.h"

#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialFormatting.h"
#include "user/TSUser.h"

#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceDescription.h"

#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"

namespace {

const QString kSocialControllerTextsTwitter = QStringLiteral("twitter");
const QChar kEllipsis(0x2026);

TSStringManager& textsStrings()
{
    return *TSStringManager::defaultManager();
}

// Null for an unknown identifier and also for an entry that isn't a TSService, so callers have to
// check the result.
std::shared_ptr<TSService> serviceWithId(const QString& identifier)
{
    return std::dynamic_pointer_cast<TSService>(
        TSServiceManager::defaultManager()->serviceWithId(identifier));
}

std::shared_ptr<TSItem> displayedAuthorItem(const std::shared_ptr<TSItem>& item)
{
    // The attribution rules take a feed by reference, but no feed is known here; one empty feed is
    // created on first use and shared by later calls.
    static const auto noFeed = std::make_shared<TSFeed>(QString());
    const auto rules = TSAttributionRules::shared();
    return rules && item ? rules->displayedAuthorItemForItem(item, *noFeed, true) : nullptr;
}

} // namespace

QString TSSocialController::defaultPlaceholderTextForItem(
    const ItemPtr&, const QString& serviceName, TSSocialRequestType type)
{
    // Tells a comment on a shared item from a plain post. Replies are handled first and get the
    // same placeholder for every service.
    const bool comment = type == TSSocialRequestTypeShareWithComment;
    if (type == TSSocialRequestTypeReply)
        return textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_REPLY"));
    if (serviceName == QStringLiteral("facebook"))
        return comment ? textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_FB_COMMENT"))
                       : textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_FB_POST"));
    if (serviceName == kSocialControllerTextsTwitter)
        return comment ? QString()
                       : textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_TWITTER_POST"));
    if (serviceName == QStringLiteral("weibo"))
        return comment ? textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_WEIBO_COMMENT"))
                       : textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_WEIBO_POST"));
    if (serviceName == QStringLiteral("renren"))
        return comment ? textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_RENREN_COMMENT"))
                       : textsStrings().locStringForKey(QStringLiteral("PLACEHOLDER_RENREN_POST"));
    // Services without a case above supply their own placeholder; an unknown one gives an empty
    // text.
    const auto service = serviceWithId(serviceName);
    return service ? service->shareItemPlaceholderString() : QString();
}

QString TSSocialController::defaultTextForItem(
    const ItemPtr& item, const QString& serviceName, TSSocialRequestType type)
{
    if (type == TSSocialRequestTypeShareWithComment)
        return defaultShareTextForItem(item, serviceName);
    if (type == TSSocialRequestTypeReply)
        return defaultReplyTextForItem(item, serviceName);
    return QString();
}

// Builds the mentions a Twitter reply starts with: the author first, then the people named in the
// text, without the user. If "ann" wrote a text linking "@bob" and "@me", and the user is "me",
// the result is "@ann @bob ". Other services start with an empty reply.
QString TSSocialController::defaultReplyTextForItem(const ItemPtr& item, const QString&)
{
    const auto actionItem = item ? item->socialActionItem() : nullptr;
    if (!actionItem || actionItem->serviceName() != kSocialControllerTextsTwitter)
        return QStringLiteral("");
    QStringList names;
    // A mention without a name is no mention: "@" alone would address nobody.
    if (!actionItem->authorUsername().isEmpty())
        names << QStringLiteral("@") + actionItem->authorUsername();
    for (const auto& link : actionItem->textSectionLinks()) {
        const QString text = link ? link->referringText() : QString();
        // The length check drops a bare "@", and the contains check keeps a person mentioned
        // twice, or the author named in their own text, from being listed again.
        if (text.size() > 1 && hasPrefixCaseInsensitive(text, QStringLiteral("@")) && !names.contains(text))
            names << text;
    }
    const auto account = TSUser::currentUser()->accountWithName(kSocialControllerTextsTwitter);
    QString own = account ? account->screenName() : QString();
    if (!own.isEmpty()) {
        // The names in the list start with "@", so the user's own name must have it too before the
        // comparison; a screen name stored with or without it works.
        if (!own.startsWith(QLatin1Char('@')))
            own.prepend(QLatin1Char('@'));
        names.removeIf([&](const QString& name) { return name.compare(own, Qt::CaseInsensitive) == 0; });
    }
    // The trailing space separates the last mention from what the user types next.
    return names.join(QLatin1Char(' ')) + QLatin1Char(' ');
}

// The first matching case wins: no text if the service turns default texts off, author attribution
// for certain pictures, the retweet form from Twitter to Twitter, and otherwise title and link. An
// identifier with no known service doesn't stop the text from being built.
QString TSSocialController::defaultShareTextForItem(const ItemPtr& item, const QString& serviceName)
{
    const auto service = serviceWithId(serviceName);
    if (!item || (service && !service->defaultShareTextEnabled()))
        return QStringLiteral("");
    const auto authorItem = displayedAuthorItem(item);
    if (shouldUseAuthorAttributionShareTextForItem(item))
        return authorAttributionShareTextForItem(item);
    if (authorItem && authorItem->serviceName() == kSocialControllerTextsTwitter
        && serviceName == kSocialControllerTextsTwitter) {
        const auto tweet = authorItem->socialActionItem();
        const QString text = tweet ? tweet->contentText() : QString();
        // A text that is already a retweet is passed on unchanged; running it through the format
        // would nest a second attribution around the first.
        if (hasPrefixCaseInsensitive(text, QStringLiteral("RT ")))
            return text;
        return platform::format(textsStrings().locStringForKey(QStringLiteral("RETWEET_SHARE_TEXT_FORMAT")),
            tweet ? tweet->authorUsername() : QString(), text);
    }
    QString title;
    // A section item stands for a whole section, so the section's display name serves as the
    // title.
    if (const auto sectionItem = std::dynamic_pointer_cast<TSSectionItem>(item))
        title = sectionItem->section() ? sectionItem->section()->displayName() : QString();
    else
        title = item->title();
    return combinedTextForTitle(title, item->sourceURLString(),
        TSSocialFormatting::shared()->maxCharacterCountForServiceNamed(serviceName));
}

QString TSSocialController::combinedTextForTitle(
    const QString& title, const QString& urlString, std::int32_t maxCharacterCount)
{
    // Held in 64 bits because the preference subtracted below is an arbitrary integer; the result
    // is capped to 32 bits before truncation.
    std::int64_t limit = maxCharacterCount;
    if (!urlString.isEmpty()) {
        // The link is charged at its shortened length, whatever its real one, plus one for the
        // space before it. With a limit of 140 and a shortened length of 20, the title gets 140 -
        // 20 - 1 = 119; a title of 130 is cut to 118 characters and an ellipsis.
        limit -= platform::UserDefaults::standard()->integerForKey(
            QStringLiteral("ShortenedURLCharacterCount"));
        if (!title.isEmpty())
            limit -= 1;
    }
    // A link that alone fills the limit leaves no room for a title at all.
    const QString shortened = limit < 1
        ? QString()
        : truncateTextIfNeeded(title, std::int32_t(std::min<std::int64_t>(limit, INT32_MAX)));
    if (!shortened.isEmpty() && !urlString.isEmpty())
        return platform::format("%@ %@", shortened, urlString);
    if (!shortened.isEmpty())
        return shortened;
    if (!urlString.isEmpty())
        return urlString;
    return QStringLiteral("");
}

QString TSSocialController::truncateTextIfNeeded(const QString& text, std::int32_t maxCharacterCount)
{
    // A limit below 1 means no cutting here. That is why combinedTextForTitle drops the title
    // itself when no room is left, instead of passing such a limit on.
    if (maxCharacterCount < 1 || text.size() <= maxCharacterCount)
        return text;
    // The cut keeps room for the ellipsis and never leaves half of a surrogate pair behind.
    qsizetype keep = maxCharacterCount - 1;
    // "abcdef" with limit 4 keeps 3 units and gives "abc…". In "ab😀cd" the third unit is the first
    // half of the emoji, so with the same limit keep drops to 2 and the result is "ab…".
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + kEllipsis;
}

// Applies to pictures only, and asks the service of the displayed author, not the one being shared
// to, whether the author should be named.
bool TSSocialController::shouldUseAuthorAttributionShareTextForItem(const ItemPtr& item)
{
    if (!item || item->itemKind() != TSItemKind::Picture)
        return false;
    const auto authorItem = displayedAuthorItem(item);
    const auto service = authorItem ? serviceWithId(authorItem->serviceName()) : nullptr;
    return service && service->sharePictureShouldAttributeAuthor();
}

QString TSSocialController::authorAttributionShareTextForItem(const ItemPtr& item)
{
    if (!item)
        return QString();
    // Prefers the display name and falls back to the username.
    auto nameOf = [](const TSItem& source) {
        return source.authorDisplayName().isEmpty() ? source.authorUsername() : source.authorDisplayName();
    };
    QString name;
    const auto authorItem = displayedAuthorItem(item);
    // The displayed author counts only if its service is known. If that yields no name, the item's
    // own author is used.
    if (authorItem && serviceWithId(authorItem->serviceName()))
        name = nameOf(*authorItem);
    if (name.isEmpty())
        name = nameOf(*item);
    // The format string receives the name first and the link second, so translations have to allow
    // for that order.
    return platform::format(textsStrings().locStringForKey(
                                QStringLiteral("DEFAULT_PICTURE_SHARE_TEXT_AUTHOR_ATTRIBUTION_FORMAT")),
        name, item->sourceURLString());
}
