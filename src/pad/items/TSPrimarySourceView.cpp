/*
 * Shows who shared an item, through avatars, a title line, a subtitle line, a flipped-by line and
 * a small pick button. The first question about the author caches author and flipper, worked out
 * from item and feed; the yes or no methods build on that, and the styled texts are built on
 * demand and cached too. Layout creates subviews when first needed and afterwards hides or fades
 * them. Sizing asks the same questions as layout. A change of item or translucency must drop the
 * cached texts and the remembered layout size, or the old look stays. Taps end at the delegate or
 * travel up the responder chain.
 */
#include "pad/items/TSPrimarySourceView.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "user/TSService.h"

#include <algorithm>
#include <cmath>

namespace {

// The constructor ties these names to member functions through handle(). Gesture targets, control
// targets and delayed performs refer to the name alone, so a new action needs an entry there too.
constexpr platform::GestureAction kSourceHandleTap { "handleTap:" };
constexpr platform::ControlAction kMiniPickButtonTapped { "miniPickButtonTapped:" };
constexpr platform::Action<void()> kSetNeedsSnapshot { "setNeedsSnapshot" };

constexpr float kFlippedByGap = 8;
constexpr float kTitleGap = 2;
constexpr float kAvatarRowGap = 6;
constexpr float kAvatarSpacing = 8;
constexpr float kMiniButtonSpacing = 8;
constexpr float kMiniButtonTouchOutset = 15;

// A text made to be appended to: empty, wrapped between any two characters.
std::shared_ptr<TSAttributedText> emptyText()
{
    auto text = TSAttributedText::attributedStringWithText(QString());
    text->setLineBreakMode(platform::LineBreakMode::CharWrap);
    return text;
}

// Links the last occurrence of name in the text, unless it names the section being read.
void linkLastOccurrence(TSAttributedText& text, const QString& name,
    const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<TSFeed>& feed,
    const platform::Color& color)
{
    if (name.isEmpty() || !link)
        return;
    // Without a feed or a section there is nothing to compare with, and the link is made.
    const auto section = feed ? feed->section() : nullptr;
    if (section && section->identifier() == link->identifier())
        return;
    // The last match is taken because the name may also occur earlier, in the author's name. In
    // "Art Daily in Art" the name "Art" is found at 13, giving the range 13 with length 3, and the
    // author's first word stays unlinked.
    const qsizetype at = text.string().lastIndexOf(name);
    if (at < 0)
        return;
    const platform::Range range(int(at), int(name.size()));
    text.setValue(TSAttributedText::Value(link->showSectionURLString()), kTSURLAttributeName, range);
    text.setValue(TSAttributedText::Value(color), kTSTextColorAttributeName, range);
}

// The rules take a feed; a view not yet given one is in no section.
const TSFeed& feedOrEmpty(const std::shared_ptr<TSFeed>& feed)
{
    // One empty feed is made on first use and kept for the rest of the process, so the reference
    // returned for a null feed stays valid. For a real feed the reference lasts only as long as
    // somebody holds that feed.
    static const auto empty = std::make_shared<TSFeed>(QString());
    return feed ? *feed : *empty;
}

} // namespace

// The tap target needs a shared pointer to the view, which does not exist until the constructor
// has returned. That is why the target is added here and not beside the recognizer's creation; a
// view made without this step would ignore taps.
std::shared_ptr<TSPrimarySourceView> TSPrimarySourceView::create(const platform::Rect& frame)
{
    auto view = std::make_shared<TSPrimarySourceView>(Key(), frame);
    view->tapRecognizer_->addTarget(
        sharedFrom(static_cast<platform::Responder*>(view.get())), kSourceHandleTap);
    return view;
}

TSPrimarySourceView::TSPrimarySourceView(Key, const platform::Rect& frame)
    : TSView(frame)
{
    // Avatars and the pick button accept touches beyond their own frames, and near an edge that
    // area lies outside this view.
    setAllowSubviewHitOutsetsOutsideBounds(true);
    handle(kSourceHandleTap, [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer); });
    handle(kMiniPickButtonTapped, [this](platform::Control* sender) { miniPickButtonTapped(sender); });
    handle(kSetNeedsSnapshot, [this] { setNeedsSnapshot(this); });
    handle(kAttributedLabelTappedURL,
        [this](TSLabel* label, platform::URL url, platform::Rect rect, QString text) {
            attributedLabelTappedURL(label, url, rect, text);
        });
    tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    addGestureRecognizer(tapRecognizer_);
    timeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSignificantTimeChangeNotification, {}, [this](const platform::Notification&) { timeDidChange(); });
}

TSPrimarySourceView::~TSPrimarySourceView() = default;

// --- Content -----------------------------------------------------------------------------------

void TSPrimarySourceView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // Compares identity, not content: the same object set again changes nothing here, and its
    // later changes arrive through the social notifications instead.
    if (item == item_)
        return;
    socialTokens_.clear();
    item_ = item;
    // The attribution belongs to the item: a view reused for another item names that item's
    // author, flipper and sharers, and follows their social changes rather than the old ones'.
    attributionComputed_ = false;
    authorItem_.reset();
    flippedByItem_.reset();
    alsoSharedComputed_ = false;
    alsoSharedByItems_.clear();
    // Must follow the resets above, because it calls authorItem(), which computes and caches the
    // attribution for the new item right away. With a null item it registers nothing and the
    // caches stay empty.
    observeSocialNotifications();
    forceRelayoutAndUpdateAttributedStrings();
}

void TSPrimarySourceView::observeSocialNotifications()
{
    if (!item_)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Author and flipper can be the same object. Remembering what was already observed gives that
    // object three registrations and not six, so one change is not handled twice.
    std::vector<std::shared_ptr<TSItem>> observed;
    for (const auto& observedItem : { authorItem(), flippedByItem() }) {
        if (!observedItem || std::find(observed.begin(), observed.end(), observedItem) != observed.end())
            continue;
        observed.push_back(observedItem);
        for (const QString& name : { kTSSocialActivityCountDidChangeNotification,
                 kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification }) {
            socialTokens_.push_back(center.addObserver(name, observedItem,
                [this](const platform::Notification& notification) { socialNotification(notification); }));
        }
    }
}

void TSPrimarySourceView::socialNotification(const platform::Notification& notification)
{
    // Looks at the cached pointers directly, so checking a sender never sets off a new
    // attribution.
    const auto* sender = notification.sender().get();
    if (!sender || (sender != authorItem_.get() && sender != flippedByItem_.get()))
        return;
    resetSocialData();
    // Page snapshots that hold this view are drawn again once the new texts are laid out.
    platform::performAfterDelay(weakFrom(static_cast<platform::Responder*>(this)), kSetNeedsSnapshot, 0);
}

void TSPrimarySourceView::timeDidChange()
{
    setNeedsLayout();
}

void TSPrimarySourceView::setLightweight(bool lightweight)
{
    lightweight_ = lightweight;
    // layoutSubviews returns early when the size equals the remembered one. Without clearing it, a
    // change of appearance at an unchanged size would not be laid out.
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

void TSPrimarySourceView::setTranslucent(bool translucent)
{
    if (translucent == translucent_)
        return;
    translucent_ = translucent;
    // The cached texts carry their colours within them, so a relayout alone would keep the old
    // ones.
    forceRelayoutAndUpdateAttributedStrings();
}

void TSPrimarySourceView::setShowTitleInline(bool inlineTitle)
{
    if (inlineTitle == showTitleInline_)
        return;
    showTitleInline_ = inlineTitle;
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// Drops the built texts but keeps the author, flipper and other sharers; setItem resets those
// itself when the item changes.
void TSPrimarySourceView::forceRelayoutAndUpdateAttributedStrings()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
    attributedTitle_.reset();
    attributedSubtitle_.reset();
    attributedFlippedByString_.reset();
}

// --- The attribution ---------------------------------------------------------------------------

const std::shared_ptr<TSItem>& TSPrimarySourceView::authorItem()
{
    // Fills author and flipper together. The flipper comes first, because the rule for the author
    // is told whether there is one. If that rule yields nothing, a picture in an album is credited
    // to the album and anything else to the item itself, so the author is not null while an item
    // is set. Without an item the flag stays down and a later call tries again.
    if (!attributionComputed_ && item_) {
        attributionComputed_ = true;
        const TSFeed& feed = feedOrEmpty(feed_);
        flippedByItem_ = TSAttributionController::displayedFlippedByItemForItem(item_, feed);
        authorItem_
            = TSAttributionController::displayedAuthorItemForItem(item_, feed, flippedByItem_ != nullptr);
        if (!authorItem_) {
            const auto picture = std::dynamic_pointer_cast<TSPicture>(item_);
            const auto album = picture ? picture->album() : nullptr;
            authorItem_ = album ? std::static_pointer_cast<TSItem>(album) : item_;
        }
    }
    return authorItem_;
}

const std::shared_ptr<TSItem>& TSPrimarySourceView::flippedByItem()
{
    // Called for its side effect: it fills flippedByItem_, which may still be null afterwards.
    authorItem();
    return flippedByItem_;
}

const std::vector<std::shared_ptr<TSItem>>& TSPrimarySourceView::alsoSharedByItems()
{
    // Computed once per item and kept, since the layout questions ask for this list many times
    // over.
    if (!alsoSharedComputed_ && item_) {
        alsoSharedComputed_ = true;
        alsoSharedByItems_ = item_->uniqueAuthorSecondarySourceItemsExcludingAuthorItem(authorItem());
    }
    return alsoSharedByItems_;
}

QString TSPrimarySourceView::authorName()
{
    if (!authorItem())
        return QString();
    return TSAttributionController::sharedByAuthorStringForItem(authorItem(), flippedByItem());
}

std::shared_ptr<TSRemoteImage> TSPrimarySourceView::authorImage()
{
    const auto& author = authorItem();
    if (!author)
        return nullptr;
    // A status update brings its author's own picture. Other items use the image of the author's
    // section, and have none if there is no such section or its image is not a remote one.
    if (std::dynamic_pointer_cast<TSStatusUpdate>(author))
        return author->authorImage();
    const auto link = author->authorSectionLink();
    return link ? std::dynamic_pointer_cast<TSRemoteImage>(link->sectionImage()) : nullptr;
}

QString TSPrimarySourceView::dateText() const
{
    if (!item_)
        return QString();
    return TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(item_->postedDate());
}

QString TSPrimarySourceView::visibilityText()
{
    return authorItem() ? authorItem()->visibilityDisplayName() : QString();
}

// The first source with something to say wins: the count of sharers, then the item's reason, then
// the commentary. The count adds one for the author, so two other sharers read as three. As
// shouldShowProvenance is off while the avatar row shows, the count reaches the subtitle only when
// the title is inline.
QString TSPrimarySourceView::provenanceText()
{
    if (!item_)
        return QString();
    if (!alsoSharedByItems().empty())
        return platform::format(TSLocalizedStringForKey(QStringLiteral("SHARED_BY_N_OF_YOUR_FRIENDS")),
            int(alsoSharedByItems().size() + 1));
    if (!item_->reason().isEmpty())
        return item_->reason();
    return TSAttributionController::commentaryForItem(authorItem() ? authorItem() : item_);
}

QString TSPrimarySourceView::itemTitleText()
{
    if (!item_)
        return QString();
    // Null and empty differ here. A null title is replaced by the item's content text, while a
    // title that is present but empty is not. Either way, if the text is still empty, the author's
    // content text is used when it has some.
    QString text = item_->title();
    if (text.isNull())
        text = item_->contentText();
    if (text.isEmpty() && authorItem() && !authorItem()->contentText().isEmpty())
        text = authorItem()->contentText();
    return text;
}

// Joins date, visibility and provenance in that order. The first part goes in bare and later ones
// bring the separator with them, so a single part has none; each check already rules out an empty
// part, which would leave a stray separator.
QString TSPrimarySourceView::subtitleText()
{
    QString text;
    const auto append = [&text](const QString& part) {
        if (text.isEmpty())
            text = part;
        else
            text = platform::format(QStringLiteral("%@%@%@"), text,
                TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR")), part);
    };
    if (shouldShowDate())
        append(dateText());
    if (shouldShowVisibility())
        append(visibilityText());
    if (shouldShowProvenance())
        append(provenanceText());
    return text;
}

// Without a delegate the answer is no, which hides the author, the date and the pick button.
bool TSPrimarySourceView::delegateSays(bool (TSPrimarySourceViewDelegate::*question)(TSPrimarySourceView&))
{
    const auto owner = delegate();
    return owner && ((*owner).*question)(*this);
}

// Chooses between two looks. With other sharers and no inline title, a row of avatars replaces the
// flipped-by line, the title and the whole subtitle, because their checks all test this one for
// false. With an inline title the texts stay and the row is left out.
bool TSPrimarySourceView::shouldShowAlsoPostedByViews()
{
    return !alsoSharedByItems().empty() && !showTitleInline_;
}

bool TSPrimarySourceView::shouldShowFlippedByViews()
{
    return flippedByItem() && !shouldShowAlsoPostedByViews();
}

bool TSPrimarySourceView::shouldShowAuthorName()
{
    return !authorName().isEmpty() && !shouldShowAlsoPostedByViews()
        && delegateSays(&TSPrimarySourceViewDelegate::shouldShowAuthorForPrimarySourceView);
}

// A status update's author keeps the avatar whatever the service. For other items a subscription
// service suppresses it, and a service the catalogue does not know counts as an ordinary one. The
// author is known to exist past the first check, since authorImage() returns null without one.
bool TSPrimarySourceView::shouldShowAuthorImage()
{
    if (!authorImage() || !delegateSays(&TSPrimarySourceViewDelegate::shouldShowAuthorForPrimarySourceView))
        return false;
    if (std::dynamic_pointer_cast<TSStatusUpdate>(authorItem()))
        return true;
    const auto service = serviceNamed(authorItem()->serviceName());
    return !(service && service->isSubscriptionService());
}

bool TSPrimarySourceView::shouldShowInMagazineText()
{
    if (!authorItem())
        return false;
    return TSAttributionController::shouldShowMagazineNameForItem(authorItem(), feedOrEmpty(feed_));
}

bool TSPrimarySourceView::shouldShowItemTitle()
{
    return showTitleInline_ && !itemTitleText().isEmpty();
}

// An inline title claims the label even when the delegate does not want the author's name.
bool TSPrimarySourceView::shouldShowTitleLabel()
{
    return (shouldShowAuthorName() || showTitleInline_) && !shouldShowAlsoPostedByViews();
}

bool TSPrimarySourceView::shouldShowDate()
{
    return item_ && !dateText().isEmpty() && !item_->hideTimelineDate() && !shouldShowAlsoPostedByViews()
        && delegateSays(&TSPrimarySourceViewDelegate::shouldShowDateForPrimarySourceView);
}

bool TSPrimarySourceView::shouldShowVisibility()
{
    return !visibilityText().isEmpty() && !shouldShowAlsoPostedByViews();
}

bool TSPrimarySourceView::shouldShowProvenance()
{
    return !provenanceText().isEmpty() && !shouldShowAlsoPostedByViews();
}

// Follows from the text itself. While the avatar row shows, its three parts are all off, so the
// label goes as well.
bool TSPrimarySourceView::shouldShowSubtitleLabel()
{
    return !subtitleText().isEmpty();
}

bool TSPrimarySourceView::shouldShowServiceImageForItem(const std::shared_ptr<TSItem>& item)
{
    if (!std::dynamic_pointer_cast<TSStatusUpdate>(item))
        return false;
    // A service icon with neither name nor avatar beside it would have nothing to qualify, so one
    // of them has to be showing.
    if (!shouldShowAuthorName() && !shouldShowAuthorImage())
        return false;
    return serviceImageForServiceNamed(item->serviceName()) != nullptr;
}

// Places the icon on the avatar while the row of avatars shows. attributedSubtitle tests for the
// opposite, so the icon is not drawn in both places.
bool TSPrimarySourceView::shouldShowServiceIconAtopAvatarForItem(const std::shared_ptr<TSItem>& item)
{
    return shouldShowServiceImageForItem(item) && shouldShowAlsoPostedByViews();
}

bool TSPrimarySourceView::shouldShowMiniPickButton()
{
    return TSPreferences::sharedInstance()->shouldShowFlipButton() && authorItem() && authorItem()->canFlip()
        && delegateSays(&TSPrimarySourceViewDelegate::shouldShowPickButtonForPrimarySourceView);
}

std::shared_ptr<TSService> TSPrimarySourceView::serviceNamed(const QString& name) const
{
    const auto catalogue = TSServiceCatalogue::shared();
    if (!catalogue || name.isEmpty())
        return nullptr;
    // A catalogue entry of another type gives null, the same as an unknown name, and callers test
    // for that.
    return std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(name));
}

std::shared_ptr<TSRemoteImage> TSPrimarySourceView::serviceImageForServiceNamed(
    const QString& serviceName) const
{
    const auto service = serviceNamed(serviceName);
    return service ? service->serviceIconForSize(16, !translucent_) : nullptr;
}

// --- Fonts and colours -------------------------------------------------------------------------

float TSPrimarySourceView::metadataFontSize()
{
    return textFontSize() - 2;
}

std::shared_ptr<const platform::Font> TSPrimarySourceView::titleFont() const
{
    return defaultFontOfSize(metadataFontSize(), 2);
}

std::shared_ptr<const platform::Font> TSPrimarySourceView::dateFont() const
{
    return defaultFontOfSize(metadataFontSize(), 1);
}

std::shared_ptr<const platform::Font> TSPrimarySourceView::inMagazineFont() const
{
    return defaultFontOfSize(textFontSize() - 2, 1);
}

std::shared_ptr<const platform::Font> TSPrimarySourceView::flippedByFont() const
{
    return defaultFontOfSize(14, 1);
}

platform::Color TSPrimarySourceView::titleTextColor() const
{
    return translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor();
}

platform::Color TSPrimarySourceView::secondaryColor() const
{
    return translucent_ ? TSColorPalette::fullBleedSecondaryTextColor()
                        : TSColorPalette::secondaryTextColor();
}

platform::Color TSPrimarySourceView::linkColor() const
{
    return translucent_ ? TSColorPalette::tessaryLinkBrightColor() : TSColorPalette::tessaryLinkColor();
}

// Layout hands this to the labels on each full pass, the empty value included, so the shadow does
// not depend on what an earlier look had set.
std::optional<platform::Color> TSPrimarySourceView::textShadowColor() const
{
    if (translucent_)
        return TSColorPalette::translucentTextShadowColor();
    return std::nullopt;
}

float TSPrimarySourceView::subtitleVerticalAlignmentOffset()
{
    // The subtitle moves up a point to sit closer under a title and down a point when it stands
    // alone. sizeThatFits adds the same offset, so both must use this method.
    return shouldShowTitleLabel() ? -1 : 1;
}

// Built on first use and kept until the texts are reset. The result may be empty but is not null,
// which sizeThatFits relies on when it reads the line height.
const std::shared_ptr<TSAttributedText>& TSPrimarySourceView::attributedTitle()
{
    if (attributedTitle_)
        return attributedTitle_;
    auto text = emptyText();
    if (shouldShowAuthorName()) {
        text->appendString(authorName(), titleFont(), titleTextColor());
        if (shouldShowInMagazineText()) {
            text->appendString(QStringLiteral(" "), nullptr, std::nullopt);
            // A missing magazine leaves the name empty and the link null, and linkLastOccurrence
            // then does nothing.
            const auto magazine = authorItem()->magazineSectionLink();
            const QString name = magazine ? magazine->displayName() : QString();
            text->appendString(
                platform::format(TSLocalizedStringForKey(QStringLiteral("IN_MAGAZINE_FORMAT")), name),
                inMagazineFont(), secondaryColor());
            linkLastOccurrence(*text, name, magazine, feed_, linkColor());
        }
    }
    if (shouldShowItemTitle()) {
        // The separator belongs between two parts; when the author's name is not shown the title
        // starts the line without it.
        if (!text->string().isEmpty())
            text->appendString(
                TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR")), dateFont(), secondaryColor());
        text->appendString(itemTitleText(), dateFont(), secondaryColor());
    }
    attributedTitle_ = text;
    return attributedTitle_;
}

const std::shared_ptr<TSAttributedText>& TSPrimarySourceView::attributedSubtitle()
{
    if (attributedSubtitle_)
        return attributedSubtitle_;
    auto text = emptyText();
    const auto& author = authorItem();
    if (shouldShowServiceImageForItem(author) && !shouldShowServiceIconAtopAvatarForItem(author)) {
        // The icon is a little smaller than the text beside it: with a text size of 16 the
        // metadata size is 14 and the icon is 12 by 12.
        const float side = metadataFontSize() - 2;
        text->appendImage(
            std::shared_ptr<const TSRemoteImage>(serviceImageForServiceNamed(author->serviceName())),
            platform::Size(side, side), 4, 1);
    }
    if (shouldShowSubtitleLabel()) {
        text->appendString(subtitleText(), subtitleFont(), secondaryColor());
        const QString reason = item_ ? item_->reason() : QString();
        // The reason may have lost its place to the count of sharers. Links are set only when its
        // words really are in the text, or a section name could match some unrelated part.
        if (!reason.isEmpty() && text->string().contains(reason)) {
            for (const auto& link : item_->reasonSectionLinks())
                linkLastOccurrence(*text, link->displayName(), link, feed_, linkColor());
        }
    }
    attributedSubtitle_ = text;
    return attributedSubtitle_;
}

const std::shared_ptr<TSAttributedText>& TSPrimarySourceView::attributedFlippedByString()
{
    // Without a flipper this stays null and is tried again on the next call, so callers ask about
    // the flipper first or test the pointer.
    if (!attributedFlippedByString_ && flippedByItem()) {
        attributedFlippedByString_
            = TSAttributionController::flippedByAttributedStringForFlippedByItem(flippedByItem(),
                authorItem(), feedOrEmpty(feed_), flippedByFont(), secondaryColor(), translucent_);
    }
    return attributedFlippedByString_;
}

// --- Layout ------------------------------------------------------------------------------------

std::shared_ptr<TSAvatarView> TSPrimarySourceView::makeAvatar(
    const std::shared_ptr<TSItem>& item, float horizontalOutset)
{
    auto avatar = std::make_shared<TSAvatarView>();
    avatar->setContext(item);
    // Grows the touch area by 10 points above and below. Avatars in a row are given a smaller
    // sideways outset so that neighbours overlap less.
    avatar->setHitOutsets(platform::EdgeInsets(10, horizontalOutset, 10, horizontalOutset));
    addSubview(avatar);
    return avatar;
}

void TSPrimarySourceView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Size size = frame().size;
    // Texts and frames are redone only for a new size. Code that changes what shows has to clear
    // the remembered size first, as forceRelayoutAndUpdateAttributedStrings does.
    if (size.width == lastLayoutSize_.width && size.height == lastLayoutSize_.height)
        return;
    lastLayoutSize_ = size;

    const platform::Rect b = bounds();
    setOpaque(!translucent_);
    // An opaque view must paint its whole area, so it borrows the superview's colour, or the page
    // colour while it has no superview. The labels below then copy the result.
    const platform::Color background = translucent_
        ? platform::Color::clear()
        : (superview() ? superview()->backgroundColor() : TSColorPalette::pageColor());
    setBackgroundColor(background);

    // Subviews should jump to their places even when this runs inside somebody else's animation.
    // The setting is shared by all views and is put back at the end only if it was on. A return
    // added between the two points would leave animations off everywhere.
    const bool animationsWereEnabled = platform::View::areAnimationsEnabled();
    if (animationsWereEnabled)
        platform::View::setAnimationsEnabled(false);

    // y is the top of the next block and moves down as blocks are placed; the two x values are the
    // left edges of title and subtitle, pushed right by an avatar.
    float y = b.minY();
    float textX = b.minX();
    float subtitleX = b.minX();

    // The button is placed before the texts because its left edge limits them. In a view 300 wide,
    // a button 30 wide starts at 270, and the labels must end by 262.
    const bool showsMiniButton = shouldShowMiniPickButton();
    if (showsMiniButton) {
        if (!miniPickButton_) {
            miniPickButton_ = std::make_shared<TSButton>();
            miniPickButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
                kMiniPickButtonTapped, platform::ControlEventTouchUpInside);
            addSubview(miniPickButton_);
        }
        // Negative insets enlarge the touch area, here by 15 points on each side of a small icon.
        miniPickButton_->setHitInsets(platform::EdgeInsets(-kMiniButtonTouchOutset, -kMiniButtonTouchOutset,
            -kMiniButtonTouchOutset, -kMiniButtonTouchOutset));
        // Set on each full pass, since the button outlives the item it was first made for.
        miniPickButton_->setContext(authorItem());
        // The white tint with its shadow over a picture, the text's own colour on the page.
        miniPickButton_->setImageMaskName(
            QStringLiteral("icon-flip-mask.png"), translucent_ ? 1 : 0, false, backgroundColor());
        miniPickButton_->sizeToFit();
        setBottomEdge(miniPickButton_.get(), b.maxY());
        setRightEdge(miniPickButton_.get(), b.maxX());
    }
    if (miniPickButton_)
        miniPickButton_->setHidden(!showsMiniButton);
    const float rightLimit
        = showsMiniButton ? miniPickButton_->frame().minX() - kMiniButtonSpacing : b.maxX();

    if (shouldShowFlippedByViews()) {
        if (!flippedByAuthorLabel_) {
            flippedByAuthorLabel_ = std::make_shared<TSLabel>();
            flippedByAuthorLabel_->setMaxNumberOfLines(1);
            addSubview(flippedByAuthorLabel_);
        }
        flippedByAuthorLabel_->setHidden(false);
        flippedByAuthorLabel_->setBackgroundColor(backgroundColor());
        flippedByAuthorLabel_->setAttributedString(attributedFlippedByString());
        flippedByAuthorLabel_->setShadowColor(textShadowColor());
        // The frame fixes the origin only and the fitting call supplies the size. This line may
        // use the full width, not the limit set by the button, because it stands at the top while
        // the button sits at the bottom.
        flippedByAuthorLabel_->setFrame(platform::Rect(b.minX(), y, 0, 0));
        sizeToFitInWidth(flippedByAuthorLabel_.get(), b.maxX() - b.minX());
        y = flippedByAuthorLabel_->frame().maxY() + kFlippedByGap;
    } else if (flippedByAuthorLabel_) {
        flippedByAuthorLabel_->setHidden(true);
    }

    const bool showsAlsoPosted = shouldShowAlsoPostedByViews();
    const bool showsAvatar = shouldShowAuthorImage();
    if (showsAvatar) {
        if (!authorAvatarView_)
            authorAvatarView_ = makeAvatar(authorItem(), showsAlsoPosted ? 5 : 10);
        authorAvatarView_->setImage(authorImage());
        authorAvatarView_->setFrame(platform::Rect(b.minX(), y, kAuthorImageHeight, kAuthorImageHeight));
        authorAvatarView_->setService(shouldShowServiceIconAtopAvatarForItem(authorItem())
                ? serviceNamed(authorItem()->serviceName())
                : nullptr);
        // Both text lines start to the right of the avatar. Without one they keep the view's left
        // edge.
        textX = subtitleX = authorAvatarView_->frame().maxX() + kAvatarSpacing;
    }
    if (authorAvatarView_)
        authorAvatarView_->setHidden(!showsAvatar);

    if (showsAlsoPosted) {
        // A hidden author avatar still lends its place to the row.
        float x = authorAvatarView_ ? authorAvatarView_->frame().maxX() + kAvatarSpacing : kAvatarSpacing;
        const float rowTop = authorAvatarView_ ? authorAvatarView_->frame().minY() : 0;
        const auto& others = alsoSharedByItems();
        // Caps the row, however many people shared the item.
        const std::size_t count = std::min<std::size_t>(others.size(), kMaxAlsoSharedAvatars);
        for (std::size_t i = 0; i < count; ++i) {
            if (i >= alsoSharedByAuthorViews_.size()) {
                auto avatar = makeAvatar(others[i], 5);
                avatar->setImage(others[i]->authorImage());
                avatar->setService(shouldShowServiceIconAtopAvatarForItem(others[i])
                        ? serviceNamed(others[i]->serviceName())
                        : nullptr);
                alsoSharedByAuthorViews_.push_back(avatar);
            }
            const auto& avatar = alsoSharedByAuthorViews_[i];
            avatar->setHidden(false);
            avatar->setFrame(platform::Rect(x, rowTop, kAuthorImageHeight, kAuthorImageHeight));
            x = avatar->frame().maxX() + kAvatarSpacing;
            // x is already the left edge of the next avatar, so the row ends when a further whole
            // one would cross the right edge. With a side of 40 and a width of 200, others sit at
            // 48, 96 and 144; the next would run from 192 to 232, so it stops there. Avatars left
            // from a wider layout are hidden.
            if (b.maxX() < x + kAuthorImageHeight) {
                for (std::size_t j = i + 1; j < alsoSharedByAuthorViews_.size(); ++j)
                    alsoSharedByAuthorViews_[j]->setHidden(true);
                break;
            }
        }
        if (authorAvatarView_) {
            subtitleX = authorAvatarView_->frame().minX();
            y = authorAvatarView_->frame().maxY() + kAvatarRowGap;
        }
    }

    if (shouldShowTitleLabel()) {
        if (!titleLabel_) {
            titleLabel_ = std::make_shared<TSLabel>();
            titleLabel_->setMaxNumberOfLines(1);
            titleLabel_->setAutoresizingMask(
                platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
            addSubview(titleLabel_);
        }
        titleLabel_->setAttributedString(attributedTitle());
        titleLabel_->setBackgroundColor(translucent_ ? platform::Color::clear() : backgroundColor());
        titleLabel_->setOpaque(!translucent_);
        titleLabel_->setShadowColor(textShadowColor());
        titleLabel_->setFrame(platform::Rect(textX, y + titleTopAlignmentOffset(), 0, 0));
        // The width left over runs from the title's own left edge to the limit, so an avatar and
        // the button both shorten the line.
        sizeToFitInWidth(titleLabel_.get(), rightLimit - textX);
        y = titleLabel_->frame().maxY() + kTitleGap;
        titleLabel_->setAlpha(1);
    } else if (titleLabel_) {
        // An unneeded label is faded to alpha 0 and stays in place for the next layout that wants
        // it.
        titleLabel_->setAlpha(0);
    }

    if (shouldShowSubtitleLabel()) {
        if (!subtitleLabel_) {
            subtitleLabel_ = std::make_shared<TSLabel>();
            subtitleLabel_->setAutoresizingMask(
                platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
            subtitleLabel_->setMaxNumberOfLines(1);
            subtitleLabel_->setUseConstantLineHeight(false);
            subtitleLabel_->setShadowOffset(platform::Size(0, 1));
            addSubview(subtitleLabel_);
        }
        subtitleLabel_->setAttributedString(attributedSubtitle());
        subtitleLabel_->setShadowColor(textShadowColor());
        subtitleLabel_->setBackgroundColor(translucent_ ? platform::Color::clear() : backgroundColor());
        subtitleLabel_->setOpaque(!translucent_);
        // y is the view's top or, after a title, a point below the title's lower edge once both
        // the gap of 2 and the offset of -1 are added.
        subtitleLabel_->setFrame(platform::Rect(subtitleX, y + subtitleVerticalAlignmentOffset(), 0, 0));
        sizeToFitInWidth(subtitleLabel_.get(), rightLimit - subtitleX);
        subtitleLabel_->setAlpha(1);
    } else if (subtitleLabel_) {
        subtitleLabel_->setAlpha(0);
    }

    // Raised in this order, so the pick button ends up on top and keeps its touches where areas
    // overlap. Views not made yet are skipped.
    for (platform::View* view : std::initializer_list<platform::View*> { flippedByAuthorLabel_.get(),
             authorAvatarView_.get(), titleLabel_.get(), subtitleLabel_.get(), miniPickButton_.get() }) {
        if (view)
            bringSubviewToFront(view);
    }

    if (animationsWereEnabled)
        platform::View::setAnimationsEnabled(true);
}

platform::Size TSPrimarySourceView::sizeThatFits(platform::Size size) const
{
    // The questions cache the attribution on first read; asking them does not change what shows.
    auto& self = const_cast<TSPrimarySourceView&>(*this);
    float height = 0;
    if (self.shouldShowTitleLabel())
        height = self.attributedTitle()->calculatedLineHeight() + titleTopAlignmentOffset();
    // Beneath a title the subtitle adds its line height plus 1, from an offset of -1 and the extra
    // 2; alone it adds 3.
    if (self.shouldShowSubtitleLabel())
        height
            += self.attributedSubtitle()->calculatedLineHeight() + self.subtitleVerticalAlignmentOffset() + 2;
    // The order of these steps matters. The avatar stands beside the texts, so it sets a minimum;
    // the flipped-by line stands above both, so it is added after that. With a side of 40, texts
    // of 35 and a line of 17, the height is 44, then 44 + 17 + 8 = 69. The button shares the
    // bottom of that space and again only sets a minimum.
    if (self.shouldShowAuthorImage())
        height = std::max(height, kAuthorImageHeight + 4);
    if (self.shouldShowFlippedByViews() && self.attributedFlippedByString())
        height += self.attributedFlippedByString()->calculatedLineHeight() + kFlippedByGap;
    if (self.shouldShowMiniPickButton())
        height = std::max(height, kAuthorImageHeight);
    return platform::Size(size.width, height);
}

// --- Taps --------------------------------------------------------------------------------------

void TSPrimarySourceView::handleTap(platform::GestureRecognizer& recognizer)
{
    const auto owner = delegate();
    if (!owner)
        return;
    const platform::Point location = recognizer.locationInView(this);
    platform::View* hit = hitTest(location, nullptr);
    // Reads back the item that makeAvatar stored as context. The static cast is valid only for a
    // TSView, which the avatars passed in are; a context that is not an item comes out as null.
    const auto itemOf = [](const platform::View& view) {
        return std::dynamic_pointer_cast<TSItem>(static_cast<const TSView&>(view).context());
    };
    // The hit may be a view nested in the avatar, so descendants count as well.
    if (hit && authorAvatarView_
        && (hit == authorAvatarView_.get() || hit->isDescendantOfView(authorAvatarView_.get()))) {
        owner->socialAttributionViewTapped(*this, authorAvatarView_.get(), itemOf(*authorAvatarView_));
        return;
    }
    if (shouldShowAlsoPostedByViews() && hit) {
        for (const auto& avatar : alsoSharedByAuthorViews_) {
            if (hit == avatar.get() || hit->isDescendantOfView(avatar.get())) {
                owner->socialAttributionViewTapped(*this, avatar.get(), itemOf(*avatar));
                return;
            }
        }
    }
    // A tap elsewhere still stands for the author. The view reported with it is the avatar if one
    // was made, then the title label, then this view, so the delegate gets a non-null view.
    platform::View* reported = authorAvatarView_ ? static_cast<platform::View*>(authorAvatarView_.get())
        : titleLabel_                            ? static_cast<platform::View*>(titleLabel_.get())
                                                 : static_cast<platform::View*>(this);
    owner->socialAttributionViewTapped(*this, reported, authorItem());
}

void TSPrimarySourceView::attributedLabelTappedURL(
    TSLabel* label, const platform::URL& url, platform::Rect rect, const QString& text)
{
    if (url.scheme() == TSAttributionController::kOwnServiceName
        && url.host() == QStringLiteral("showCommentary")) {
        // The path arrives decoded, without the leading "/".
        QString identifier = url.path();
        if (identifier.startsWith(QLatin1Char('/')))
            identifier = identifier.mid(1);
        // The identifier may name the author or the flipper, and the author wins if both match. An
        // identifier that fits neither falls through to the responder chain, while a match ends
        // here even without a delegate.
        std::shared_ptr<TSItem> found;
        if (authorItem() && identifier == authorItem()->remoteID())
            found = authorItem();
        else if (flippedByItem() && identifier == flippedByItem()->remoteID())
            found = flippedByItem();
        if (found) {
            if (const auto owner = delegate())
                owner->socialAttributionViewTapped(*this, label, found);
            return;
        }
    }
    // Starts at the next responder, because this view handles the same action itself; starting
    // here would bring the call straight back and repeat without end.
    ts_onResponderChain(nextResponder(), kAttributedLabelTappedURL, label, url, rect, text);
}

void TSPrimarySourceView::miniPickButtonTapped(platform::Control* sender)
{
    // This view registers no handler for the quick pick action in its constructor, so the search
    // can start at the view itself.
    ts_onResponderChain(this, kTSShowQuickPickUI, sender);
}

void TSPrimarySourceView::tryShowHint()
{
    // The button exists only after a layout that wanted it; until then there is nothing to attach
    // the hint to.
    if (miniPickButton_)
        TSHinting::tryShowHintWithTag(miniPickButton_.get(), QStringLiteral("curatorButton"));
}

QString TSPrimarySourceView::accessibilityLabel() const
{
    auto& self = const_cast<TSPrimarySourceView&>(*this);
    // The title is read from the label as last laid out, while the subtitle is built afresh from
    // the item. With no title the subtitle is spoken alone, and it is joined to a title only once
    // a subtitle label has been made.
    const QString title = titleLabel_ ? titleLabel_->text() : QString();
    if (title.isEmpty())
        return self.subtitleText();
    QString label = title;
    if (subtitleLabel_)
        ts_appendSpokenPart(label, QStringLiteral(" "), self.subtitleText());
    return label;
}
