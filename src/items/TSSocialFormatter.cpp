/*
 * Turns the social state of items, section covers and feeds into display phrases, and picks the
 * wording of actions and errors to suit a service. Item counts come from the item's social action
 * item. For phrases with names, stringFormatTypeForNumberOfNames reduces the named and unnamed
 * counts to a type from 0 to 10, a key row turns the type into a localized format, and
 * displayedNameStringWithFormatString derives the type again to fill it, so both steps must see
 * the same counts. Where room is limited, growing prefixes of the names are tried and the last
 * that fits is kept.
 */
#include "items/TSSocialFormatter.h"

#include "items/TSAttributionController.h"

#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "layout/TSNanoPageBuilder.h"
#include "layout/TSPageBuilder.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionLink.h"
#include "platform/base/Format.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialFormatting.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

using ItemPtr = TSSocialFormatter::ItemPtr;

// More unnamed people than this are shown as "20+".
constexpr std::int32_t kSocialFormatterUnnamedBound = 20;

// The key is widened as Latin-1, so keys must stay within that character set; the ones in this
// file are plain ASCII.
QString socialFormatterText(const char* key)
{
    return TSLocalizedStringForKey(QString::fromLatin1(key));
}

// Null for an empty identifier and for a result that is not a TSService, since the dynamic cast
// passes null through. Callers therefore test the pointer before use.
std::shared_ptr<TSService> socialFormatterService(const QString& identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<TSService>(
        TSServiceManager::defaultManager()->serviceWithId(identifier));
}

// Likes, comments and shares are read from this item and not from the one displayed. A null item
// gives null, which the callers turn into a zero count or an empty result.
ItemPtr socialFormatterActionItem(const ItemPtr& item)
{
    return item ? item->socialActionItem() : nullptr;
}

// One row of keys per format type 1 to 10; an empty key gives the empty phrase.
using SocialFormatterKeyRow = std::array<const char*, 11>;

// Types 1 to 3 count, 4 to 10 name; the plus-one family has a key of its own for "20 or more", as
// every other family does, so the bound reads as a bound.
constexpr SocialFormatterKeyRow kLikeFormats[] = {
    { "", "LIKED_THIS_INLINE_N_PERSON_FORMAT", "LIKED_THIS_INLINE_N_PEOPLE_FORMAT",
        "LIKED_THIS_INLINE_N+_PEOPLE_FORMAT", "LIKED_THIS_INLINE_BY_X_SINGULAR_FORMAT",
        "LIKED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT", "LIKED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT",
        "LIKED_THIS_INLINE_BY_X_AND_X_FORTMAT", "LIKED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
        "LIKED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT", "LIKED_THIS_INLINE_BY_X_AND_X_FORTMAT" },
    { "", "RETWEETED_THIS_INLINE_N_PERSON_FORMAT", "RETWEETED_THIS_INLINE_N_PEOPLE_FORMAT",
        "RETWEETED_THIS_INLINE_N+_PEOPLE_FORMAT", "RETWEETED_THIS_INLINE_BY_X_SINGULAR_FORMAT",
        "RETWEETED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
        "RETWEETED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT", "RETWEETED_THIS_INLINE_BY_X_AND_X_FORTMAT",
        "RETWEETED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
        "RETWEETED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT", "RETWEETED_THIS_INLINE_BY_X_AND_X_FORTMAT" },
    { "", "FAVORITED_THIS_INLINE_N_PERSON_FORMAT", "FAVORITED_THIS_INLINE_N_PEOPLE_FORMAT",
        "FAVORITED_THIS_INLINE_N+_PEOPLE_FORMAT", "FAVORITED_THIS_INLINE_BY_X_SINGULAR_FORMAT",
        "FAVORITED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
        "FAVORITED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT", "FAVORITED_THIS_INLINE_BY_X_AND_X_FORMAT",
        "FAVORITED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
        "FAVORITED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT", "FAVORITED_THIS_INLINE_BY_X_AND_X_FORMAT" },
    { "", "PLUS_ONED_THIS_INLINE_N_PEOPLE_FORMAT", "PLUS_ONED_THIS_INLINE_N_PEOPLE_FORMAT",
        "PLUS_ONED_THIS_INLINE_N+_PEOPLE_FORMAT", "PLUS_ONED_THIS_INLINE_BY_X_SINGULAR_FORMAT",
        "PLUS_ONED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
        "PLUS_ONED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT", "PLUS_ONED_THIS_INLINE_BY_X_AND_X_FORTMAT",
        "PLUS_ONED_THIS_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
        "PLUS_ONED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT", "PLUS_ONED_THIS_INLINE_BY_X_AND_X_FORTMAT" },
};

// Types 8, 9 and 10 reuse the keys of 5, 6 and 7: the formats are the same and the first argument
// then carries a comma-separated list instead of one name.
constexpr SocialFormatterKeyRow kProvenanceFormats
    = { "", "FEATURING_INLINE_N_PERSON_FORMAT", "FEATURING_INLINE_N_PEOPLE_FORMAT",
          "FEATURING_INLINE_N+_PEOPLE_FORMAT", "FEATURING_INLINE_BY_X_SINGULAR_FORMAT",
          "FEATURING_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT", "FEATURING_INLINE_BY_X_AND_N_OTHERS_FORMAT",
          "FEATURING_INLINE_BY_X_AND_X_FORTMAT", "FEATURING_INLINE_BY_X_AND_N_OTHER_PERSON_FORMAT",
          "FEATURING_INLINE_BY_X_AND_N_OTHERS_FORMAT", "FEATURING_INLINE_BY_X_AND_X_FORTMAT" };

// Unlike the other rows, types 9 and 10 have "XX" keys of their own for several names, while type
// 8 still shares the key of type 5.
constexpr SocialFormatterKeyRow kBylineFormats = { "", "SECTION_COVER_N_PERSON_FORMAT",
    "SECTION_COVER_N_PEOPLE_FORMAT", "SECTION_COVER_N+_PEOPLE_FORMAT", "SECTION_COVER_BY_X_SINGULAR_FORMAT",
    "SECTION_COVER_BY_X_AND_N_OTHER_PERSON_FORMAT", "SECTION_COVER_BY_X_AND_N_OTHERS_FORMAT",
    "SECTION_COVER_BY_X_AND_X_FORMAT", "SECTION_COVER_BY_X_AND_N_OTHER_PERSON_FORMAT",
    "SECTION_COVER_BY_XX_AND_N_OTHERS_FORMAT", "SECTION_COVER_BY_XX_AND_X_FORMAT" };

// The range check guards the array index and also turns type 0, nobody to mention, into the empty
// phrase without looking up a key.
QString socialFormatterKeyOf(const SocialFormatterKeyRow& row, std::int32_t formatType)
{
    if (formatType < 1 || formatType > 10)
        return QString(QLatin1String(""));
    return socialFormatterText(row[std::size_t(formatType)]);
}

// Which of the four columns a vocabulary table reads for the service's like action type.
enum class SocialFormatterLikeKind { Favorite, Star, PlusOne, Like };

// A null service and an unrecognised action type both count as Like, so the wording methods can be
// called without a service.
SocialFormatterLikeKind socialFormatterLikeKind(const TSService* service)
{
    const QString type = service ? service->likeActionType() : QString();
    if (type == QLatin1String("favorite"))
        return SocialFormatterLikeKind::Favorite;
    if (type == QLatin1String("star"))
        return SocialFormatterLikeKind::Star;
    if (type == QLatin1String("plusOne"))
        return SocialFormatterLikeKind::PlusOne;
    return SocialFormatterLikeKind::Like;
}

// The four keys are positional: favorite, star, plus-one, like. Swapping two of them still
// compiles and shows the wrong verb, so keep this order at each call.
QString socialFormatterByLike(
    const TSService* service, const char* favorite, const char* star, const char* plusOne, const char* like)
{
    switch (socialFormatterLikeKind(service)) {
    case SocialFormatterLikeKind::Favorite:
        return socialFormatterText(favorite);
    case SocialFormatterLikeKind::Star:
        return socialFormatterText(star);
    case SocialFormatterLikeKind::PlusOne:
        return socialFormatterText(plusOne);
    case SocialFormatterLikeKind::Like:
        // Like leaves the switch for the return below it, which gives the function a result on
        // each path.
        break;
    }
    return socialFormatterText(like);
}

// False for a null service, so the follow wording is the default.
bool socialFormatterSubscribes(const TSService* service)
{
    return service && service->followActionType() == QLatin1String("subscribe");
}

// The social controller's view of the formatter: its alert texts and comment lists.
class TSSocialFormatterForController : public TSSocialFormatting {
public:
    // The interface hands over a service description while the static methods take a TSService, so
    // the description is narrowed by service() first and the wording is left to the static method.
    QString likeErrorTitleForService(const std::shared_ptr<TSServiceDescription>& s) const override
    {
        return TSSocialFormatter::likeErrorTitleForService(service(s));
    }
    QString unlikeErrorTitleForService(const std::shared_ptr<TSServiceDescription>& s) const override
    {
        return TSSocialFormatter::unlikeErrorTitleForService(service(s));
    }
    QString followErrorTitleForService(const std::shared_ptr<TSServiceDescription>& s) const override
    {
        return TSSocialFormatter::followErrorTitleForService(service(s));
    }
    QString likeErrorMessageForService(
        const std::shared_ptr<TSServiceDescription>& s, bool isOffline) const override
    {
        return TSSocialFormatter::likeErrorMessageForService(service(s), isOffline);
    }
    QString unlikeErrorMessageForService(const std::shared_ptr<TSServiceDescription>& s, bool isOffline,
        bool isUnlikingSupported) const override
    {
        return TSSocialFormatter::unlikeErrorMessageForService(service(s), isOffline, isUnlikingSupported);
    }
    QString followErrorMessageForService(
        const std::shared_ptr<TSServiceDescription>& s, bool isOffline) const override
    {
        return TSSocialFormatter::followErrorMessageForService(service(s), isOffline);
    }
    // Needs no narrowing: the service is looked up from the item itself.
    std::vector<std::shared_ptr<TSItem>> displayedCommentsForSocialActionItem(
        const std::shared_ptr<TSItem>& item) const override
    {
        return TSSocialFormatter::displayedCommentsForSocialActionItem(item);
    }

private:
    // The returned pointer does not own the service and is good only while the caller's shared
    // pointer lives; here it is used within the same call. A null description or one of another
    // type gives null, which selects the default like or follow wording.
    static const TSService* service(const std::shared_ptr<TSServiceDescription>& description)
    {
        return dynamic_cast<const TSService*>(description.get());
    }
};

// The phrase naming as many of the names, in order, as fit the size; the others are counted in it.
QString phraseNamingAsManyAsFit(const QStringList& names, std::int32_t total,
    const TSSocialFormatter::FontPtr& font, platform::Size constrainedToSize,
    QString (*phraseFor)(const QStringList&, std::int32_t))
{
    QStringList trial;
    // The phrase without names is the fallback and is not measured, so it is returned even when it
    // is taller than the allowed size.
    QString fitted = phraseFor(trial, total);
    for (const QString& name : names) {
        trial << name;
        const QString phrase = phraseFor(trial, total);
        // The practically unlimited height lets the text wrap at the given width and report the
        // height it really needs, which is then compared with the limit.
        const auto size
            = ts_integralSizeWithFont(phrase, font, platform::Size(constrainedToSize.width, 1e9f));
        // Stops at the first name that does not fit, so the result names an unbroken run from the
        // start. A shorter name further on is not tried, which keeps the order of importance.
        if (size.height > constrainedToSize.height)
            break;
        // Recorded only after the measurement. With a total of 6 and room for two names, this ends
        // as the phrase with two names and 4 others.
        fitted = phrase;
    }
    return fitted;
}

} // namespace

// The adapter has no state, so a new one per call behaves the same as a shared one.
std::shared_ptr<TSSocialFormatting> TSSocialFormatter::socialFormatting()
{
    return std::make_shared<TSSocialFormatterForController>();
}

std::vector<ItemPtr> TSSocialFormatter::itemArraySortedByDateWithItems(
    const std::vector<ItemPtr>& items, bool newestCommentsFirst)
{
    // Sorting works on a copy; the caller's list keeps its order.
    auto sorted = items;
    // Undated items sort as the oldest; equal dates keep their order.
    const auto dateOf = [](const ItemPtr& item) {
        // Null entries are accepted as well and treated like undated ones. The huge negative
        // number lies before any real date, so these land last with newest first and at the front
        // otherwise.
        return item && item->postedDate() ? item->postedDate()->timeIntervalSince1970() : -1e300;
    };
    // Both directions use a strict comparison, as stable_sort requires; with >= or <= equal dates
    // would break its ordering rule.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ItemPtr& a, const ItemPtr& b) {
        return newestCommentsFirst ? dateOf(a) > dateOf(b) : dateOf(a) < dateOf(b);
    });
    return sorted;
}

// Takes the social action item itself, not the displayed item, and so does not go through
// socialFormatterActionItem. Comments are filtered, shares are added if the service wants them,
// and the sort comes last so that the two kinds are interleaved by date.
std::vector<ItemPtr> TSSocialFormatter::displayedCommentsForSocialActionItem(const ItemPtr& item)
{
    if (!item)
        return {};
    // Without a current user there are no filters to ask, and each non-null comment is shown.
    const auto user = TSCurrentUser::current();
    // The user's filters asked outside any feed.
    static const auto noFeed = std::make_shared<TSFeed>(QString());
    std::vector<ItemPtr> shown;
    for (const auto& comment : item->comments())
        if (comment && (!user || user->shouldShowItem(comment, *noFeed)))
            shown.push_back(comment);
    const auto service = socialFormatterService(item->socialServiceName());
    // Shares are added after the filter loop, so the user's filters apply to comments alone. They
    // are not checked for null here; the sort copes with null entries.
    if (service && service->treatSharesAsComments())
        shown.insert(shown.end(), item->shares().begin(), item->shares().end());
    // Without a known service the order is oldest first.
    return itemArraySortedByDateWithItems(shown, service && service->newestCommentsFirst());
}

// The count the action item reports, which is not reduced by the user's filters and so can be
// larger than the list from displayedCommentsForSocialActionItem.
std::uint32_t TSSocialFormatter::displayedCommentCountForItem(const ItemPtr& item)
{
    const auto actionItem = socialFormatterActionItem(item);
    return actionItem ? actionItem->commentCount() : 0;
}

QString TSSocialFormatter::displayedCommentStringForItem(const ItemPtr& item)
{
    // Zero also covers a null item or one without an action item, so one test handles these cases.
    const std::uint32_t count = displayedCommentCountForItem(item);
    if (count == 0)
        return QString();
    return platform::format(
        socialFormatterText(count == 1 ? "COMMENT_SINGLE_INLINE_FORMAT" : "COMMENTS_MULTIPLE_INLINE_FORMAT"),
        std::int32_t(count));
}

std::uint32_t TSSocialFormatter::displayedShareCountForItem(const ItemPtr& item)
{
    const auto actionItem = socialFormatterActionItem(item);
    return actionItem ? actionItem->shareCount() : 0;
}

// Gives a phrase for one service alone; shares of other services yield a null string although
// displayedShareCountForItem counts them.
QString TSSocialFormatter::displayedShareStringForItem(const ItemPtr& item)
{
    const auto actionItem = socialFormatterActionItem(item);
    const std::uint32_t count = displayedShareCountForItem(item);
    // The zero test must come first: a null action item has a count of 0, so the short circuit
    // keeps it from being dereferenced.
    if (count == 0 || actionItem->serviceName() != QLatin1String("tessary"))
        return QString();
    return platform::format(
        socialFormatterText(count == 1 ? "REFLIP_SINGLE_INLINE_FORMAT" : "REFLIPS_MULTIPLE_INLINE_FORMAT"),
        std::int32_t(count));
}

// For "twitter" the shares stand in for the likes. displayedLikeCountForItem and
// socialActionForItem make the same distinction, and the three must change together or names,
// count and verb would no longer match.
std::vector<ItemPtr> TSSocialFormatter::displayedLikesForItem(const ItemPtr& item)
{
    const auto actionItem = socialFormatterActionItem(item);
    if (!actionItem)
        return {};
    const QString service = actionItem->socialServiceName();
    if (service == QLatin1String("twitter"))
        return actionItem->shares();
    // This is a local copy, so the erase below does not touch the item's own list.
    auto likes = actionItem->likes();
    if (service == QLatin1String("googlereader")) {
        const auto user = TSCurrentUser::current();
        // Looks for the first like by the current user; without a user nothing matches and the
        // list stays whole.
        const auto own = std::find_if(likes.begin(), likes.end(),
            [&](const ItemPtr& like) { return like && user && user->isAuthorOfItem(*like); });
        if (own != likes.end())
            likes.erase(own);
    }
    return likes;
}

std::uint32_t TSSocialFormatter::displayedLikeCountForItem(const ItemPtr& item)
{
    const auto actionItem = socialFormatterActionItem(item);
    if (!actionItem)
        return 0;
    // Must choose the same source as displayedLikesForItem, since the names from there are
    // subtracted from this count.
    return actionItem->socialServiceName() == QLatin1String("twitter") ? actionItem->shareCount()
                                                                       : actionItem->likeCount();
}

// Zero unless the service has its own term for items, so a nonzero result implies that the service
// exists and can supply the term.
std::uint32_t TSSocialFormatter::displayedGenericCountForItem(const ItemPtr& item)
{
    const auto actionItem = socialFormatterActionItem(item);
    if (!actionItem)
        return 0;
    const auto service = socialFormatterService(actionItem->socialServiceName());
    return service && service->hasCustomItemTerm() ? actionItem->genericCount() : 0;
}

// Classifies by names shown and people left unnamed. 0 is nobody; 1 to 3 are a bare count of one,
// of 2 to 20, and of more; 4 to 6 are one name with nobody, one or several others; 7 is exactly
// two names; 8 and 9 are two or more names with one or several others; 10 is three or more names
// with nobody left.
std::int32_t TSSocialFormatter::stringFormatTypeForNumberOfNames(std::int32_t names, std::int32_t remaining)
{
    // A count that lags behind the names it came with leaves nobody unnamed, never fewer than none.
    remaining = std::max(remaining, 0);
    if (names <= 0) {
        if (remaining == 0)
            return 0;
        if (remaining == 1)
            return 1;
        // The bound itself is still exact: 20 unnamed people give type 2, 21 give type 3. It
        // applies only without names; one name and 35 others is type 6 and shows 35.
        return remaining <= kSocialFormatterUnnamedBound ? 2 : 3;
    }
    if (names == 1)
        return remaining == 0 ? 4 : (remaining == 1 ? 5 : 6);
    if (remaining == 1)
        return 8;
    if (remaining >= 2)
        return 9;
    // Nobody is left unnamed here. Two names are passed as separate arguments, while three or more
    // need the leading ones joined.
    return names == 2 ? 7 : 10;
}

// The format must belong to the type worked out here from the same total and names, because that
// type decides how many arguments are passed and of what kind. Callers get the format through
// stringFormatTypeForNumberOfNames with the same numbers.
QString TSSocialFormatter::displayedNameStringWithFormatString(
    const QString& format, std::int32_t totalNameCount, const QStringList& names)
{
    const std::int32_t shown = std::int32_t(names.size());
    // A total smaller than the number of names counts as nobody left: total 2 with three names
    // gives 0, not -1.
    const std::int32_t remaining = std::max(totalNameCount - shown, 0);
    const QString joined = names.join(QStringLiteral(", "));
    switch (stringFormatTypeForNumberOfNames(shown, remaining)) {
    case 1:
    case 2:
        return platform::format(format, remaining);
    case 3:
        // The bound is passed in place of the real number, so 35 unnamed people read as 20 with
        // the format's plus sign.
        return platform::format(format, kSocialFormatterUnnamedBound);
    case 4:
        return platform::format(format, names.front());
    case 5:
    case 6:
        return platform::format(format, names.front(), remaining);
    case 7:
        // Type 7 arises only for exactly two names, so both indexes exist.
        return platform::format(format, names.at(0), names.at(1));
    case 8:
    case 9:
        return platform::format(format, joined, remaining);
    case 10:
        // The last name is set apart: A, B and C become "A, B" and "C", which lets the format put
        // its own conjunction between them.
        return platform::format(format, names.mid(0, shown - 1).join(QStringLiteral(", ")), names.back());
    default:
        return QString(QLatin1String(""));
    }
}

// Selects the row of kLikeFormats. Type "star" has no row there and falls through to the like
// phrases, although the action and error texts do have star wording.
std::int32_t TSSocialFormatter::socialActionForItem(const ItemPtr& item)
{
    const auto actionItem = socialFormatterActionItem(item);
    if (!actionItem)
        return SocialActionLike;
    // Decided by the service name before the service is looked up, so it holds even if the lookup
    // finds nothing.
    if (actionItem->socialServiceName() == QLatin1String("twitter"))
        return SocialActionRetweet;
    const auto service = socialFormatterService(actionItem->socialServiceName());
    const QString type = service ? service->likeActionType() : QString();
    if (type == QLatin1String("favorite"))
        return SocialActionFavorite;
    if (type == QLatin1String("plusOne"))
        return SocialActionPlusOne;
    return SocialActionLike;
}

// The action is used directly as the row index, so the enumerators must start at 0 and follow the
// table's order: like, retweet, favorite, plus-one. A new action needs a row and a wider range
// check.
QString TSSocialFormatter::likeFormatStringForSocialAction(std::int32_t socialAction, std::int32_t formatType)
{
    if (socialAction < SocialActionLike || socialAction > SocialActionPlusOne)
        return QString(QLatin1String(""));
    return socialFormatterKeyOf(kLikeFormats[std::size_t(socialAction)], formatType);
}

QString TSSocialFormatter::displayedLikeStringForItem(
    const ItemPtr& item, std::int32_t likeCount, const QStringList& names)
{
    // The difference may be negative when the count lags behind the names; the classification
    // clamps it. A count of 5 with two names leaves 3 and gives type 9.
    const std::int32_t type = stringFormatTypeForNumberOfNames(
        std::int32_t(names.size()), likeCount - std::int32_t(names.size()));
    return displayedNameStringWithFormatString(
        likeFormatStringForSocialAction(socialActionForItem(item), type), likeCount, names);
}

// Builds the longest like phrase that fits maxWidth on one line. The user's own like comes first
// as "you", then other authors if the service shows names; whoever is not named stays in the
// count.
QString TSSocialFormatter::displayedLikeStringForItem(
    const ItemPtr& item, const FontPtr& font, float maxWidth)
{
    // The count is unsigned and the formats take a signed one, so it is capped to keep a huge
    // value from turning negative.
    const auto total = std::int32_t(std::min<std::uint32_t>(displayedLikeCountForItem(item), INT32_MAX));
    // A nonzero total also proves that the action item exists, which the dereference below relies
    // on.
    if (total == 0)
        return QString(QLatin1String(""));
    const auto actionItem = socialFormatterActionItem(item);
    const auto service = socialFormatterService(actionItem->socialServiceName());
    const bool showsNames = actionItem->socialServiceName() == QLatin1String("facebook")
        || (service && service->showUserNamesInLikeString());
    const auto user = TSCurrentUser::current();
    bool userLiked = false;
    QStringList names;
    for (const auto& like : displayedLikesForItem(item)) {
        if (!like)
            continue;
        // Tested before showsNames, so the user's own like is mentioned even where other people
        // are not named. It is skipped as a regular name to avoid listing the user twice.
        if (user && user->isAuthorOfItem(*like)) {
            userLiked = true;
            continue;
        }
        if (showsNames && !like->authorDisplayName().isEmpty())
            names << like->authorDisplayName();
    }
    // Put in front so that it is the first name tried and the last to be dropped for lack of room.
    // With 8 likes and no other names, the phrase is "you" and 7 others.
    if (userLiked)
        names.prepend(socialFormatterText("YOU"));
    if (names.isEmpty())
        return displayedLikeStringForItem(item, total, names);
    // Each trial is measured as it would be shown, with the full count, so the phrase that comes
    // back is the one that was found to fit.
    QStringList trial;
    QString fitted = displayedLikeStringForItem(item, total, trial);
    for (const QString& name : names) {
        trial << name;
        const QString phrase = displayedLikeStringForItem(item, total, trial);
        // The phrase without names is not measured and is returned even if it is wider than
        // maxWidth. A maxWidth of 0 thus asks for the bare count.
        if (ts_integralSizeWithFont(phrase, font).width > maxWidth)
            break;
        fitted = phrase;
    }
    return fitted;
}

// A service with its own item term gets just that count and term, such as "3" followed by the
// plural. Otherwise, or if that count is 0, the like, comment and share phrases are joined,
// leaving out empty ones.
QString TSSocialFormatter::displayedCommentaryStringForItem(const ItemPtr& item, const FontPtr& font)
{
    const auto actionItem = socialFormatterActionItem(item);
    const auto service = actionItem ? socialFormatterService(actionItem->socialServiceName()) : nullptr;
    const std::uint32_t generic = displayedGenericCountForItem(item);
    if (service && service->hasCustomItemTerm() && generic > 0)
        return platform::format(QStringLiteral("%d %@"), std::int32_t(generic),
            generic == 1 ? service->singularGenericItemString() : service->pluralGenericItemString());
    QStringList parts;
    // The width of 0 leaves no room for names, so the like part is a plain count.
    for (const QString& part : { displayedLikeStringForItem(item, font, 0),
             displayedCommentStringForItem(item), displayedShareStringForItem(item) })
        if (!part.isEmpty())
            parts << part;
    return parts.isEmpty() ? QString(QLatin1String(""))
                           : parts.join(socialFormatterText("LIST_TAGS_SEPARATOR"));
}

// Null when there is nothing to count, so a caller can tell that no line is needed.
std::shared_ptr<TSAttributedText> TSSocialFormatter::displayedCommentaryIconStringForItem(
    const ItemPtr& item, const FontPtr& font, const platform::Color& textColor, bool useDarkImageStyle)
{
    if (!item)
        return nullptr;
    const std::uint32_t likes = displayedLikeCountForItem(item);
    const std::uint32_t comments = displayedCommentCountForItem(item);
    const std::uint32_t shares = displayedShareCountForItem(item);
    if (likes == 0 && comments == 0 && shares == 0)
        return nullptr;
    // Pictures come from the service of the displayed item, whereas the counts above come from its
    // social action item; the two services can differ.
    const auto service = socialFormatterService(item->serviceName());
    auto string = std::make_shared<TSAttributedText>();
    // Each count after its picture, 12 points square and centred in the line; a service without the
    // picture gets the count's phrase instead (an empty phrase adds nothing).
    const auto append = [&](std::uint32_t count, std::shared_ptr<platform::Image> image,
                            const QString& phrase) {
        // The image is the lambda's own copy and can be moved away. The number beside it is
        // abbreviated; the fallback phrase already contains its count, so it is added alone.
        if (image) {
            string->appendImage(
                std::shared_ptr<const platform::Image>(std::move(image)), platform::Size(12, 12), 4, 1);
            string->appendString(
                abbreviatedNumberStringFromNumber(platform::Value(std::int64_t(count))), font, textColor);
        } else if (!phrase.isEmpty()) {
            string->appendString(phrase, font, textColor);
        }
    };
    if (likes > 0)
        append(likes, service ? service->miniLikeImageUsingDarkImage(useDarkImageStyle) : nullptr,
            displayedLikeStringForItem(item, font, 0));
    if (comments > 0)
        append(comments, service ? service->miniCommentImageUsingDarkImage(useDarkImageStyle) : nullptr,
            displayedCommentStringForItem(item));
    // Shares on "tessary" are left out of this line; displayedCommentaryStringForItem does include
    // their phrase.
    if (shares > 0 && !(service && service->identifier() == QLatin1String("tessary")))
        append(shares, service ? service->miniShareImageUsingDarkImage(useDarkImageStyle) : nullptr,
            displayedShareStringForItem(item));
    return string;
}

// Interface types other than 0 use one format for all phrases with names and have none for bare
// counts. There, a provenance in which not even the first name fits comes out empty instead of as
// a number.
QString TSSocialFormatter::coverProvenanceFormatStringForFormatType(std::int32_t formatType)
{
    if (TSPreferences::sharedInstance()->interfaceType() != 0)
        return formatType >= 4 && formatType <= 10 ? socialFormatterText("FROM_N_AMPERSAND_MORE_FORMAT")
                                                   : QString(QLatin1String(""));
    return socialFormatterKeyOf(kProvenanceFormats, formatType);
}

QString TSSocialFormatter::coverProvenanceStringWithNames(
    const QStringList& names, std::int32_t totalNameCount)
{
    // The type is taken from the same total and names that are passed on below, so the format and
    // its arguments match.
    const std::int32_t type = stringFormatTypeForNumberOfNames(
        std::int32_t(names.size()), totalNameCount - std::int32_t(names.size()));
    return displayedNameStringWithFormatString(
        coverProvenanceFormatStringForFormatType(type), totalNameCount, names);
}

// Does not depend on the interface type, unlike the provenance formats.
QString TSSocialFormatter::sectionCoverBylineFormatStringForFormatType(std::int32_t formatType)
{
    return socialFormatterKeyOf(kBylineFormats, formatType);
}

QString TSSocialFormatter::sectionCoveryBylineStringWithNames(
    const QStringList& names, std::int32_t totalNameCount)
{
    const std::int32_t type = stringFormatTypeForNumberOfNames(
        std::int32_t(names.size()), totalNameCount - std::int32_t(names.size()));
    return displayedNameStringWithFormatString(
        sectionCoverBylineFormatStringForFormatType(type), totalNameCount, names);
}

// Names the owner first and then the contributors, as far as they fit. The total covers people
// without a display name too, so they appear among the others.
QString TSSocialFormatter::sectionCoveryBylineStringForSectionCover(
    const TSSectionCover& cover, const FontPtr& font, platform::Size constrainedToSize)
{
    QStringList names;
    const bool owner = !cover.authorDisplayName().isEmpty();
    if (owner)
        names << cover.authorDisplayName();
    std::int32_t contributors = 0;
    // A cover without a section is credited to its owner alone.
    if (const auto section = cover.section()) {
        for (const auto& contributor : section->magazineContributors())
            if (contributor) {
                ++contributors;
                if (!contributor->displayName().isEmpty())
                    names << contributor->displayName();
            }
        // The section may report more contributors than it lists, so the larger number wins. With
        // an owner, three listed contributors of whom one is nameless, and a reported count of 5,
        // there are 3 names and a total of 6, leaving 3 others when each name fits.
        contributors = std::max(contributors, std::int32_t(section->magazineContributorCount()));
    }
    const std::int32_t total = contributors + (owner ? 1 : 0);
    // Nobody to credit: type 0 gives the empty phrase and nothing has to be measured.
    if (total < 1)
        return sectionCoveryBylineStringWithNames(names, total);
    return phraseNamingAsManyAsFit(
        names, total, font, constrainedToSize, &TSSocialFormatter::sectionCoveryBylineStringWithNames);
}

QString TSSocialFormatter::coverProvenanceStringForNames(
    const QStringList& names, const FontPtr& font, platform::Size constrainedToSize)
{
    // The total is the full list, so names that do not fit are counted as others: four names with
    // room for two leave 2.
    const auto total = std::int32_t(names.size());
    return phraseNamingAsManyAsFit(
        names, total, font, constrainedToSize, &TSSocialFormatter::coverProvenanceStringWithNames);
}

// The distinct author names in order of first appearance, taken from the items chosen for display
// and not from the whole feed, so that the cover credits what the reader will find.
QStringList TSSocialFormatter::allNamesForFeed(const std::shared_ptr<TSFeed>& feed)
{
    if (!feed)
        return {};
    // Flattened before the selection, so the page builder picks among the single items of a
    // franchise group.
    const auto flat = TSFeed::itemsWithFranchiseGroupsFlattenedForItems(feed->items());
    const auto shown = TSIsPhoneIdiom() ? TSNanoPageBuilder::itemsToShowFromItems(flat, feed.get())
                                        : TSPageBuilder::itemsToShowFromItems(flat, feed.get());
    QStringList names;
    const auto add = [&names](const ItemPtr& item) {
        if (!item)
            return;
        // An item with a primary source is credited to the author of that source; otherwise its
        // own author counts.
        const auto source = item->primarySourceItem();
        const QString name = TSAttributionController::displayedAuthorNameForItem(source ? source : item);
        // The comparison is exact, so names differing in case or spaces stay separate.
        // coverProvenanceBlockForFeed relies on there being no duplicates.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    for (const auto& item : shown) {
        // Groups are opened one level deep; a group inside a group is treated as an ordinary item.
        if (const auto group = std::dynamic_pointer_cast<TSGroup>(item)) {
            for (const auto& member : group->items())
                add(member);
        } else {
            add(item);
        }
    }
    return names;
}

QString TSSocialFormatter::coverProvenanceStringForFeed(
    const std::shared_ptr<TSFeed>& feed, const FontPtr& font, platform::Size constrainedToSize)
{
    const QStringList names = allNamesForFeed(feed);
    if (names.isEmpty())
        return coverProvenanceStringWithNames({}, 0);
    return coverProvenanceStringForNames(names, font, constrainedToSize);
}

// The names one per line, with a separate localized text beside them. No block is returned for a
// null feed, a maximum of 0 or below the minimum, or fewer names than the minimum.
std::optional<TSSocialFormatter::ProvenanceBlock> TSSocialFormatter::coverProvenanceBlockForFeed(
    const std::shared_ptr<TSFeed>& feed, std::uint32_t minNames, std::uint32_t maxNames)
{
    if (!feed || maxNames == 0 || maxNames < minNames)
        return std::nullopt;
    const QStringList names = allNamesForFeed(feed);
    // The explicit empty test matters for a minimum of 0, which would otherwise let a block
    // without names through.
    if (std::uint32_t(names.size()) < minNames || names.isEmpty())
        return std::nullopt;
    const bool standard = TSPreferences::sharedInstance()->interfaceType() == 0;
    // A single name gets the "with" text and no closing line, but only in interface type 0; other
    // types go on to the list below.
    if (names.size() == 1 && standard)
        return ProvenanceBlock { names.front().trimmed(),
            socialFormatterText("COVER_STORIES_PROVENANCE_WITH") };
    QStringList lines;
    if (std::uint32_t(names.size()) <= maxNames && standard) {
        // Comparing by value finds just the last line because the names are distinct. Three names
        // give two plain lines and a third in the "and" format.
        for (const QString& name : names)
            lines << (name == names.back() ? platform::format(
                          socialFormatterText("COVER_STORIES_PROVENANCE_AND_FORMAT"), name.trimmed())
                                           : name.trimmed());
    } else {
        // Lists at most maxNames names and then the "more" line: 5 names with a maximum of 3 make
        // four lines. Interface types other than 0 come here even when the names are within the
        // maximum.
        for (qsizetype i = 0; i < std::min<qsizetype>(names.size(), maxNames); ++i)
            lines << names.at(i).trimmed();
        const QString more = socialFormatterText("COVER_STORIES_PROVENANCE_AND_MORE");
        lines << (standard ? more : ts_capitalizedString(more));
    }
    return ProvenanceBlock { lines.join(u'\n').trimmed(),
        socialFormatterText("COVER_STORIES_PROVENANCE_PLUS") };
}

// With a null service, this and the other texts chosen by like action use the like wording.
QString TSSocialFormatter::likeActionStringForService(const TSService* service)
{
    return socialFormatterByLike(service, "SOCIAL_ACTION_FAVORITE", "SOCIAL_ACTION_STAR",
        "SOCIAL_ACTION_PLUSONE", "SOCIAL_ACTION_LIKE");
}

QString TSSocialFormatter::unlikeActionStringForService(const TSService* service)
{
    return socialFormatterByLike(service, "SOCIAL_ACTION_UNFAVORITE", "SOCIAL_ACTION_UNSTAR",
        "SOCIAL_ACTION_UNPLUSONE", "SOCIAL_ACTION_UNLIKE");
}

QString TSSocialFormatter::loginAlertLikeFormatStringForService(const TSService* service)
{
    return socialFormatterByLike(service, "LOGIN_ALERT_FAVORITE_ITEM_MSG_FORMAT",
        "LOGIN_ALERT_STAR_ITEM_MSG_FORMAT", "LOGIN_ALERT_PLUSONE_ITEM_MSG_FORMAT",
        "LOGIN_ALERT_LIKE_ITEM_MSG_FORMAT");
}

QString TSSocialFormatter::likeErrorTitleForService(const TSService* service)
{
    return socialFormatterByLike(
        service, "FAVORITE_ERROR_TITLE", "STAR_ERROR_TITLE", "PLUSONE_ERROR_TITLE", "LIKE_ERROR_TITLE");
}

QString TSSocialFormatter::unlikeErrorTitleForService(const TSService* service)
{
    return socialFormatterByLike(service, "UNFAVORITE_ERROR_TITLE", "UNSTAR_ERROR_TITLE",
        "UNPLUSONE_ERROR_TITLE", "UNLIKE_ERROR_TITLE");
}

// Being offline decides first, whatever the service, and the verb is then chosen within that
// group.
QString TSSocialFormatter::likeErrorMessageForService(const TSService* service, bool isOffline)
{
    if (isOffline)
        return socialFormatterByLike(service, "FAVORITE_ERROR_OFFLINE", "STAR_ERROR_OFFLINE",
            "PLUSONE_ERROR_OFFLINE", "LIKE_ERROR_OFFLINE");
    return socialFormatterByLike(service, "FAVORITE_ERROR_GENERIC", "STAR_ERROR_GENERIC",
        "PLUSONE_ERROR_GENERIC", "LIKE_ERROR_GENERIC");
}

// Offline comes before the check for support, so a user without a connection is told about that
// first.
QString TSSocialFormatter::unlikeErrorMessageForService(
    const TSService* service, bool isOffline, bool isUnlikingSupported)
{
    if (isOffline)
        return socialFormatterByLike(service, "UNFAVORITE_ERROR_OFFLINE", "UNSTAR_ERROR_OFFLINE",
            "UNPLUSONE_ERROR_OFFLINE", "UNLIKE_ERROR_OFFLINE");
    // Only the plain like kind has an "unsupported" text, which names the service; favorites,
    // stars and plus-ones get their generic message even when isUnlikingSupported is false.
    if (socialFormatterLikeKind(service) == SocialFormatterLikeKind::Like && !isUnlikingSupported)
        return platform::format(socialFormatterText("UNLIKE_ERROR_UNSUPPORTED_FORMAT"),
            service ? service->displayName() : QString(QLatin1String("")));
    return socialFormatterByLike(service, "UNFAVORITE_ERROR_GENERIC", "UNSTAR_ERROR_GENERIC",
        "UNPLUSONE_ERROR_GENERIC", "UNLIKE_ERROR_GENERIC");
}

// Subscribe wording applies only to services whose follow action is "subscribe"; the other follow
// texts below make the same choice, so an alert, its button and its error agree.
QString TSSocialFormatter::followAlertFormatForService(const TSService* service)
{
    return socialFormatterText(
        socialFormatterSubscribes(service) ? "CONFIRM_SUBSCRIBE_MSG_FORMAT" : "CONFIRM_FOLLOW_MSG_FORMAT");
}

QString TSSocialFormatter::followAlertButtonTitleForService(const TSService* service)
{
    return socialFormatterText(
        socialFormatterSubscribes(service) ? "SOCIAL_BUTTON_SUBSCRIBE" : "SOCIAL_BUTTON_FOLLOW");
}

QString TSSocialFormatter::followErrorTitleForService(const TSService* service)
{
    return socialFormatterText(
        socialFormatterSubscribes(service) ? "SUBSCRIBE_ERROR_TITLE" : "FOLLOW_ERROR_TITLE");
}

QString TSSocialFormatter::followErrorMessageForService(const TSService* service, bool isOffline)
{
    if (socialFormatterSubscribes(service))
        return socialFormatterText(isOffline ? "SUBSCRIBE_ERROR_OFFLINE" : "SUBSCRIBE_ERROR_GENERIC");
    return socialFormatterText(isOffline ? "FOLLOW_ERROR_OFFLINE" : "FOLLOW_ERROR_GENERIC");
}

// Chosen by the share action, independently of the like and follow types. A null service or
// another type gets the general share text.
QString TSSocialFormatter::shareErrorMessageForService(const TSService* service)
{
    const QString type = service ? service->shareActionType() : QString();
    if (type == QLatin1String("retweet"))
        return socialFormatterText("RETWEET_ERROR_TITLE");
    if (type == QLatin1String("reblog"))
        return socialFormatterText("REBLOG_ERROR_TITLE");
    if (type == QLatin1String("repost"))
        return socialFormatterText("REPOST_ERROR_TITLE");
    return socialFormatterText("SHARE_ERROR_TITLE");
}
