/*
 * Works out whom to credit for a feed item and writes the credit lines. The item choices start at
 * the status update behind an item, found by sourceUpdateOfItem(); authorItem() follows it back to
 * the author to name. The flipped-by texts take the chosen flipped-by and author items as
 * arguments, so a caller picks the items first and asks for the text after. The Tessary-first
 * preference is read afresh at each choice, so a change shows at the next call. The commentary
 * provider is shared state: setCommentaryProvider() stores it, the flipped-by texts and
 * commentaryForItem() read it. install() offers the same item rules to the model.
 */
#include "items/TSAttributionController.h"

#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSAttributionRules.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadCheck.h"
#include "user/TSService.h"

namespace {

using CommentaryProvider = TSAttributionController::CommentaryProvider;

platform::InstalledSlot<CommentaryProvider>& commentarySlot()
{
    // Built on first use, so a provider can be set during start-up whatever the order in which
    // other static objects are constructed.
    static platform::InstalledSlot<CommentaryProvider> slot;
    return slot;
}

// Web addresses as people write them in status texts: with a scheme or starting "www.", up to
// white space, brackets or ideographs, ending on a bracketed word, a letter, a digit or a slash.
const platform::RegularExpression& webLinkExpression()
{
    static const platform::RegularExpression expression(
        QStringLiteral("(?i)((http[s]?://?|www[.])[^\\s()<>\\p{Ideographic}]+(?:\\([\\w\\d]+\\)|([^[:punct:]"
                       "\\s\\p{Ideographic}]|/)))"));
    return expression;
}

// An own-service post of an outside post of an own-service post of … is followed this deep at
// most: feed data that nests items into a loop must not recurse without end.
constexpr int kMaxAuthorDepth = 16;

bool isStatusUpdate(const std::shared_ptr<TSItem>& item)
{
    return item && item->itemKind() == TSItemKind::StatusUpdate;
}

bool isOnOwnService(const std::shared_ptr<TSItem>& item)
{
    // Null answers false. displayedFlippedByItemForItem() counts on that to leave before it
    // dereferences a missing source, while a test for an outside original must check for null
    // first, or a missing original would pass as an outside one.
    return item && item->serviceName() == TSAttributionController::kOwnServiceName;
}

bool isTessaryFirst()
{
    return TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution();
}

// The status update behind an item: the first one that refers to it, else the item itself when it
// is one.
std::shared_ptr<TSItem> sourceUpdateOfItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return nullptr;
    if (auto primary = item->primarySourceItem())
        return primary;
    return isStatusUpdate(item) ? item : nullptr;
}

bool isPrivateMagazineOwnedByCurrentUser(const TSFeed& feed, const TSItem& sourceUpdate)
{
    const auto section = feed.section();
    if (!section || section->magazineVisibility() != TSAttributionController::kPrivateMagazineVisibility)
        return false;
    const auto user = TSCurrentUser::current();
    // Ownership is judged by who wrote the source update, not by a property of the magazine. With
    // nobody signed in the answer is false, and the ordinary rules apply.
    return user && user->isAuthorOfItem(sourceUpdate);
}

// An earlier flip taken by someone else than the one who flipped it again.
bool hasOriginalFlipByAnotherAuthor(const TSItem& sourceUpdate)
{
    const auto originalFlip = sourceUpdate.originalFlipItem();
    return originalFlip && originalFlip->authorID() != sourceUpdate.authorID();
}

// Say Ann flips an outside post P. The source is Ann's flip and its original is P, so the search
// starts again at P and answers P, or the post P reshares when showOriginalItemForReshares is set.
// With Tessary first the answer is Ann's flip itself. Null means that no author is to be shown.
std::shared_ptr<TSItem> authorItem(
    const std::shared_ptr<TSItem>& item, const TSFeed& feed, bool showOriginalItemForReshares, int depth)
{
    const auto source = sourceUpdateOfItem(item);
    if (!source)
        return nullptr;
    const auto original = source->originalItem();
    if (!isOnOwnService(source))
        return showOriginalItemForReshares && original ? original : source;
    if (original && !isOnOwnService(original)) {
        // The count starts at 0 and the call at depth 16 no longer descends, so a loop in the data
        // ends there with the own-service update reached by then.
        if (isTessaryFirst() || depth >= kMaxAuthorDepth)
            return source;
        return authorItem(original, feed, showOriginalItemForReshares, depth + 1);
    }
    const auto root = source->rootItem();
    // Reached only without an outside original, and placed before the Tessary-first test so that
    // it holds in both modes: an article the reader put into their own private magazine names no
    // author. A missing root is treated like an article.
    if (isPrivateMagazineOwnedByCurrentUser(feed, *source) && !isStatusUpdate(root))
        return nullptr;
    if (isTessaryFirst())
        return source;
    // When Ann flips again what Bob flipped, Bob's flip becomes the author item;
    // displayedFlippedByItemForItem() uses the same test to name Ann as the one who flipped it.
    if (hasOriginalFlipByAnotherAuthor(*source))
        return source->originalFlipItem();
    return source;
}

// Null becomes empty, so that a missing name fills a format with nothing rather than "(null)".
QString orEmpty(const QString& string)
{
    return string.isNull() ? QStringLiteral("") : string;
}

QString magazineName(const std::shared_ptr<TSItem>& item)
{
    const auto link = item ? item->magazineSectionLink() : nullptr;
    return link ? link->displayName() : QString();
}

// Links the last occurrence of the magazine's name within the first `searchLength` units (the
// sentence, not the commentary after it) to its section, unless the name is empty or the magazine
// is the section being read. Answers where the link starts, or -1.
qsizetype linkMagazineName(TSAttributedText& text, qsizetype searchLength,
    const std::shared_ptr<TSSectionLink>& link, const QString& readSectionIdentifier,
    const platform::Color& linkColor)
{
    // The checks for a null link and an empty name come first for a reason: the caller passes null
    // for a magazine the sentence leaves out, and an empty name would be found at any place and
    // give an empty range.
    if (!link || link->displayName().isEmpty() || link->identifier() == readSectionIdentifier)
        return -1;
    // The last occurrence is taken because a flipper may bear the magazine's name: in "Food
    // flipped into Food" the link starts at 18, not at 0. Cutting the text first keeps an equal
    // word in the commentary from winning.
    const qsizetype start = text.string().left(searchLength).lastIndexOf(link->displayName());
    if (start < 0)
        return -1;
    const platform::Range range(start, link->displayName().length());
    text.setValue(TSAttributedText::Value(link->showSectionURLString()), kTSURLAttributeName, range);
    text.setValue(TSAttributedText::Value(linkColor), kTSTextColorAttributeName, range);
    return start;
}

// The flipped-by sentence without the commentary, and which magazines it names.
struct FlippedBySentence {
    QString text;
    bool namesMagazine = false;
    bool namesEarlierFlip = false;
};

// Needs a flippedByItem that is not null; both callers return before this when it is. authorItem
// may be null and serves only to decide whether the earlier flip is worth naming.
FlippedBySentence flippedBySentence(const std::shared_ptr<TSItem>& flippedByItem,
    const std::shared_ptr<TSItem>& authorItem, const TSFeed& feed)
{
    const QString flipper = orEmpty(flippedByItem->authorDisplayName());
    const QString magazine = orEmpty(magazineName(flippedByItem));
    const QString earlierMagazine = orEmpty(magazineName(flippedByItem->originalFlipItem()));
    const bool namesMagazine = TSAttributionController::shouldShowMagazineNameForItem(flippedByItem, feed);
    const bool namesEarlierFlip
        = TSAttributionController::shouldShowOriginalFlipForFlippedByItem(flippedByItem, authorItem);

    QString text;
    if (namesMagazine && namesEarlierFlip)
        text = platform::format(
            TSLocalizedStringForKey(QStringLiteral("FLIPPED_BY_USER_IN_MAGAZINE_FROM_USER_TABLET_FORMAT")),
            flipper, magazine, earlierMagazine);
    else if (namesMagazine)
        text = platform::format(
            TSLocalizedStringForKey(QStringLiteral("FLIPPED_BY_USER_IN_MAGAZINE_TABLET_FORMAT")), flipper,
            magazine);
    else if (namesEarlierFlip)
        text = platform::format(
            TSLocalizedStringForKey(QStringLiteral("FLIPPED_BY_USER_FROM_USER_TABLET_FORMAT")), flipper,
            earlierMagazine);
    else
        text = platform::format(TSLocalizedStringForKey(QStringLiteral("FLIPPED_BY_USER_FORMAT")), flipper);

    // The flags travel with the text so that the attributed string links just the magazines that
    // the chosen format contains.
    return { text, namesMagazine, namesEarlierFlip };
}

// What the feed asks of the rules.
class ModelRules : public TSAttributionRules {
public:
    std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed& feed) const override
    {
        return TSAttributionController::displayedFlippedByItemForItem(item, feed);
    }
    std::shared_ptr<TSItem> displayedAuthorItemForItem(const std::shared_ptr<TSItem>& item,
        const TSFeed& feed, bool showOriginalItemForReshares) const override
    {
        return TSAttributionController::displayedAuthorItemForItem(item, feed, showOriginalItemForReshares);
    }
    QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item) const override
    {
        return TSAttributionController::displayedAuthorNameForItem(item);
    }
};

} // namespace

// Finds the item whose content is shown, which may lie deeper than the author item. A root that is
// not a status update, a missing one included, is answered as it is; otherwise the author rules
// pick the item.
std::shared_ptr<TSItem> TSAttributionController::displayedContentItemForItem(
    const std::shared_ptr<TSItem>& item, const TSFeed& feed)
{
    if (!item)
        return nullptr;
    const auto root = item->rootItem();
    if (!isStatusUpdate(root))
        return root;
    const auto original = root->originalItem();
    // An own-service flip is only the wrapper, so the rules start at its original. This steps past
    // the flip even with Tessary first, where starting at the root would answer the flip itself.
    if (isOnOwnService(root) && original)
        return displayedAuthorItemForItem(original, feed, true);
    return displayedAuthorItemForItem(root, feed, true);
}

std::shared_ptr<TSItem> TSAttributionController::displayedAuthorItemForItem(
    const std::shared_ptr<TSItem>& item, const TSFeed& feed)
{
    return displayedAuthorItemForItem(item, feed, true);
}

std::shared_ptr<TSItem> TSAttributionController::displayedAuthorItemForItem(
    const std::shared_ptr<TSItem>& item, const TSFeed& feed, bool showOriginalItemForReshares)
{
    TS_ASSERT_MAIN_THREAD();
    return authorItem(item, feed, showOriginalItemForReshares, 0);
}

// Counterpart of the author choice for outside posts: when a post reshares another,
// displayedAuthorItemForItem() by default names the original, and this answers the post that
// passed it on. Flips are left to displayedFlippedByItemForItem().
std::shared_ptr<TSItem> TSAttributionController::displayedReshareItemForItem(
    const std::shared_ptr<TSItem>& item)
{
    const auto source = sourceUpdateOfItem(item);
    if (!source || isOnOwnService(source))
        return nullptr;
    return source->originalItem() ? source : nullptr;
}

std::shared_ptr<TSItem> TSAttributionController::displayedFlippedByItemForItem(
    const std::shared_ptr<TSItem>& item, const TSFeed& feed)
{
    TS_ASSERT_MAIN_THREAD();
    // With Tessary first the flipper is already the author item, so a flipped-by line would name
    // the same person twice.
    if (isTessaryFirst())
        return nullptr;
    const auto source = sourceUpdateOfItem(item);
    if (!isOnOwnService(source))
        return nullptr;
    const auto original = source->originalItem();
    // A flip is named only when authorItem() looks past it, to an outside original or to another
    // person's earlier flip. A plain flip with neither is its own author item and gets no second
    // line. In the reader's own private magazine the line is dropped even when the original is
    // from outside.
    bool show = (original && !isOnOwnService(original)) || hasOriginalFlipByAnotherAuthor(*source);
    if (show && isPrivateMagazineOwnedByCurrentUser(feed, *source))
        show = false;
    return show ? source : nullptr;
}

QString TSAttributionController::displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return QString();
    if (isStatusUpdate(item)) {
        const QString displayName = item->authorDisplayName();
        // Status updates fall back to the username. Other items try the author's section link and
        // then the site's attribution, so the name may be that of a site and not of a person.
        return displayName.isEmpty() ? item->authorUsername() : displayName;
    }
    const auto link = item->authorSectionLink();
    if (link && !link->displayName().isEmpty())
        return link->displayName();
    return item->siteAttributionText();
}

QString TSAttributionController::sharedByAuthorStringForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& flippedByItem)
{
    if (!item)
        return QString();
    QString name;
    if (isStatusUpdate(item)) {
        name = item->authorDisplayName();
    } else if (const auto link = item->authorSectionLink()) {
        name = link->displayName();
    }
    // Unlike displayedAuthorNameForItem() this has no fallback to a username or site. An empty
    // name returns before formatting, so no phrase appears with a gap where the name belongs.
    if (name.isEmpty())
        return name;
    const auto catalogue = TSServiceCatalogue::shared();
    const auto description = catalogue ? catalogue->serviceWithId(item->serviceName()) : nullptr;
    const auto service = std::dynamic_pointer_cast<TSService>(description);
    // A service can ask for the bare name. When the catalogue, the service or its TSService type
    // is missing, the cast gives null and the phrase is used.
    if (service && service->hideSharedByPrefix())
        return name;
    QString key;
    // A flipped-by item takes precedence over the service: the flipped-by line already tells who
    // passed the item on, so this line tells whom it came from at first.
    if (flippedByItem)
        key = QStringLiteral("ORIGINALLY_FROM_USER_FORMAT");
    else if (description && description->identifier() == kOwnServiceName && isStatusUpdate(item))
        key = QStringLiteral("FLIPPED_BY_USER_FORMAT");
    else
        key = QStringLiteral("SHARED_BY_FORMAT");
    return platform::format(TSLocalizedStringForKey(key), name);
}

bool TSAttributionController::shouldShowMagazineNameForItem(
    const std::shared_ptr<TSItem>& flippedByItem, const TSFeed& feed)
{
    const auto link = flippedByItem ? flippedByItem->magazineSectionLink() : nullptr;
    // The magazine being read is left out, since its name would tell the reader nothing new.
    return link && !link->displayName().isEmpty() && link->identifier() != feed.identifier();
}

bool TSAttributionController::shouldShowOriginalFlipForFlippedByItem(
    const std::shared_ptr<TSItem>& flippedByItem, const std::shared_ptr<TSItem>& authorItem)
{
    const auto originalFlip = flippedByItem ? flippedByItem->originalFlipItem() : nullptr;
    if (!originalFlip || magazineName(originalFlip).isEmpty() || !isOnOwnService(originalFlip))
        return false;
    // The items are compared by pointer. If the author line already shows the earlier flip, as
    // authorItem() arranges when there is no outside original, naming it again would repeat it. It
    // is named when the author line goes to someone else, such as the outside poster.
    return originalFlip->authorID() != flippedByItem->authorID() && originalFlip != authorItem;
}

QString TSAttributionController::flippedByFullTextForFlippedByItem(
    const std::shared_ptr<TSItem>& flippedByItem, const std::shared_ptr<TSItem>& authorItem,
    const TSFeed& feed)
{
    if (!flippedByItem)
        return QString();
    QString text = flippedBySentence(flippedByItem, authorItem, feed).text;
    const auto provider = commentarySlot().get();
    const QString commentary = provider ? provider(flippedByItem) : QString();
    // The separator is added only together with a commentary, so the sentence never ends on a
    // dangling one. The sentence stays at the front unchanged, which
    // flippedByAttributedStringForFlippedByItem() needs for its positions.
    if (!commentary.isEmpty())
        text = platform::format(QStringLiteral("%@%@%@"), text,
            TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR")), commentary);
    return text;
}

std::shared_ptr<TSAttributedText> TSAttributionController::flippedByAttributedStringForFlippedByItem(
    const std::shared_ptr<TSItem>& flippedByItem, const std::shared_ptr<TSItem>& authorItem,
    const TSFeed& feed, const std::shared_ptr<const platform::Font>& font, const platform::Color& color,
    bool translucent)
{
    TS_ASSERT_MAIN_THREAD();
    if (!flippedByItem)
        return nullptr;
    const QString sentence = flippedByFullTextForFlippedByItem(flippedByItem, authorItem, feed);
    auto text = TSAttributedText::attributedStringWithText(sentence, font, color);
    text->setLineBreakMode(platform::LineBreakMode::CharWrap);

    // Marks where the commentary link stops. If no magazine gets a link it stays at the full
    // length, so the whole text, commentary included, opens the commentary.
    qsizetype end = sentence.length();
    const platform::Color linkColor
        = translucent ? TSColorPalette::tessaryLinkBrightColor() : TSColorPalette::tessaryLinkColor();
    const auto section = feed.section();
    const QString readSection = section ? section->identifier() : QString();
    // Only the magazines the sentence names become links, found in the sentence itself: the same
    // words elsewhere (a flipper's name, the commentary after it) are not the magazine. The magazine
    // comes after the earlier magazine, so that its position wins.
    const auto parts = flippedBySentence(flippedByItem, authorItem, feed);
    const auto originalFlip = flippedByItem->originalFlipItem();
    const std::shared_ptr<TSSectionLink> links[] = {
        parts.namesEarlierFlip && originalFlip ? originalFlip->magazineSectionLink() : nullptr,
        parts.namesMagazine ? flippedByItem->magazineSectionLink() : nullptr,
    };
    for (const auto& link : links) {
        // The full text begins with this same sentence, built from the same arguments, so its
        // length bounds the search and the positions found hold for the attributed text. Null
        // entries answer -1 and leave the end alone.
        const qsizetype start = linkMagazineName(*text, parts.text.length(), link, readSection, linkColor);
        if (start >= 0)
            end = start;
    }
    // For "Ann in Food via Eat" with both magazines linked, Eat is found at 16 and then Food at 7,
    // so the commentary link covers the first 7 units, "Ann in ". A magazine name at the very
    // start leaves no room and no commentary link is made.
    if (end > 0) {
        const platform::Range range(0, end);
        // The identifier is encoded because it forms the last part of the path, where a slash or
        // question mark of its own would be read as part of the address's structure.
        const QString commentaryURL = platform::format(QStringLiteral("%@://%@/%@"), kOwnServiceName,
            QStringLiteral("showCommentary"), urlEncodedString(flippedByItem->remoteID()));
        text->setValue(TSAttributedText::Value(commentaryURL), kTSURLAttributeName, range);
        text->setValue(TSAttributedText::Value(color), kTSTextColorAttributeName, range);
    }
    return text;
}

QString TSAttributionController::authorTextForItem(const std::shared_ptr<TSItem>& item)
{
    return authorTextForItem(item, true);
}

QString TSAttributionController::authorTextForItem(
    const std::shared_ptr<TSItem>& item, bool hideIfMatchesTitlePrefix)
{
    if (!isStatusUpdate(item))
        return QString();
    // The kind check above is what permits this unchecked cast; a new kind let through there would
    // need its own branch here.
    const auto& update = static_cast<const TSStatusUpdate&>(*item);
    const QString plainText = update.plainText();
    QString text = plainText.isEmpty() ? update.text() : plainText;
    if (hideIfMatchesTitlePrefix) {
        const auto root = item->rootItem();
        const QString prefix = stringTruncatedToLength(root ? root->title() : QString(), 20).trimmed();
        // A post that merely repeats the headline is hidden, whatever its letter case. The empty
        // test matters: every string starts with the empty string, so an untitled root would
        // otherwise blank every text.
        if (!prefix.isEmpty() && text.startsWith(prefix, Qt::CaseInsensitive))
            text = QStringLiteral("");
    }
    if (text.isEmpty())
        return text;
    return stringByRemovingWebLinks(text).trimmed();
}

QString TSAttributionController::stringByRemovingWebLinks(const QString& text)
{
    QString result = text;
    // Each pass replaces one link by a single character or nothing, so the text shortens each time.
    while (const auto match = webLinkExpression().firstMatch(result)) {
        const platform::Range range = match->range();
        const bool endsBeforeLastCharacter = range.location + range.length < result.length() - 1;
        result.replace(
            range.location, range.length, endsBeforeLastCharacter ? QStringLiteral("\u2026") : QString());
    }
    return result;
}

void TSAttributionController::setCommentaryProvider(CommentaryProvider provider)
{
    commentarySlot().set(std::move(provider));
}

QString TSAttributionController::commentaryForItem(const std::shared_ptr<TSItem>& item)
{
    const auto provider = commentarySlot().get();
    // Without a provider or an item the result is a null string, which callers can treat as no
    // commentary.
    return provider && item ? provider(item) : QString();
}

void TSAttributionController::install()
{
    // The rules object holds no state and forwards to the static methods above, so the model and
    // direct callers get the same answers.
    TSAttributionRules::setShared(std::make_shared<ModelRules>());
}
