/*
 * Decides which lines an item's footer shows, measures them and lays them out. The item and feed
 * settle an author and a flipper; the shouldShow… methods derive from these what is visible, and
 * both preferredHeightInSize() and layoutSubviews() ask them, so the two must change together.
 * Attributed texts are built on first use and kept until the item, the style or, for one of them,
 * the social counts change. Layout runs again for an unchanged size only after
 * forceSetNeedsLayout(). Taps and button actions end at a weakly held delegate or go on up the
 * responder chain.
 */
#include "TSNanoTimelineFooterView.h"

#include "TSNanoAttributionParts.h"
#include "TSNanoTimelineStyle.h"

#include "foundation/ColorUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "items/TSAttributionController.h"
#include "items/TSSocialFormatter.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {

// Points between neighbours on a line: avatar and text, one sharer and the next, the text and the
// button at its right. The text width in preferredHeightInSize() takes it off as well, so changing
// it in one place alone would make measured and laid out text wrap differently.
constexpr float kNanoFooterColumnGap = 8;
// The small flip button sends this to the footer itself, whose handler turns it into
// kTSShowQuickPickUI further up the chain.
constexpr platform::ControlAction kNanoFooterMiniPickTapped { "miniPickButtonTapped:" };
// A read-later button inside the footer sends this; the footer hands it to its owner.
constexpr platform::ControlAction kNanoFooterReadLaterTapped { "readLaterButtonTapped:" };
// The reader's small retweet picture's shape, tinted with the line's colour.
const QString kNanoFooterRetweetMask = QStringLiteral("retweet-gray-mini.png");

std::shared_ptr<const platform::Font> nanoFooterFont(int weight)
{
    return defaultFontOfSize(TSNanoTimelineFooterView::footerTextSize(), weight);
}

// A null item or one without a magazine link gives an empty string, which
// shouldShowOriginalFlipForItem() reads as having no magazine to name.
QString nanoFooterMagazineName(const std::shared_ptr<TSItem>& item)
{
    auto link = item ? item->magazineSectionLink() : nullptr;
    return link ? link->displayName() : QString();
}

TSAttributedText::URLsForRanges nanoFooterLinks(
    const QString& text, const std::vector<std::shared_ptr<TSSectionLink>>& links)
{
    // TSItem's ranges are turned into the pairs of int that TSAttributedText uses as keys.
    TSAttributedText::URLsForRanges result;
    for (const auto& [range, url] : TSItem::urlsForRangesInText(text, links))
        result[{ int(range.first), int(range.second) }] = url;
    return result;
}

// A null item gives false too, so the callers need no null test before asking.
bool nanoFooterIsStatusUpdate(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<TSStatusUpdate>(item) != nullptr;
}

float nanoFooterRoundToPixels(float v)
{
    // On a screen of scale above 1.5 values go to the nearest half point, otherwise to whole
    // points: 3.3 becomes 3.5 on the first and 3 on the second.
    return platform::Screen::mainScreen().scale() > 1.5f ? std::round(v * 2) / 2 : std::round(v);
}

// A small map pin in the colour: the shipped pictures have no location icon.
std::shared_ptr<platform::Image> nanoFooterLocationIcon(const platform::Color& color)
{
    auto context = platform::GraphicsContext::createImageContext(
        platform::Size(9, 12), false, platform::Screen::mainScreen().scale());
    platform::Path pin;
    // The head is a circle 9 points wide; the triangle added below starts inside its lower edge at
    // both sides and meets at the bottom centre, (4.5, 12), which fills the 9 by 12 image exactly.
    pin.addEllipse(platform::Rect(0, 0, 9, 9));
    pin.moveTo(platform::Point(1.2f, 6.4f));
    pin.lineTo(platform::Point(4.5f, 12));
    pin.lineTo(platform::Point(7.8f, 6.4f));
    pin.closeSubpath();
    context->setFillColor(color);
    context->fillPath(pin);
    return context->takeImage();
}

} // namespace

TSNanoTimelineFooterView::TSNanoTimelineFooterView()
{
    // Limits the author's text when the height is measured: a screen 480 points high gives 3
    // lines, one of 568 gives 2. The label itself has no line limit and is held by the room
    // layoutSubviews() finds for it.
    maxNumberOfLines_ = platform::Screen::mainScreen().bounds().size.height > 480 ? 2 : 3;
    handle(kNanoFooterMiniPickTapped, [this](platform::Control* sender) { miniPickButtonTapped(sender); });
    // The row's share goes up from here and is the footer's to pass on.
    handle(kTSShareButtonTapped, [this](platform::Control* sender) { shareButtonTapped(sender); });
    handle(kNanoFooterReadLaterTapped, [this](platform::Control* sender) { readLaterButtonTapped(sender); });
}

TSNanoTimelineFooterView::~TSNanoTimelineFooterView() = default;

// Setting the same pointer again does nothing, so news about the current item has to arrive by
// notification or through forceSetNeedsLayout(). For a new item the order matters: everything
// derived from the old one is dropped before observeSocialChanges() runs, because that call
// already resolves and keeps the new author and flipper.
void TSNanoTimelineFooterView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == item_)
        return;
    // The old author and flipper are let go first, or their notifications would go on reaching a
    // footer that no longer names them.
    observations_.clear();
    item_ = item;
    authorItem_.reset();
    flippedByItem_.reset();
    sharers_.reset();
    clearCachedAttributedStrings();
    observeSocialChanges();
    forceSetNeedsLayout();
}

void TSNanoTimelineFooterView::observeSocialChanges()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // Asking for the two items here also fills their caches, with the feed as it is at this
    // moment. Either may be missing: the author when there is no item, the flipper whenever the
    // rules name none.
    for (const auto& watched : { authorItem(), flippedByItem() }) {
        if (!watched)
            continue;
        observations_.push_back(center.addObserver(kTSSocialActivityCountDidChangeNotification, watched,
            [this](const platform::Notification& note) { activityCountChanged(note); }));
        observations_.push_back(center.addObserver(kTSSocialActionPerformedNotification, watched,
            [this](const platform::Notification& note) { socialActionPerformed(note); }));
        observations_.push_back(center.addObserver(kTSSocialActionRemovedNotification, watched,
            [this](const platform::Notification& note) { socialActionRemoved(note); }));
    }
}

// The three kinds of notification have handlers of their own but the same effect: the texts with
// counts are dropped and one deferred relayout is asked for.
void TSNanoTimelineFooterView::activityCountChanged(const platform::Notification& notification)
{
    socialDataChanged(notification);
}

void TSNanoTimelineFooterView::socialActionPerformed(const platform::Notification& notification)
{
    socialDataChanged(notification);
}

void TSNanoTimelineFooterView::socialActionRemoved(const platform::Notification& notification)
{
    socialDataChanged(notification);
}

void TSNanoTimelineFooterView::socialDataChanged(const platform::Notification& notification)
{
    // Only the very items the footer names: an equal copy of one is another item's news.
    const platform::SenderIdentity sender = notification.senderIdentity();
    // A null sender is turned away first, since the footer may lack a flipper or an author and the
    // missing one could otherwise match it.
    if (sender.isNull()
        || (sender != platform::SenderIdentity(authorItem())
            && sender != platform::SenderIdentity(flippedByItem())))
        return;
    resetSocialData();
    deferredForceRelayoutAndResnapshot();
}

void TSNanoTimelineFooterView::resetSocialData()
{
    // Of the kept texts this one alone is made from social commentary. The item's own activity
    // line and the flip button's count are worked out again in each layout, so they need no reset
    // here.
    flippedBySocialActivityAttributedString_.reset();
    if (miniSocialButtonsView_)
        miniSocialButtonsView_->setNeedsLayout();
}

void TSNanoTimelineFooterView::deferredForceRelayoutAndResnapshot()
{
    // The three steps depend on their order. Without the forced flag the layout would stop at
    // once, as the size has not changed, and a snapshot taken before the layout would still show
    // the old counts.
    deferredRelayout_.schedule(sharedFrom(this), [this] {
        forceSetNeedsLayout();
        forceLayoutImmediately(this);
        setNeedsSnapshotImmediately(this);
    });
}

void TSNanoTimelineFooterView::setFullBleedBackgroundImageStyle(bool on)
{
    if (on == fullBleedBackgroundImageStyle_)
        return;
    fullBleedBackgroundImageStyle_ = on;
    // The kept texts carry their colours inside them, so a change of style has to rebuild them and
    // not just lay them out again.
    clearCachedAttributedStrings();
    if (miniSocialButtonsView_)
        miniSocialButtonsView_->setNeedsLayout();
    forceSetNeedsLayout();
}

// Drops the texts that are kept between layouts. The retweet, location and social activity lines
// are missing here because layoutSubviews() builds them anew each time.
void TSNanoTimelineFooterView::clearCachedAttributedStrings()
{
    authorNameAttributedString_.reset();
    authorMagazineAttributedString_.reset();
    authorTextAttributedString_.reset();
    reasonAttributedString_.reset();
    flippedByAuthorAttributedString_.reset();
    flippedBySocialActivityAttributedString_.reset();
}

void TSNanoTimelineFooterView::forceSetNeedsLayout()
{
    // layoutSubviews() returns early when the size equals the one it last laid out. Forgetting
    // that size lets the next pass through even though the bounds stayed the same;
    // setNeedsLayout() by itself would change nothing.
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// --- Whom the footer names ---

std::shared_ptr<TSItem> TSNanoTimelineFooterView::sourceItem() const
{
    if (!item_)
        return nullptr;
    // Date and visibility are read from this item, while name, avatar and text come from
    // authorItem(). The two can differ, for example when the rules choose another item as the
    // displayed author.
    auto primary = item_->primarySourceItem();
    return primary ? primary : item_;
}

// Settled once and kept until setItem() drops it. The choices are tried in order: the source when
// the item has secondary sources, then the attribution rules if there is a feed to ask them about,
// then the picture's album, then the item itself. As the last always exists, the result is null
// only when there is no item.
std::shared_ptr<TSItem> TSNanoTimelineFooterView::authorItem() const
{
    if (authorItem_ || !item_)
        return authorItem_;
    // Shared by several: the first of them is named, the others shown beside.
    const auto secondary = item_->secondarySourceItems();
    if (secondary && !secondary->empty()) {
        authorItem_ = sourceItem();
        return authorItem_;
    }
    auto rules = TSAttributionRules::shared();
    if (rules && feed_)
        authorItem_ = rules->displayedAuthorItemForItem(item_, *feed_, false);
    if (!authorItem_) {
        auto picture = std::dynamic_pointer_cast<TSPicture>(item_);
        // Both branches need the same pointer type for the conditional to compile, hence the cast
        // of the album to its base. A picture without an album stands for itself.
        authorItem_
            = picture && picture->album() ? std::static_pointer_cast<TSItem>(picture->album()) : item_;
    }
    return authorItem_;
}

// Unlike the author there is no fallback: without rules or a feed, or when the rules name nobody,
// the answer is null and the flipped-by strip stays away. Just a found item is kept; after a null
// answer the next call asks the rules again.
std::shared_ptr<TSItem> TSNanoTimelineFooterView::flippedByItem() const
{
    if (flippedByItem_ || !item_)
        return flippedByItem_;
    auto rules = TSAttributionRules::shared();
    if (rules && feed_)
        flippedByItem_ = rules->displayedFlippedByItemForItem(item_, *feed_);
    return flippedByItem_;
}

std::shared_ptr<TSItem> TSNanoTimelineFooterView::retweetItem() const
{
    return sharers_.retweetItem(item_);
}

const std::vector<std::shared_ptr<TSItem>>& TSNanoTimelineFooterView::alsoSharedByItems() const
{
    // The reference points into sharers_, so it must not be held across setItem(), which resets
    // that cache.
    return sharers_.alsoSharedByItems(item_, authorItem());
}

// --- What shows ---

QString TSNanoTimelineFooterView::authorNameText() const
{
    auto author = authorItem();
    if (!author)
        return QString();
    auto rules = TSAttributionRules::shared();
    return rules ? rules->displayedAuthorNameForItem(author) : author->authorDisplayName();
}

bool TSNanoTimelineFooterView::shouldShowAuthorName() const
{
    // When the row of sharers' avatars shows, the name steps aside, and so do date and visibility
    // in the two methods below. shouldShowAuthorAttributedString() is then false, and the whole
    // line takes no height and gets no text.
    return !shouldShowAlsoPostedByViews() && !authorNameText().isEmpty();
}

bool TSNanoTimelineFooterView::shouldShowDate() const
{
    return item_ && !item_->hideTimelineDate() && !shouldShowAlsoPostedByViews();
}

bool TSNanoTimelineFooterView::shouldShowVisibility() const
{
    auto source = sourceItem();
    return source && !source->visibilityDisplayName().isEmpty() && !shouldShowAlsoPostedByViews();
}

bool TSNanoTimelineFooterView::shouldShowAuthorAttributedString() const
{
    return shouldShowAuthorName() || shouldShowDate() || shouldShowVisibility();
}

bool TSNanoTimelineFooterView::shouldShowMagazineNameForItem(const std::shared_ptr<TSItem>& item) const
{
    auto link = item ? item->magazineSectionLink() : nullptr;
    // The magazine the reader is already in goes unnamed: its identifier equals the feed's.
    // Without a feed any magazine with a name counts.
    return link && !link->displayName().isEmpty() && (!feed_ || link->identifier() != feed_->identifier());
}

// Whether to add where a flip first came from. The original must be by another author, belong to
// the app's own service and have a magazine with a name, so callers can take originalFlipItem()
// and its magazine link without testing them again.
bool TSNanoTimelineFooterView::shouldShowOriginalFlipForItem(const std::shared_ptr<TSItem>& item) const
{
    auto original = item ? item->originalFlipItem() : nullptr;
    if (!original || original->authorID() == item->authorID()
        || original->serviceName() != TSAttributionController::kOwnServiceName
        || nanoFooterMagazineName(original).isEmpty())
        return false;
    // On the strip at the bottom the original is left out if it is already the author named above;
    // for the author's own magazine line this exception does not apply unless author and flipper
    // are one item.
    return !(item == flippedByItem() && authorItem() == original);
}

bool TSNanoTimelineFooterView::shouldShowAuthorMagazineLabel() const
{
    auto author = authorItem();
    // The magazine line goes with the name and is not shown without it. A true result also
    // promises that there is a magazine or an original to name, which
    // authorMagazineAttributedString() builds on.
    return shouldShowAuthorName() && !shouldShowAlsoPostedByViews()
        && (shouldShowMagazineNameForItem(author) || shouldShowOriginalFlipForItem(author));
}

bool TSNanoTimelineFooterView::shouldShowFlippedByAuthor() const
{
    return !forceHideFlippedByAttribution_ && flippedByItem() && !shouldShowAlsoPostedByViews();
}

bool TSNanoTimelineFooterView::shouldShowFlippedBySocialActivity() const
{
    // Asking builds and keeps the text, which is why this const method has to cast. With no
    // flipper the text is null and the answer false.
    auto text = const_cast<TSNanoTimelineFooterView*>(this)->flippedBySocialActivityAttributedString();
    return text && !text->string().isEmpty();
}

QString TSNanoTimelineFooterView::authorText() const
{
    auto author = authorItem();
    // Status updates alone carry an author's text here; any other author gives an empty string,
    // which hides the text unless the owner forces it.
    return nanoFooterIsStatusUpdate(author) ? TSAttributionController::authorTextForItem(author) : QString();
}

bool TSNanoTimelineFooterView::shouldShowAuthorText() const
{
    // Forcing to show wins over forcing to hide, and it also skips the test that there is any
    // text. That is why measuring, layout and the accessibility value each check
    // authorTextAttributedString() for null after a true answer.
    if (forceShowAuthorText_)
        return true;
    if (forceHideAuthorText_)
        return false;
    return shouldShowAuthorName() && !authorText().isEmpty() && !shouldShowAlsoPostedByViews()
        && !nanoFooterIsStatusUpdate(item_) && !shouldShowFlippedByAuthor();
}

bool TSNanoTimelineFooterView::shouldShowReasonText() const
{
    return showReasonString_ && item_ && !item_->reason().isEmpty();
}

bool TSNanoTimelineFooterView::shouldShowRetweetAuthorText() const
{
    // The lines under the author compete for little room. A reason takes the place of the retweet,
    // location and social activity lines; a flipped-by strip takes the place of retweet, location
    // and the author's text, but leaves the social activity line.
    return retweetItem() && !shouldShowAlsoPostedByViews() && !shouldShowReasonText()
        && !shouldShowFlippedByAuthor();
}

// Says that the line is possible, not that there is anything to put in it. Measuring reserves a
// line on this answer, while layout waits for text through shouldShowSocialActivity(); activity
// that arrives later thus finds its line free and the footer keeps its height.
bool TSNanoTimelineFooterView::canShowSocialActivity() const
{
    return !showMiniSocialButtons_ && !shouldShowAlsoPostedByViews() && !shouldShowRetweetAuthorText()
        && !shouldShowReasonText();
}

bool TSNanoTimelineFooterView::shouldShowSocialActivity() const
{
    return canShowSocialActivity() && !socialActivityText().isEmpty();
}

bool TSNanoTimelineFooterView::shouldShowLocation() const
{
    // The cast fails for a null item as well as for one that is no picture, so past this test
    // item_ is a picture with a place name.
    if (locationText().isEmpty() || !std::dynamic_pointer_cast<TSPicture>(item_)
        || shouldShowRetweetAuthorText() || shouldShowReasonText() || shouldShowAlsoPostedByViews()
        || shouldShowFlippedByAuthor())
        return false;
    // A picture's place shows to the people signed in to the service of the section.
    auto user = TSUser::currentUser();
    auto section = feed_ ? feed_->section() : nullptr;
    return user && section && !user->accountsForServiceID(section->serviceName()).empty();
}

std::shared_ptr<platform::Object> TSNanoTimelineFooterView::serviceOfItem(
    const std::shared_ptr<TSItem>& item) const
{
    // Null stands for a missing item, a missing catalogue or an unknown service alike. Callers
    // cast the result to TSService and take null to mean that there is no icon to draw.
    auto catalogue = TSServiceCatalogue::shared();
    return item && catalogue
        ? std::dynamic_pointer_cast<platform::Object>(catalogue->serviceWithId(item->serviceName()))
        : nullptr;
}

bool TSNanoTimelineFooterView::shouldShowAuthorAvatarView() const
{
    auto author = authorItem();
    if (!author)
        return false;
    // A status update has its author's avatar even if no image is known yet. Other authors need a
    // section with an image and a service that is not a subscription; a service the catalogue does
    // not know counts as no subscription, so the section image shows.
    if (nanoFooterIsStatusUpdate(author))
        return true;
    auto link = author->authorSectionLink();
    auto service = std::dynamic_pointer_cast<TSService>(serviceOfItem(author));
    return link && link->sectionImage() && !(service && service->isSubscriptionService());
}

bool TSNanoTimelineFooterView::shouldShowServiceImageForItem(const std::shared_ptr<TSItem>& item) const
{
    auto service = std::dynamic_pointer_cast<TSService>(serviceOfItem(item));
    // The size asked for is the one authorNameAttributedString() asks for, so a true answer here
    // means that method has an icon to append.
    return nanoFooterIsStatusUpdate(item) && service && service->serviceIconForSize(16);
}

bool TSNanoTimelineFooterView::shouldShowServiceIconAtopAvatarForItem(
    const std::shared_ptr<TSItem>& item) const
{
    // The service icon has one of two places. With the sharers' row it sits on the avatar, as
    // there is no name line to hold it; otherwise it goes into the name line, which tests this
    // method so that the icon does not appear twice.
    return shouldShowServiceImageForItem(item) && shouldShowAlsoPostedByViews();
}

bool TSNanoTimelineFooterView::shouldShowMiniSocialButtonsView() const
{
    // Only a row that can be made takes room.
    return showMiniSocialButtons_ && TSNanoAttributionParts::makers().miniSocialButtons
        && TSNanoMiniSocialButtons::shouldShowMiniSocialButtonsViewForItem(
            authorItem(), false, false, false, true, item_ ? item_->priceString() : QString());
}

bool TSNanoTimelineFooterView::shouldShowMiniPickButton() const
{
    auto author = authorItem();
    // Depends on the mini social buttons being switched on, not on their row being visible. The
    // button can therefore stand alone, in which case it shares the height of the name line and
    // narrows the text beside it.
    return TSPreferences::sharedInstance()->shouldShowFlipButton() && showMiniSocialButtons_ && author
        && author->canFlip();
}

QString TSNanoTimelineFooterView::timeLabelText() const
{
    auto source = sourceItem();
    return source
        ? TSDateFormatter::sharedDateFormatter()->veryShortRelativeStringFromDate(source->postedDate())
        : QString();
}

QString TSNanoTimelineFooterView::visibilityLabelText() const
{
    auto source = sourceItem();
    return source ? source->visibilityDisplayName() : QString();
}

QString TSNanoTimelineFooterView::retweetAuthorNameText() const
{
    auto retweet = retweetItem();
    if (!retweet)
        return QString();
    return retweet->authorDisplayName().isEmpty() ? retweet->authorUsername() : retweet->authorDisplayName();
}

QString TSNanoTimelineFooterView::socialActivityText() const
{
    auto social = item_ ? item_->socialActionItem() : nullptr;
    return social ? TSSocialFormatter::displayedCommentaryStringForItem(social, socialActivityFont())
                  : QString();
}

QString TSNanoTimelineFooterView::locationText() const
{
    auto author = authorItem();
    return author ? author->locationName() : QString();
}

QString TSNanoTimelineFooterView::miniPickButtonTitle() const
{
    auto author = authorItem();
    // Share counts appear for authors of the app's own service alone. A count of 0 gives no title
    // either, so the button is then the bare picture.
    if (!author || author->socialServiceName() != TSAttributionController::kOwnServiceName)
        return QString();
    const std::uint32_t count = TSSocialFormatter::displayedShareCountForItem(author);
    return count > 0 ? abbreviatedNumberStringFromNumber(platform::Value(count)) : QString();
}

// Put together in the order it is spoken: name, age, place, social activity, reason. The place and
// the activity are spoken only when they are visible, so the label changes with the same rules as
// the layout that sets it.
QString TSNanoTimelineFooterView::accessibilityLabelText() const
{
    auto source = sourceItem();
    QString label = authorNameText();
    ts_appendSpokenPart(label, QStringLiteral(" "),
        TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(
            source ? source->postedDate() : std::nullopt));
    if (shouldShowLocation()) {
        const QString location = locationText();
        // With nothing spoken so far the place stands alone; the format would otherwise join it to
        // an empty first part.
        if (label.isEmpty())
            label = location;
        else if (!location.isEmpty())
            label = platform::format(TSNanoLocString("ACCESSIBILITY_AT_FORMAT"), label, location);
    }
    if (shouldShowSocialActivity())
        ts_appendSpokenPart(label, QStringLiteral(", "), socialActivityText());
    if (showReasonString_ && item_)
        ts_appendSpokenPart(label, QStringLiteral(", "), item_->reason());
    return label;
}

QString TSNanoTimelineFooterView::accessibilityValueText() const
{
    if (!shouldShowAuthorText())
        return QString();
    // Still null when the text was forced on but there is none, which then reads as an empty
    // value.
    auto text = const_cast<TSNanoTimelineFooterView*>(this)->authorTextAttributedString();
    return text ? text->string() : QString();
}

// --- Texts ---

float TSNanoTimelineFooterView::footerTextSize()
{
    return textFontSize();
}

// Fonts are looked up at each call, but the kept texts hold the font they were built with. A
// different text size therefore reaches those lines only after clearCachedAttributedStrings().
std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::timeLabelFont()
{
    return nanoFooterFont(1);
}

std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::authorNameFont() const
{
    return nanoFooterFont(2);
}

std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::authorMagazineFont() const
{
    return nanoFooterFont(1);
}

std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::authorTextFont() const
{
    return nanoFooterFont(1);
}

std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::locationFont() const
{
    return nanoFooterFont(1);
}

std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::retweetAuthorFont() const
{
    return nanoFooterFont(1);
}

std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::socialActivityFont() const
{
    return nanoFooterFont(1);
}

std::shared_ptr<const platform::Font> TSNanoTimelineFooterView::flippedByFont() const
{
    return nanoFooterFont(1);
}

platform::Color TSNanoTimelineFooterView::authorNameColor() const
{
    return fullBleedBackgroundImageStyle_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor();
}

platform::Color TSNanoTimelineFooterView::timeLabelTextColor() const
{
    return fullBleedBackgroundImageStyle_ ? TSColorPalette::whiteTextColor()
                                          : TSColorPalette::secondaryTextColor();
}

platform::Color TSNanoTimelineFooterView::authorTextColor() const
{
    return fullBleedBackgroundImageStyle_ ? TSColorPalette::fullBleedSecondaryTextColor()
                                          : TSColorPalette::textColor();
}

std::optional<platform::Color> TSNanoTimelineFooterView::textShadowColor() const
{
    // Text has a shadow over a full-bleed picture and none otherwise; layout hands the empty value
    // to the labels too, which clears a shadow left from the other style.
    if (fullBleedBackgroundImageStyle_)
        return TSColorPalette::translucentTextShadowColor();
    return std::nullopt;
}

// The shipped pictures have no location pin: one is drawn in the line's colour.
std::shared_ptr<platform::Image> TSNanoTimelineFooterView::locationIconImage() const
{
    return nanoFooterLocationIcon(locationTextColor());
}

std::shared_ptr<platform::Image> TSNanoTimelineFooterView::retweetIconImage() const
{
    return imageWithMaskImageNamed(
        kNanoFooterRetweetMask, retweetAuthorTextColor(), std::nullopt, backgroundColor());
}

platform::Color TSNanoTimelineFooterView::linkColor() const
{
    return fullBleedBackgroundImageStyle_ ? TSColorPalette::tessaryLinkBrightColor()
                                          : TSColorPalette::tessaryLinkColor();
}

platform::Color TSNanoTimelineFooterView::secondaryColor() const
{
    return fullBleedBackgroundImageStyle_ ? TSColorPalette::fullBleedSecondaryTextColor()
                                          : TSColorPalette::secondaryTextColor();
}

platform::Color TSNanoTimelineFooterView::dividerLineColor() const
{
    if (fullBleedBackgroundImageStyle_)
        return platform::Color::white(1, 0.4f);
    // Black at 0.2 is asked for already mixed into the background, which spares the thin line its
    // transparency. If no mixed colour comes back, the translucent black itself is used.
    return colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
        .value_or(platform::Color::white(0, 0.2f));
}

// Builds the line piece by piece, since each piece has its own font or colour: name, service icon
// or a space, age, visibility. The result is null when none of name, date and visibility is to
// show, so callers test shouldShowAuthorAttributedString() or the pointer before using it.
std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::authorNameAttributedString()
{
    if (authorNameAttributedString_ || !shouldShowAuthorAttributedString())
        return authorNameAttributedString_;
    auto text = TSAttributedText::attributedStringWithText(QString());
    text->setLineBreakMode(platform::LineBreakMode::CharWrap);
    const auto timeFont = timeLabelFont();
    const platform::Color timeColor = timeLabelTextColor();
    if (shouldShowAuthorName())
        text->appendString(authorNameText(), authorNameFont(), authorNameColor());
    auto author = authorItem();
    auto service = std::dynamic_pointer_cast<TSService>(serviceOfItem(author));
    auto icon = service ? std::dynamic_pointer_cast<TSRemoteImage>(service->serviceIconForSize(16)) : nullptr;
    // The icon also does the separating between name and age; without it a plain space is needed
    // or the two would run together.
    if (icon && shouldShowServiceImageForItem(author) && !shouldShowServiceIconAtopAvatarForItem(author)) {
        // Keeps the icon slightly smaller than the letters beside it: a 14 point font gives a
        // square of 12.
        const float side = timeFont->pointSize() - 2;
        text->appendImage(std::shared_ptr<const TSRemoteImage>(icon), platform::Size(side, side), 4, 1);
    } else {
        text->appendString(QStringLiteral(" "), timeFont, timeColor);
    }
    const bool date = shouldShowDate();
    if (date)
        text->appendString(timeLabelText(), timeFont, timeColor);
    if (shouldShowVisibility())
        text->appendString(
            (date ? TSNanoLocString("LIST_TAGS_SEPARATOR") : QStringLiteral(" ")) + visibilityLabelText(),
            timeFont, timeColor);
    authorNameAttributedString_ = text;
    return text;
}

std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::authorMagazineAttributedString()
{
    if (authorMagazineAttributedString_ || !shouldShowAuthorMagazineLabel())
        return authorMagazineAttributedString_;
    auto author = authorItem();
    // The label test above holds by now, so at least one of a and b is true, and the last branch
    // below is the case of an original without a magazine of the author's own.
    const bool a = shouldShowMagazineNameForItem(author);
    const bool b = shouldShowOriginalFlipForItem(author);
    const QString m = nanoFooterMagazineName(author);
    const QString o = b ? nanoFooterMagazineName(author->originalFlipItem()) : QString();
    QString content;
    if (a && b)
        content = platform::format(TSNanoLocString("IN_MAGAZINE_FROM_USER_FORMAT"), m, o);
    else if (a)
        content = platform::format(TSNanoLocString("IN_MAGAZINE_FORMAT"), m);
    else
        content = platform::format(TSNanoLocString("FROM_USER_FORMAT"), o);
    // A magazine is a link unless it is the section on screen.
    const QString sectionID = feed_ && feed_->section() ? feed_->section()->identifier() : QString();
    TSAttributedText::URLsForRanges links;
    // Adds no link if the name is empty, was not found in the text (the index is then -1) or
    // belongs to the section on screen. The key is start and length: in the text "in Cars", Cars
    // is { 3, 4 }.
    auto linkOver = [&](const std::shared_ptr<TSSectionLink>& link, qsizetype at, const QString& name) {
        if (link && at >= 0 && !name.isEmpty() && link->identifier() != sectionID)
            links[{ int(at), int(name.size()) }] = link->showSectionURLString();
    };
    if (a)
        linkOver(author->magazineSectionLink(), content.indexOf(m), m);
    // Searching from the end keeps the two links apart when both magazines have the same name: in
    // "in A from A" the first search finds 3 and this one 10.
    if (b)
        linkOver(author->originalFlipItem()->magazineSectionLink(), content.lastIndexOf(o), o);
    auto text
        = TSAttributedText::attributedStringWithText(content, links, authorMagazineTextColor(), linkColor());
    text->setFont(authorMagazineFont());
    authorMagazineAttributedString_ = text;
    return text;
}

// Null when the author is no status update or has no text. That answer is not kept, while a built
// text stays until the item or the style changes.
std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::authorTextAttributedString()
{
    if (authorTextAttributedString_)
        return authorTextAttributedString_;
    const QString content = authorText();
    auto author = authorItem();
    if (content.isEmpty() || !author)
        return nullptr;
    authorTextAttributedString_ = TSAttributedText::attributedStringWithText(
        content, nanoFooterLinks(content, author->textSectionLinks()), authorTextColor(), linkColor());
    authorTextAttributedString_->setFont(authorTextFont());
    return authorTextAttributedString_;
}

std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::reasonAttributedString()
{
    if (reasonAttributedString_ || !item_ || item_->reason().isEmpty())
        return reasonAttributedString_;
    const QString content = item_->reason();
    reasonAttributedString_ = TSAttributedText::attributedStringWithText(
        content, nanoFooterLinks(content, item_->reasonSectionLinks()), reasonTextColor(), linkColor());
    reasonAttributedString_->setFont(reasonFont());
    return reasonAttributedString_;
}

std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::retweetAttributedString() const
{
    // Built at each call and not kept, so its colours follow the present style without any reset.
    auto text = TSAttributedText::attributedStringWithText(QString());
    if (auto icon = retweetIconImage())
        text->appendImage(std::shared_ptr<const platform::Image>(icon), platform::Size(), 4, 0);
    text->appendString(
        platform::format(TSNanoLocString("RETWEETED_TIMELINE_FORMAT"), retweetAuthorNameText()),
        retweetAuthorFont(), retweetAuthorTextColor());
    return text;
}

std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::flippedByAuthorAttributedString()
{
    if (flippedByAuthorAttributedString_ || !shouldShowFlippedByAuthor())
        return flippedByAuthorAttributedString_;
    // Not null here: shouldShowFlippedByAuthor() has just tested it.
    auto flipped = flippedByItem();
    const QString n = flipped->authorDisplayName();
    const bool a = shouldShowMagazineNameForItem(flipped);
    const bool b = shouldShowOriginalFlipForItem(flipped);
    const QString m = nanoFooterMagazineName(flipped);
    const QString o = b ? nanoFooterMagazineName(flipped->originalFlipItem()) : QString();
    // Stays empty when neither a magazine nor an original is to be named; the line is then the
    // flipper's name alone, without links.
    QString format;
    if (a && b)
        format = TSNanoLocString("FLIPPED_BY_USER_IN_MAGAZINE_FROM_USER_FORMAT");
    else if (a)
        format = TSNanoLocString("FLIPPED_BY_USER_IN_MAGAZINE_FORMAT");
    else if (b)
        format = TSNanoLocString("FLIPPED_BY_USER_FROM_USER_FORMAT");
    // The magazines are linked where the format put them, whatever order a translation chose and
    // however their names repeat the flipper's.
    const QStringList arguments = a && b ? QStringList { n, m, o }
        : a                              ? QStringList { n, m }
                                         : QStringList { n, o };
    // Filled with the place each argument took in the finished text, in the order of the arguments
    // and not of the text. With { n, m, o } the magazine is at 1 and the original at 2.
    std::vector<platform::Range> ranges;
    const std::optional<QString> formatted = format.isEmpty()
        ? std::optional<QString>(n)
        : TSNanoFormatWithArgumentRanges(format, arguments, ranges);
    // If the places could not be worked out the words are still formatted, just without links. The
    // second argument is the magazine or, lacking one, the original; the third matters only when
    // both are named.
    const QString content = formatted ? *formatted : platform::format(format, n, a ? m : o, o);
    TSAttributedText::URLsForRanges links;
    if (formatted && !format.isEmpty()) {
        // An argument that takes no room in the text has a range of length 0 and gets no link.
        if (a && !m.isEmpty() && ranges[1].length > 0)
            links[{ int(ranges[1].location), int(ranges[1].length) }]
                = flipped->magazineSectionLink()->showSectionURLString();
        // The original moves up one place when there is no magazine before it: 2 in { n, m, o }, 1
        // in { n, o }.
        const std::size_t originalIndex = a ? 2 : 1;
        if (b && !o.isEmpty() && ranges[originalIndex].length > 0)
            links[{ int(ranges[originalIndex].location), int(ranges[originalIndex].length) }]
                = flipped->originalFlipItem()->magazineSectionLink()->showSectionURLString();
    }
    flippedByAuthorAttributedString_
        = TSAttributedText::attributedStringWithText(content, links, flippedByColor(), linkColor());
    flippedByAuthorAttributedString_->setFont(flippedByFont());
    flippedByAuthorAttributedString_->setLineBreakMode(platform::LineBreakMode::CharWrap);
    return flippedByAuthorAttributedString_;
}

std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::flippedBySocialActivityAttributedString()
{
    // Kept until resetSocialData() or a change of item or style. An empty commentary is kept as
    // well, and shouldShowFlippedBySocialActivity() then leaves the label out.
    if (flippedBySocialActivityAttributedString_)
        return flippedBySocialActivityAttributedString_;
    auto flipped = flippedByItem();
    if (!flipped)
        return nullptr;
    const auto font = flippedByFont();
    flippedBySocialActivityAttributedString_ = TSAttributedText::attributedStringWithText(
        TSSocialFormatter::displayedCommentaryStringForItem(flipped, font), font, flippedByColor());
    return flippedBySocialActivityAttributedString_;
}

// --- Measuring and layout ---

float TSNanoTimelineFooterView::bottomMargin() const
{
    // A compact footer ignores the bottom inset: 4 points in landscape, and in portrait 12 under a
    // status update and 8 under anything else. The height therefore depends on the orientation and
    // has to be measured again after a turn.
    if (!compact_)
        return insets_.bottom;
    const auto orientation = platform::Application::shared().statusBarOrientation();
    if (orientation == platform::InterfaceOrientation::LandscapeLeft
        || orientation == platform::InterfaceOrientation::LandscapeRight)
        return 4;
    return nanoFooterIsStatusUpdate(item_) ? 12 : 8;
}

platform::Rect TSNanoTimelineFooterView::contentFrame() const
{
    // The area inside the margins, in the footer's own coordinates: bounds 320 wide with 10 at
    // each side leave 300. The flipped-by strip is not taken off, so whoever fills the height, as
    // the author's text does, must subtract the strip.
    const platform::Rect b = bounds();
    return platform::Rect(b.origin.x + insets_.left, b.origin.y + topMargin(),
        b.size.width - insets_.left - insets_.right, b.size.height - topMargin() - bottomMargin());
}

// Adds up the lines layoutSubviews() will place, using the same conditions. The given height
// limits the author's text alone, which is why that text is measured after the fixed lines: it
// gets what they leave. The other lines count in full even if the sum exceeds the height.
float TSNanoTimelineFooterView::preferredHeightInSize(platform::Size size)
{
    const float a = authorAvatarImageWidthAndHeight();
    const float m = topMargin() + bottomMargin();
    float e = 0;
    if (shouldShowAuthorAttributedString())
        e = authorNameAttributedString()->calculatedLineHeight();
    if (shouldShowAuthorMagazineLabel())
        e += authorMagazineFont()->lineHeight();
    // Width left for text beside the avatar's column. With a width of 320 and an avatar of 34 it
    // is 320 - (34 + 8) = 278.
    const float t = size.width - (a + kNanoFooterColumnGap);
    if (shouldShowLocation())
        e += TSLabel::sizeWithText(locationText(), locationFont(), t, locationLabelMaxNumberOfLines()).height;
    if (shouldShowRetweetAuthorText())
        e += retweetAuthorFont()->lineHeight();
    if (shouldShowReasonText())
        e += reasonFont()->lineHeight();
    // The line is kept whenever social activity may show, text or not yet.
    if (canShowSocialActivity())
        e += socialActivityFont()->lineHeight();
    // The row of buttons is a line of its own and adds its height. The flip button alone sits on
    // the name line, so it merely makes sure that at least one such line is counted: with e at 0
    // and a line of 18, e becomes 18.
    if (shouldShowMiniSocialButtonsView()) {
        e += TSNanoMiniSocialButtons::kRowHeight;
    } else if (shouldShowMiniPickButton()) {
        const auto name = authorNameAttributedString();
        const float n = name && name->calculatedLineHeight() > 0 ? name->calculatedLineHeight()
                                                                 : authorNameFont()->lineHeight();
        e = std::max(e, n);
    }
    if (shouldShowAuthorText() && authorTextAttributedString()) {
        const auto font = authorTextFont();
        // The text gets the smaller of its line limit and the height left. With lines of 15, a
        // limit of 2 and a height of 100 of which 80 is used, that is min(30, 20) = 20; a negative
        // remainder counts as 0.
        const float left = size.height - (m + e);
        const float cap = font->lineHeight() * float(maxNumberOfLines_);
        const platform::Size measured = TSLabel::sizeWithText(authorTextAttributedString()->string(), font,
            platform::Size(t, std::max(0.f, std::min(cap, left))));
        // Outside the compact form at least one line is reserved, even when no room was left and
        // the text measured 0.
        e += std::max(measured.height, compact_ ? 0.f : font->lineHeight());
    } else if (shouldShowAlsoPostedByViews()) {
        // The row of sharers is one avatar high, and it takes the place of the name line, which
        // counted nothing above.
        e += a;
    }
    // A short text must not cut the avatar off: with an avatar of 34 the content is at least 46
    // high, so a single line of 18 is raised to 46.
    if (shouldShowAuthorAvatarView())
        e = std::max(e, a + 12);
    float total = m + e;
    // The strip lies along the bottom edge and uses 4 points of the margin already counted, so a
    // strip of 30 adds 26.
    if (shouldShowFlippedByAuthor())
        total += flippedByBackgroundViewHeight() - 4;
    // Rounded up, as rounding down could take the last fraction from a line that just fits.
    return std::ceil(total);
}

platform::Size TSNanoTimelineFooterView::sizeThatFits(platform::Size size) const
{
    // The footer takes the full width offered. Measuring builds and keeps the attributed texts,
    // hence the cast in a const method.
    return platform::Size(
        size.width, const_cast<TSNanoTimelineFooterView*>(this)->preferredHeightInSize(size));
}

// Makes a one-line label and adds it to the parent, which must not be null. The shadow's offset is
// fixed here but its colour is left to layoutSubviews(), since it depends on the style; the
// author's text and the location change the line limit afterwards.
std::shared_ptr<TSLabel> TSNanoTimelineFooterView::makeLabel(platform::View* parent)
{
    auto label = std::make_shared<TSLabel>();
    label->setMaxNumberOfLines(1);
    label->setShadowOffset(platform::Size(0, 1));
    parent->addSubview(label);
    return label;
}

// Runs in each layout for a visible button, so picture, title, colours and context follow the item
// and style of the moment. Sizing comes last because it depends on picture and title, and the
// callers place the button by its right edge using that size.
void TSNanoTimelineFooterView::styleFlipButton(TSButton& button) const
{
    const platform::Color color
        = fullBleedBackgroundImageStyle_ ? TSColorPalette::buttonWhiteColor() : TSColorPalette::buttonColor();
    const std::optional<platform::Color> shadow = fullBleedBackgroundImageStyle_
        ? std::optional<platform::Color>(TSColorPalette::buttonTranslucentShadowColor())
        : std::nullopt;
    button.setImage(
        imageWithMaskImageNamed(QStringLiteral("icon-flip-mask.png"), color, shadow, backgroundColor()),
        platform::ControlStateNormal);
    button.setImage(imageWithMaskImageNamed(
                        QStringLiteral("icon-flip-mask.png"), TSColorPalette::buttonHighlightedColor()),
        platform::ControlStateHighlighted);
    button.setTitle(miniPickButtonTitle(), platform::ControlStateNormal);
    button.setTitleColor(
        fullBleedBackgroundImageStyle_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor(),
        platform::ControlStateNormal);
    button.setContext(authorItem());
    button.sizeToFit();
}

std::shared_ptr<TSButton> TSNanoTimelineFooterView::makeFlipButton(bool fastAction)
{
    auto button = std::make_shared<TSButton>();
    // The fast action goes up the chain from the button itself; the small one through the footer.
    if (fastAction) {
        // A null target leaves the receiver to be found along the responder chain, so the footer's
        // own handler for the small button takes no part.
        button->addTarget(nullptr, kTSShowQuickPickUI, platform::ControlEventTouchUpInside);
        button->setHitOutset(10);
    } else {
        button->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kNanoFooterMiniPickTapped,
            platform::ControlEventTouchUpInside);
    }
    addSubview(button);
    return button;
}

// Places the sharers in a row to the right of the author's avatar, so that avatar must already
// have its frame from the same pass. Views are made as needed, kept in order and reused; those
// beyond the last one placed are hidden, not removed.
void TSNanoTimelineFooterView::layoutAlsoSharedByAuthorViews(float right)
{
    const bool shared = shouldShowAlsoPostedByViews();
    std::size_t used = 0;
    if (shared && authorAvatarView_) {
        float x = authorAvatarView_->frame().maxX() + kNanoFooterColumnGap;
        const float y = authorAvatarView_->frame().origin.y;
        const auto& sharers = alsoSharedByItems();
        for (std::size_t i = 0; i < sharers.size(); ++i) {
            if (i == alsoSharedByAuthorViews_.size()) {
                auto view = std::make_shared<TSAvatarView>();
                view->setHitOutsets(platform::EdgeInsets(10, 5, 10, 5));
                addSubview(view);
                alsoSharedByAuthorViews_.push_back(view);
            }
            // Refreshed for the item shown: views are reused by position.
            const auto& view = alsoSharedByAuthorViews_[i];
            view->setContext(sharers[i]);
            view->setImage(sharers[i]->authorImage());
            view->setService(shouldShowServiceIconAtopAvatarForItem(sharers[i])
                    ? std::dynamic_pointer_cast<TSService>(serviceOfItem(sharers[i]))
                    : nullptr);
            view->setFrame(
                platform::Rect(x, y, authorAvatarImageWidthAndHeight(), authorAvatarImageWidthAndHeight()));
            view->setHidden(false);
            used = i + 1;
            x = view->frame().maxX() + kNanoFooterColumnGap;
            // Stops when the next avatar would cross the right edge. With avatars of 34, a gap of
            // 8 and an edge at 300, a view ending at 260 puts the next at 268; 268 + 34 = 302 is
            // too far, so the row ends. The remaining sharers are not shown.
            if (right < x + authorAvatarImageWidthAndHeight())
                break;
        }
    }
    // With no row to show, used is 0 and this hides whatever an earlier item left behind.
    for (std::size_t i = used; i < alsoSharedByAuthorViews_.size(); ++i)
        alsoSharedByAuthorViews_[i]->setHidden(true);
}

void TSNanoTimelineFooterView::layoutFlippedByStrip(const platform::Rect& cf)
{
    if (!shouldShowFlippedByAuthor()) {
        if (flippedByBackgroundView_)
            flippedByBackgroundView_->setHidden(true);
        return;
    }
    // The strip spans the full width and starts at x 0, so the horizontal positions of the content
    // frame hold inside it unchanged. Vertical ones do not: its children are placed from the
    // strip's own top or centred in it.
    const platform::Rect b = bounds();
    const platform::Color background = backgroundColor();
    if (!flippedByBackgroundView_) {
        flippedByBackgroundView_ = platform::View::create();
        addSubview(flippedByBackgroundView_);
        flippedByTopDividerLine_ = platform::View::create();
        flippedByBackgroundView_->addSubview(flippedByTopDividerLine_);
        flippedByAuthorLabel_ = makeLabel(flippedByBackgroundView_.get());
    }
    const float height = flippedByBackgroundViewHeight();
    flippedByBackgroundView_->setBackgroundColor(background);
    flippedByBackgroundView_->setHidden(false);
    flippedByBackgroundView_->setFrame(platform::Rect(0, b.maxY() - height, b.size.width, height));
    flippedByTopDividerLine_->setBackgroundColor(dividerLineColor());
    flippedByTopDividerLine_->setFrame(platform::Rect(cf.origin.x, 0, cf.size.width, TSNanoHairlineHeight()));
    // The right limit for the flipper's text. The activity label is placed before that text and
    // moves the limit to its own left edge less the gap, so the two do not overlap.
    float r = cf.maxX();

    const bool activity = shouldShowFlippedBySocialActivity();
    if (activity && !flippedBySocialActivityLabel_)
        flippedBySocialActivityLabel_ = makeLabel(flippedByBackgroundView_.get());
    if (flippedBySocialActivityLabel_) {
        if (activity) {
            flippedBySocialActivityLabel_->setBackgroundColor(background);
            flippedBySocialActivityLabel_->setAttributedString(flippedBySocialActivityAttributedString());
            sizeToFitInWidth(flippedBySocialActivityLabel_.get(), cf.size.width);
            setRightEdge(flippedBySocialActivityLabel_.get(), cf.maxX());
            centerVertically(flippedBySocialActivityLabel_.get());
            r = flippedBySocialActivityLabel_->frame().origin.x - kNanoFooterColumnGap;
        }
        flippedBySocialActivityLabel_->setHidden(!activity);
    }

    auto service = std::dynamic_pointer_cast<TSService>(serviceOfItem(flippedByItem()));
    auto icon = service ? service->attributionGrayServiceIcon() : nullptr;
    if (icon && !flippedByIconImageView_) {
        flippedByIconImageView_ = std::make_shared<TSImageView>();
        flippedByIconImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        flippedByBackgroundView_->addSubview(flippedByIconImageView_);
    }
    if (flippedByIconImageView_) {
        if (icon) {
            flippedByIconImageView_->setRemoteImage(icon);
            flippedByIconImageView_->setFrame(platform::Rect(cf.origin.x, 0, 12, 12));
            centerVertically(flippedByIconImageView_.get());
        }
        flippedByIconImageView_->setHidden(!icon);
    }
    flippedByAuthorLabel_->setBackgroundColor(background);
    flippedByAuthorLabel_->setAttributedString(flippedByAuthorAttributedString());
    // The text starts 5 points after the 12 point icon, or at the content's edge if there is none:
    // with the content at 10 that is 10 + 12 + 5 = 27, or 10. An icon view left over from an
    // earlier service does not count, since icon is tested too.
    const float x
        = icon && flippedByIconImageView_ ? flippedByIconImageView_->frame().maxX() + 5 : cf.origin.x;
    setFrameOriginX(flippedByAuthorLabel_.get(), x);
    sizeToFitInWidth(flippedByAuthorLabel_.get(), r - x);
    centerVertically(flippedByAuthorLabel_.get());
}

// Aligned to the right edge. Beside a status update's name the button's bottom lies 4 points above
// the bottom of the name line: content at 10, a line of 18 and a button of 30 give 10 + 18 - 30 -
// 4 = -6. The button must have been sized by styleFlipButton() before.
platform::Point TSNanoTimelineFooterView::fastActionButtonOrigin()
{
    const platform::Rect cf = contentFrame();
    const platform::Size size = fastActionButton_ ? fastActionButton_->frame().size : platform::Size();
    auto name = nanoFooterIsStatusUpdate(authorItem()) ? authorNameAttributedString() : nullptr;
    const float y = name ? cf.origin.y + name->calculatedLineHeight() - size.height - 4 : cf.origin.y - 3;
    return platform::Point(cf.maxX() - size.width, y);
}

void TSNanoTimelineFooterView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const platform::Rect b = bounds();
    // Work is skipped while the size stays the same. Any change that leaves the size alone must go
    // through forceSetNeedsLayout(), or the views keep their old contents, and so does the
    // accessibility label set at the end.
    if (b.size == lastLayoutSize_)
        return;
    lastLayoutSize_ = b.size;
    const platform::Rect cf = contentFrame();
    float right = cf.maxX();
    float y = cf.origin.y;
    const platform::Color background = backgroundColor();
    const std::optional<platform::Color> shadow = textShadowColor();
    const float hairline = TSNanoHairlineHeight();
    const bool divider = shouldShowTopDividerLine();
    const bool pick = shouldShowMiniPickButton();
    const bool row = shouldShowMiniSocialButtonsView();

    // Frames and texts are set at once even if the layout happens inside an owner's animation, so
    // reused views do not slide over from their former places.
    platform::View::performWithoutAnimation([&] {
        // A flip button standing alone shares the name line, so the text ends before it: a picture
        // 20 wide and an edge at 300 give 300 - 20 - 8 = 272. When the row of buttons shows, the
        // button goes down beside that row and the text keeps its width.
        if (pick && !row)
            if (auto flip = imageWithMaskImageNamed(
                    QStringLiteral("icon-flip-mask.png"), TSColorPalette::buttonColor()))
                right = cf.maxX() - flip->size().width - kNanoFooterColumnGap;

        // The pattern of the blocks that follow: a view is made the first time it is needed and
        // afterwards hidden or shown. The test of the pointer and the test of the condition are
        // separate so that a view from an earlier item is hidden when the present one has no use
        // for it.
        if (showFastActionButton_ && !fastActionButton_)
            fastActionButton_ = makeFlipButton(true);
        if (fastActionButton_) {
            if (showFastActionButton_) {
                styleFlipButton(*fastActionButton_);
                setFrameOrigin(fastActionButton_.get(), fastActionButtonOrigin());
                // Set after the limit for the small button and replacing it, so with the fast
                // action showing, the text stops at that button's left edge.
                right = fastActionButton_->frame().origin.x - kNanoFooterColumnGap;
            }
            fastActionButton_->setHidden(!showFastActionButton_);
        }

        if (divider && !dividerLineView_) {
            dividerLineView_ = platform::View::create();
            addSubview(dividerLineView_);
        }
        if (dividerLineView_) {
            dividerLineView_->setBackgroundColor(dividerLineColor());
            // The line lies on the top edge of the bounds, outside the margin; the compact form
            // has a short one of 80 points in place of the full content width.
            dividerLineView_->setFrame(
                platform::Rect(cf.origin.x, b.origin.y, compact_ ? 80 : cf.size.width, hairline));
            dividerLineView_->setHidden(!divider);
        }

        const bool shared = shouldShowAlsoPostedByViews();
        const bool avatar = shouldShowAuthorAvatarView();
        if (avatar && !authorAvatarView_) {
            authorAvatarView_ = std::make_shared<TSAvatarView>();
            authorAvatarView_->setHitOutsets(
                shared ? platform::EdgeInsets(10, 5, 10, 5) : platform::EdgeInsets(10, 10, 10, 10));
            addSubview(authorAvatarView_);
        }
        auto author = authorItem();
        if (authorAvatarView_) {
            if (avatar) {
                authorAvatarView_->setContext(author);
                // A status update shows its author's picture, other authors the image of their
                // section; shouldShowAuthorAvatarView() has made sure that this section image
                // exists. The casts give both branches one type.
                authorAvatarView_->setImage(nanoFooterIsStatusUpdate(author) || !author->authorSectionLink()
                        ? std::static_pointer_cast<platform::Object>(author->authorImage())
                        : std::static_pointer_cast<platform::Object>(
                            author->authorSectionLink()->sectionImage()));
                authorAvatarView_->setService(shouldShowServiceIconAtopAvatarForItem(author)
                        ? std::dynamic_pointer_cast<TSService>(serviceOfItem(author))
                        : nullptr);
                authorAvatarView_->setFrame(platform::Rect(cf.origin.x, cf.origin.y,
                    authorAvatarImageWidthAndHeight(), authorAvatarImageWidthAndHeight()));
            }
            authorAvatarView_->setHidden(!avatar);
            // With a row of sharers the avatars take the first line, and whatever text remains
            // starts 4 points below them.
            if (shared)
                y = authorAvatarView_->frame().maxY() + 4;
        }
        // For the same reason the text then starts under the first avatar and not beside it;
        // otherwise it stands a gap to the right of it.
        const float x = authorAvatarView_
            ? (shared ? authorAvatarView_->frame().origin.x
                      : authorAvatarView_->frame().maxX() + kNanoFooterColumnGap)
            : cf.origin.x;

        const bool name = shouldShowAuthorAttributedString();
        if (name && !authorNameLabel_)
            authorNameLabel_ = makeLabel(this);
        if (authorNameLabel_) {
            if (name) {
                authorNameLabel_->setBackgroundColor(background);
                authorNameLabel_->setShadowColor(shadow);
                authorNameLabel_->setAttributedString(authorNameAttributedString());
                setFrameOrigin(authorNameLabel_.get(), platform::Point(x, y - 2));
                sizeToFitInWidth(authorNameLabel_.get(), right - x);
                // y moves on to the real bottom of each line that is shown and stays put for a
                // hidden one, so missing lines leave no gap. The blocks below must keep their
                // order for this to work.
                y = authorNameLabel_->frame().maxY();
            }
            authorNameLabel_->setHidden(!name);
        }

        const bool magazine = shouldShowAuthorMagazineLabel();
        if (magazine && !authorMagazineLabel_)
            authorMagazineLabel_ = makeLabel(this);
        if (authorMagazineLabel_) {
            if (magazine) {
                authorMagazineLabel_->setBackgroundColor(background);
                authorMagazineLabel_->setAttributedString(authorMagazineAttributedString());
                setFrameOrigin(authorMagazineLabel_.get(), platform::Point(x, y));
                sizeToFitInWidth(authorMagazineLabel_.get(), right - x);
                y = authorMagazineLabel_->frame().maxY();
            }
            authorMagazineLabel_->setHidden(!magazine);
        }

        // The second test covers a text that is forced on but does not exist.
        const bool words = shouldShowAuthorText() && authorTextAttributedString();
        if (words && !authorTextLabel_) {
            authorTextLabel_ = makeLabel(this);
            // Zero lifts the line limit; the frame's height, worked out below, is what cuts the
            // text.
            authorTextLabel_->setMaxNumberOfLines(0);
            authorTextLabel_->setShadowColor(shadow);
        }
        if (authorTextLabel_) {
            if (words) {
                authorTextLabel_->setBackgroundColor(background);
                authorTextLabel_->setAttributedString(authorTextAttributedString());
                // The author's text is the one line that gives way. From the height down to the
                // content's bottom it leaves out each line that comes after it: 100 - 40 = 60,
                // less a reason of 15 and a strip of 24, is 21. The result may go negative, so it
                // is raised to 0 where it is used.
                float room = cf.maxY() - y;
                if (shouldShowRetweetAuthorText())
                    room -= retweetAuthorFont()->lineHeight();
                if (shouldShowReasonText())
                    room -= reasonFont()->lineHeight();
                if (shouldShowLocation())
                    room -= locationFont()->lineHeight();
                if (shouldShowSocialActivity())
                    room -= socialActivityFont()->lineHeight();
                if (row)
                    room -= TSNanoMiniSocialButtons::kRowHeight;
                if (shouldShowFlippedByAuthor())
                    room -= flippedByBackgroundViewHeight();
                const platform::Size fit
                    = authorTextLabel_->sizeThatFits(platform::Size(right - x, std::max(0.f, room)));
                // The full width is kept even for short text, and the height is capped again in
                // case the label asks for more than the room it was given.
                authorTextLabel_->setFrame(
                    platform::Rect(x, y, right - x, std::min(fit.height, std::max(0.f, room))));
                y = authorTextLabel_->frame().maxY();
            }
            authorTextLabel_->setHidden(!words);
        }

        // Follows the avatar's block, whose frame it starts from, and uses the content's edge in
        // place of right, which is meant for text beside a button.
        layoutAlsoSharedByAuthorViews(cf.maxX());

        const bool reason = shouldShowReasonText();
        if (reason && !reasonLabel_)
            reasonLabel_ = makeLabel(this);
        if (reasonLabel_) {
            if (reason) {
                reasonLabel_->setBackgroundColor(background);
                reasonLabel_->setShadowColor(shadow);
                reasonLabel_->setAttributedString(reasonAttributedString());
                setFrameOrigin(reasonLabel_.get(), platform::Point(x, y));
                // From here down the lines run to the edge of the content, as the buttons at the
                // right stand next to the lines above.
                sizeToFitInWidth(reasonLabel_.get(), cf.maxX() - x);
                y = reasonLabel_->frame().maxY();
            }
            reasonLabel_->setHidden(!reason);
        }

        const bool retweet = shouldShowRetweetAuthorText();
        if (retweet && !retweetAuthorLabel_) {
            retweetAuthorLabel_ = makeLabel(this);
            retweetAuthorLabel_->setUserInteractionEnabled(false);
        }
        if (retweetAuthorLabel_) {
            if (retweet) {
                retweetAuthorLabel_->setBackgroundColor(background);
                retweetAuthorLabel_->setShadowColor(shadow);
                retweetAuthorLabel_->setAttributedString(retweetAttributedString());
                setFrameOrigin(retweetAuthorLabel_.get(), platform::Point(x, y));
                sizeToFitInWidth(retweetAuthorLabel_.get(), cf.maxX() - x);
                y = retweetAuthorLabel_->frame().maxY();
            }
            retweetAuthorLabel_->setHidden(!retweet);
        }

        const bool location = shouldShowLocation();
        // Pin and label are made together, so testing the label below answers for both.
        if (location && !locationLabel_) {
            locationImageView_ = std::make_shared<platform::ImageView>();
            addSubview(locationImageView_);
            locationLabel_ = makeLabel(this);
            locationLabel_->setUserInteractionEnabled(false);
            locationLabel_->setMaxNumberOfLines(locationLabelMaxNumberOfLines());
        }
        if (locationLabel_) {
            if (location) {
                const auto font = locationFont();
                locationImageView_->setImage(locationIconImage());
                locationImageView_->sizeToFit();
                setFrameOrigin(locationImageView_.get(), platform::Point(x, y + 4));
                locationLabel_->setBackgroundColor(background);
                locationLabel_->setShadowColor(shadow);
                locationLabel_->setAttributedString(
                    TSAttributedText::attributedStringWithText(locationText(), font, locationTextColor()));
                const platform::Rect icon = locationImageView_->frame();
                // Centres the text line on the pin. With the pin at 20 and 12 high and a line of
                // 15, the offset is (12 - 15) / 2 = -1.5, giving 18.5, which is floored to 18 so
                // that the text starts on a whole point.
                setFrameOrigin(locationLabel_.get(),
                    platform::Point(std::floor(icon.maxX() + 4),
                        std::floor(icon.origin.y
                            + nanoFooterRoundToPixels((icon.size.height - font->lineHeight()) / 2))));
                sizeToFitInWidth(locationLabel_.get(), cf.maxX() - locationLabel_->frame().origin.x);
                // Either the pin or a text of several lines may reach lower; the next line starts
                // 2 points below the one that does.
                y = std::max(icon.maxY(), locationLabel_->frame().maxY()) + 2;
            }
            locationLabel_->setHidden(!location);
            locationImageView_->setHidden(!location);
        }

        if (pick && !miniPickButton_)
            miniPickButton_ = makeFlipButton(false);
        if (miniPickButton_) {
            if (pick) {
                styleFlipButton(*miniPickButton_);
                const platform::Size size = miniPickButton_->frame().size;
                // One of three places: beside the row of buttons when there is one, else centred
                // on the name line, else 9 points above the content's top. A name line at 10 that
                // is 18 high and a button of 24 give 10 + (18 - 24) / 2 = 7.
                float top = cf.origin.y - 9;
                if (row)
                    top = y;
                else if (name && authorNameLabel_)
                    top = authorNameLabel_->frame().origin.y
                        + nanoFooterRoundToPixels((authorNameLabel_->frame().size.height - size.height) / 2);
                setFrameOrigin(miniPickButton_.get(), platform::Point(cf.maxX() - size.width, top));
                miniPickButton_->setHitInsets(platform::EdgeInsets(-12, -24, -12, -24));
            }
            miniPickButton_->setHidden(!pick);
        }

        if (row && !miniSocialButtonsView_) {
            // shouldShowMiniSocialButtonsView() has checked that a maker is installed. The footer
            // is passed as delegate, so taps on comment and shopping buttons come back to the
            // methods at the end.
            miniSocialButtonsView_ = TSNanoAttributionParts::makeMiniSocialButtons(
                *this, std::static_pointer_cast<TSNanoMiniSocialButtonsDelegate>(sharedFrom(this)));
        }
        if (miniSocialButtonsView_) {
            if (row) {
                miniSocialButtonsView_->setBackgroundColor(background);
                miniSocialButtonsView_->setItem(author);
                // The price belongs to the item, while the buttons act on its author item; the two
                // are often different objects.
                miniSocialButtonsView_->setShoppingButtonPriceString(
                    item_ ? item_->priceString() : QString());
                miniSocialButtonsView_->setButtonStyle(fullBleedBackgroundImageStyle_ ? 0 : 1);
                setFrameOrigin(miniSocialButtonsView_.get(), platform::Point(x, y));
                // The row stops short of the flip button on the same line: an edge at 300 and x at
                // 50 give 250, and a button starting at 270 takes off 30 plus the usual distance
                // between buttons.
                float width = cf.maxX() - x;
                if (pick && miniPickButton_)
                    width -= (cf.maxX() - miniPickButton_->frame().origin.x)
                        + TSNanoMiniSocialButtons::miniButtonToButtonWithLeftButtonTitle(QString());
                sizeToFitInWidth(miniSocialButtonsView_.get(), width);
                // Fitting may leave the row narrower than the room it has, so the width is set
                // back to the full room after the height has been found.
                setFrameWidth(miniSocialButtonsView_.get(), width);
            }
            miniSocialButtonsView_->setHidden(!row);
        }

        // Asks for actual text, unlike the measuring, which reserved the line in any case. Nothing
        // in the flow comes after this line, so y is not moved on; the strip is placed from the
        // bottom edge.
        const bool activity = shouldShowSocialActivity();
        if (activity && !socialActivityLabel_) {
            socialActivityLabel_ = makeLabel(this);
            socialActivityLabel_->setUserInteractionEnabled(false);
        }
        if (socialActivityLabel_) {
            if (activity) {
                socialActivityLabel_->setBackgroundColor(background);
                socialActivityLabel_->setShadowColor(shadow);
                socialActivityLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
                    socialActivityText(), socialActivityFont(), socialActivityTextColor()));
                setFrameOrigin(socialActivityLabel_.get(), platform::Point(x, y));
                sizeToFitInWidth(socialActivityLabel_.get(), cf.maxX() - x);
            }
            socialActivityLabel_->setHidden(!activity);
        }

        layoutFlippedByStrip(cf);
    });
    // Set in each pass that gets past the size test, so that spoken and visible contents change
    // together.
    setAccessibilityLabel(accessibilityLabelText());
}

// --- Taps and hints ---

std::shared_ptr<TSItem> TSNanoTimelineFooterView::authoredItemToDisplayForTapOnSubview(
    platform::View* view) const
{
    if (!view)
        return nullptr;
    // The views may not have been made yet, hence the pointer tests. A touch on something inside
    // the avatar counts as well as one on the avatar itself.
    if ((authorAvatarView_ && view->isDescendantOfView(authorAvatarView_.get()))
        || (authorNameLabel_ && view->isDescendantOfView(authorNameLabel_.get())))
        return authorItem();
    for (const auto& sharer : alsoSharedByAuthorViews_)
        if (view->isDescendantOfView(sharer.get()))
            return std::dynamic_pointer_cast<TSItem>(sharer->context());
    return nullptr;
}

void TSNanoTimelineFooterView::handleTap(platform::Point location)
{
    // The delegate may remove the footer during the call; this reference keeps it alive until the
    // method returns.
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    platform::View* hit = hitTest(location, nullptr);
    // Texts let touches through to what lies behind them, save on their links: a tap on the
    // name line is found by where it landed.
    if (hit == this && authorNameLabel_ && !authorNameLabel_->isHidden()
        && authorNameLabel_->frame().contains(location))
        hit = authorNameLabel_.get();
    // Tried from the most particular to the most general: an author's avatar or name, then the
    // flipped-by strip, then the rest of the footer. The first match ends the method, so one tap
    // makes one call to the delegate.
    if (auto author = authoredItemToDisplayForTapOnSubview(hit)) {
        delegate->footerViewDidTapAuthorView(*this, nearestAncestorViewOfClass<TSAvatarView>(hit), author);
        return;
    }
    // A hidden strip from an earlier item must not catch the tap, since there may be no flipper to
    // report.
    if (hit && flippedByBackgroundView_ && !flippedByBackgroundView_->isHidden()
        && hit->isDescendantOfView(flippedByBackgroundView_.get())) {
        delegate->footerViewDidTapToShowSocialCardForItem(*this, flippedByItem());
        return;
    }
    auto author = authorItem();
    // Elsewhere in the footer a tap opens the author's card, provided the author is a status
    // update or has a social identifier; otherwise nothing happens.
    if (author && (nanoFooterIsStatusUpdate(author) || !author->tessarySocialID().isEmpty()))
        delegate->footerViewDidTapToShowSocialCardForItem(*this, author);
}

void TSNanoTimelineFooterView::tryShowHint()
{
    // The views exist only once a layout has needed them, so a call before the first layout shows
    // no hint. The avatar's hint is further limited to the cover stories.
    if (miniPickButton_)
        TSHinting::tryShowHintWithTag(miniPickButton_.get(), QStringLiteral("curatorButton"));
    if (feed_ && feed_->isCoverStoriesFeed() && authorAvatarView_)
        TSHinting::tryShowHintWithTag(authorAvatarView_.get(), QStringLiteral("avatarButton"));
}

void TSNanoTimelineFooterView::miniPickButtonTapped(platform::Control* sender)
{
    // Sent on from the footer with the button still as sender, so that the receiver sees the
    // control that was tapped.
    ts_onResponderChain(this, kTSShowQuickPickUI, sender);
}

void TSNanoTimelineFooterView::shareButtonTapped(platform::Control* sender)
{
    // As in handleTap(), the footer is held for the length of the call; the same goes for the
    // delegate calls below. Without a delegate the tap is dropped.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->footerViewDidTapShareButton(*this, sender);
}

void TSNanoTimelineFooterView::readLaterButtonTapped(platform::Control* sender)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->footerViewDidTapReadLaterButton(*this, sender);
}

void TSNanoTimelineFooterView::miniSocialButtonsCommentButtonTapped(
    TSNanoMiniSocialButtons&, TSButton* button)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->footerViewDidTapToShowSocialCardForItem(*this, itemOfMiniSocialButton(button));
}

void TSNanoTimelineFooterView::miniSocialButtonsShoppingButtonTapped(
    TSNanoMiniSocialButtons&, TSButton* button)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->footerViewDidTapShoppingButton(*this, button);
}
