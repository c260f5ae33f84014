/*
 * Lays out an item's title, shared-by line, subtitle, flipped-by line and avatar, and measures the
 * same stack in sizeThatFits. The people shown are derived from item and feed on first use and
 * cached, as are the attributed strings; startAfresh drops these caches when either input changes
 * and moves the observers to the new people. Notifications drop the strings they affect and ask
 * for layout. layoutSubviews and sizeThatFits must agree on order, paddings and line limits, or
 * the fitted height no longer matches the labels. Taps go to the delegate, and links not handled
 * here go up the responder chain.
 */
#include "pad/items/TSItemSummaryView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "pad/items/TSCircledNumberView.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/TSAvatarView.h"
#include "user/TSService.h"

#include <cfloat>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

constexpr platform::GestureAction kSummaryHandleTap { "handleTap:" };
const QString kSummaryOwnScheme = QStringLiteral("tessary");

TSTextAlignment textAlignmentFor(std::int32_t alignment)
{
    switch (alignment) {
    case TSItemSummaryView::kAlignCenter:
        return TSTextAlignment::Center;
    case TSItemSummaryView::kAlignRight:
        return TSTextAlignment::Right;
    // A value outside the known set also ends up left-aligned.
    default:
        return TSTextAlignment::Left;
    }
}

// Makes the label on first need and adds it; a label not shown is removed and released.
void ensureLabel(std::shared_ptr<TSLabel>& label, platform::View& parent, bool shown)
{
    if (!shown) {
        if (label) {
            label->removeFromSuperview();
            // Released as well as removed, because the layout code tests the pointer to learn
            // whether a line is present.
            label.reset();
        }
        return;
    }
    if (!label) {
        label = std::make_shared<TSLabel>();
        // Measured as sizeThatFits measures, so that the laid-out lines add up to the fitted height.
        label->setUseConstantLineHeight(true);
        parent.addSubview(label);
    }
}

// Null or empty text takes no room, so callers may measure before they check whether the line is
// shown.
Size measure(const std::shared_ptr<TSAttributedText>& string, Size size, std::uint32_t lines)
{
    if (!string || string->length() == 0)
        return Size();
    return TSLabel::sizeWithAttributedString(string.get(), nullptr, size, lines, true);
}

} // namespace

TSItemSummaryView::TSItemSummaryView(const Rect& frame)
    : TSView(frame)
{
    timeChangeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSignificantTimeChangeNotification, {}, [this](const platform::Notification&) { timeDidChange(); });
    handle(kSummaryHandleTap, [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer); });
    handle(kAttributedLabelTappedURL, [this](TSLabel* label, platform::URL url, Rect rect, QString text) {
        attributedLabelTappedURL(label, url, rect, text);
    });
}

TSItemSummaryView::~TSItemSummaryView() = default;

std::shared_ptr<const platform::Font> TSItemSummaryView::itemTitleFont()
{
    return defaultFontOfSize(16, 2);
}

std::shared_ptr<const platform::Font> TSItemSummaryView::sharedByLabelFont()
{
    return defaultFontOfSize(14, 1);
}

std::shared_ptr<const platform::Font> TSItemSummaryView::subtitleLabelFont()
{
    return defaultFontOfSize(subtitleLabelFontSize(), 1);
}

std::shared_ptr<const platform::Font> TSItemSummaryView::flippedByFont()
{
    return defaultFontOfSize(14, 1);
}

platform::Color TSItemSummaryView::flippedByColor()
{
    return TSColorPalette::secondaryTextColor();
}

void TSItemSummaryView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // An equal item counts as the same one: the object set first is kept and nothing is rebuilt.
    // Going from an item to null passes this test and clears the people.
    if (item == item_ || (item && item_ && item->isEqual(*item_)))
        return;
    item_ = item;
    startAfresh();
}

void TSItemSummaryView::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (feed == feed_)
        return;
    feed_ = feed;
    // Without an item there is nobody to derive; the next setItem starts afresh and reads this
    // feed then.
    if (item_)
        startAfresh();
}

// The order matters. The old observers go first and the cached values next, because the
// sharedByItem and flippedByItem calls then derive the new people from the current item and feed.
// Observing before forgetting would register for the previous people.
void TSItemSummaryView::startAfresh()
{
    socialTokens_.clear();
    forgetDerivedValues();
    observeSocialItem(sharedByItem());
    observeSocialItem(flippedByItem());
    // Made here and not in the constructor, where no shared_ptr owns the view yet to serve as the
    // target. Later calls reuse it, so that one tap is not reported several times.
    if (!authorPopoverTapGR_) {
        authorPopoverTapGR_ = std::make_shared<platform::TapGestureRecognizer>();
        authorPopoverTapGR_->addTarget(
            sharedFrom(static_cast<platform::Responder*>(this)), kSummaryHandleTap);
        addGestureRecognizer(authorPopoverTapGR_);
    }
    // The avatar shows the new sharer: make it again at the next layout.
    if (authorAvatarView_) {
        authorAvatarView_->removeFromSuperview();
        authorAvatarView_.reset();
    }
    // The strings it resets are already gone by now; the call matters for its layout and snapshot
    // requests.
    updateSocialMetricsLabels();
}

// Adds one observer for each of three notifications. The tokens gather in socialTokens_, so the
// caller has to clear that list before observing new people.
void TSItemSummaryView::observeSocialItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    const platform::SenderIdentity sender(item);
    for (const QString& name : { kTSSocialActivityCountDidChangeNotification,
             kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification }) {
        socialTokens_.push_back(center.addObserver(name, sender, [this](const platform::Notification& n) {
            // The object must be one of this summary's people (the same object).
            const auto sender = n.sender().get();
            if (sender && (sender == sharedByItem_.get() || sender == flippedByItem_.get()))
                updateSocialMetricsLabels();
        }));
    }
}

// The flag has to fall together with the people: if it stayed true, sharedByItem would hand out
// the reset pointers as null and never derive them again.
void TSItemSummaryView::forgetDerivedValues()
{
    derivedItemsKnown_ = false;
    sharedByItem_.reset();
    flippedByItem_.reset();
    sharedByAttributedString_.reset();
    subtitleLabelAttributedString_.reset();
    flippedByAttributedString_.reset();
}

// Derives both people in one go and marks even an empty result as known, so that a missing person
// is not looked up at every call. Without an item or a feed both stay null until
// forgetDerivedValues clears the flag.
const std::shared_ptr<TSItem>& TSItemSummaryView::sharedByItem()
{
    if (!derivedItemsKnown_) {
        derivedItemsKnown_ = true;
        if (item_ && feed_) {
            sharedByItem_ = TSAttributionController::displayedAuthorItemForItem(item_, *feed_);
            flippedByItem_ = TSAttributionController::displayedFlippedByItemForItem(item_, *feed_);
        }
    }
    return sharedByItem_;
}

const std::shared_ptr<TSItem>& TSItemSummaryView::flippedByItem()
{
    // Called for its effect of filling flippedByItem_.
    sharedByItem();
    return flippedByItem_;
}

QString TSItemSummaryView::itemTitleText() const
{
    return item_ ? item_->title() : QString();
}

// True when the sharer's post belongs to a named magazine other than the feed on display, compared
// by identifier. sharedByText and sharedByAttributedString rely on true meaning that the sharer
// and its link exist, and use both unchecked.
bool TSItemSummaryView::shouldShowMagazineName()
{
    const auto& sharedBy = sharedByItem();
    const auto link = sharedBy ? sharedBy->magazineSectionLink() : nullptr;
    if (!link || link->displayName().isEmpty())
        return false;
    return !feed_ || link->identifier() != feed_->identifier();
}

QString TSItemSummaryView::sharedByText()
{
    QString text = TSAttributionController::sharedByAuthorStringForItem(sharedByItem(), flippedByItem());
    if (shouldShowMagazineName()) {
        const QString inMagazine
            = platform::format(TSLocalizedStringForKey(QStringLiteral("IN_MAGAZINE_FORMAT")),
                sharedByItem()->magazineSectionLink()->displayName());
        text = platform::format(QStringLiteral("%@ %@"), stringByTrimmingWhitespace(text), inMagazine);
    }
    return text;
}

// Callers get the cached object itself, not a copy. The alignment layoutSubviews sets on it
// therefore changes the kept string, and a new alignment needs no rebuild.
const std::shared_ptr<TSAttributedText>& TSItemSummaryView::sharedByAttributedString()
{
    if (!sharedByAttributedString_) {
        const QString text = sharedByText();
        auto string = TSAttributedText::attributedStringWithText(
            text, sharedByLabelFont(), TSColorPalette::textColor());
        string->setLineBreakMode(platform::LineBreakMode::CharWrap);
        if (shouldShowMagazineName()) {
            const auto link = sharedByItem()->magazineSectionLink();
            // sharedByText puts the magazine part last, so the last match is the one to link. For
            // a text such as "Food in Food" and a magazine named Food, at is 8 and the range
            // covers characters 8 to 11, not the name at the start. Without a match the text
            // simply carries no link.
            const int at = text.lastIndexOf(link->displayName());
            if (at >= 0) {
                const platform::Range range(at, link->displayName().length());
                string->setValue(
                    TSAttributedText::Value(link->showSectionURLString()), kTSURLAttributeName, range);
                string->setColor(TSColorPalette::tessaryLinkColor(), range);
            }
        }
        sharedByAttributedString_ = string;
    }
    return sharedByAttributedString_;
}

// Puts icon, time and counts in that order, leaving out what is missing. Without a sharer the
// result is empty but not null, which layoutSubviews relies on when it sets the alignment
// unchecked.
const std::shared_ptr<TSAttributedText>& TSItemSummaryView::subtitleLabelAttributedString()
{
    if (!subtitleLabelAttributedString_) {
        auto string = std::make_shared<TSAttributedText>();
        string->setLineBreakMode(platform::LineBreakMode::CharWrap);
        const auto& sharedBy = sharedByItem();
        if (sharedBy) {
            const auto catalogue = TSServiceCatalogue::shared();
            // A missing catalogue or an entry that is not a TSService gives null here, and the
            // line then starts without an icon.
            const auto service = catalogue
                ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(sharedBy->serviceName()))
                : nullptr;
            if (const auto icon = service ? service->serviceIconForSize(16, true) : nullptr) {
                const float side = subtitleLabelFontSize() - 2;
                string->appendImage(std::shared_ptr<const TSRemoteImage>(icon), Size(side, side), 4, 1);
            }
            const QString time = sharedBy->hideTimelineDate()
                ? QString()
                : TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(sharedBy->postedDate());
            if (!time.isEmpty())
                string->appendString(time, subtitleLabelFont(), TSColorPalette::textColor());
            const QString metrics = TSAttributionController::commentaryForItem(sharedBy);
            if (!metrics.isEmpty()) {
                // The separator belongs between time and counts, so counts standing alone start
                // without one.
                const QString text = time.isEmpty()
                    ? metrics
                    : TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR")) + metrics;
                string->appendString(text, subtitleLabelFont(), TSColorPalette::textColor());
            }
        }
        subtitleLabelAttributedString_ = string;
    }
    return subtitleLabelAttributedString_;
}

// Having a flipper is not enough: the text for this sharer and feed may be empty, and then the
// line is neither laid out nor measured.
bool TSItemSummaryView::shouldShowFlippedByLabel()
{
    const auto& flippedBy = flippedByItem();
    return flippedBy && feed_
        && !TSAttributionController::flippedByFullTextForFlippedByItem(flippedBy, sharedByItem(), *feed_)
                .isEmpty();
}

// Stays null while there is no line to show, and that outcome is not cached. Callers ask
// shouldShowFlippedByLabel before they use the string.
const std::shared_ptr<TSAttributedText>& TSItemSummaryView::flippedByAttributedString()
{
    if (!flippedByAttributedString_ && shouldShowFlippedByLabel()) {
        flippedByAttributedString_ = TSAttributionController::flippedByAttributedStringForFlippedByItem(
            flippedByItem(), sharedByItem(), *feed_, flippedByFont(), flippedByColor(), false);
    }
    return flippedByAttributedString_;
}

// The avatar depends on the shared-by text, not on the image: without text there is no avatar, and
// titleContentRectForFrame then reserves no room above the title.
bool TSItemSummaryView::shouldShowSharedByAvatar()
{
    const auto& string = sharedByAttributedString();
    return string && string->length() > 0;
}

// The insets add up: with a number shown and the avatar above, the title loses room at the left
// and at the top. An avatar at the left or below takes nothing from the title.
Rect TSItemSummaryView::titleContentRectForFrame(const Rect& frame)
{
    Rect rect = frame;
    if (showsNumber_)
        rect = TSRectRemovingLeft(rect, kNumberIndent);
    if (shouldShowSharedByAvatar() && avatarPosition_ == kAvatarAbove)
        rect = TSRectRemovingTop(rect, kAvatarDimension + kLabelToAvatarVerticalPadding);
    return rect;
}

// Starts from the title's rect, so the number indent and the room for an avatar above hold for the
// detail lines too.
Rect TSItemSummaryView::detailContentRectForFrame(const Rect& frame)
{
    Rect rect = titleContentRectForFrame(frame);
    if (avatarPosition_ == kAvatarLeft)
        rect = TSRectRemovingLeft(rect, kAvatarDimension + kAvatarToLabelHorizontalPadding);
    return rect;
}

// Each line is placed under the one before it, so the steps must run from top to bottom. The
// avatar comes last because its place can depend on the finished label frames.
void TSItemSummaryView::layoutSubviews()
{
    TSView::layoutSubviews();
    const Rect titleRect = titleContentRectForFrame(bounds());
    const Rect detailRect = detailContentRectForFrame(bounds());
    const platform::Color background = backgroundColor();
    const TSTextAlignment alignment = textAlignmentFor(alignment_);

    // 1. The letter stays in the top-left corner.
    ensureLabel(catalogLabel_, *this, showsNumber_);
    if (catalogLabel_) {
        catalogLabel_->setBackgroundColor(background);
        catalogLabel_->setText(TSCircledNumberView::displayedStringForNumber(std::int32_t(displayedNumber_)));
        catalogLabel_->setFont(itemTitleFont());
        catalogLabel_->sizeToFit();
        setFrameOrigin(catalogLabel_.get(), platform::Point(0, 0));
    }

    // 2. Title.
    const QString title = itemTitleText();
    ensureLabel(itemTitleLabel_, *this, !title.isEmpty());
    if (itemTitleLabel_) {
        auto string
            = TSAttributedText::attributedStringWithText(title, itemTitleFont(), TSColorPalette::textColor());
        string->setTextAlignment(alignment);
        itemTitleLabel_->setAttributedString(string);
        itemTitleLabel_->setBackgroundColor(background);
        itemTitleLabel_->setMaxNumberOfLines(itemTitleLines_);
        // Only the height is taken from the measurement. The label keeps the full column width, so
        // that centre and right alignment have the whole column to work in.
        const Size s = measure(string, titleRect.size, itemTitleLines_);
        itemTitleLabel_->setFrame(
            Rect(titleRect.origin.x, titleRect.origin.y, titleRect.size.width, s.height));
    }

    // 3. Shared-by line.
    const auto sharedBy = sharedByAttributedString();
    ensureLabel(sharedByLabel_, *this, sharedBy && sharedBy->length() > 0);
    // The next free place under the title, or the top of the column when there is no title. The
    // subtitle takes it over when the shared-by line is missing.
    const float sharedByY
        = itemTitleLabel_ ? itemTitleLabel_->frame().maxY() + kLabelToLabelPadding : titleRect.origin.y;
    if (sharedByLabel_) {
        sharedBy->setTextAlignment(alignment);
        sharedByLabel_->setAttributedString(sharedBy);
        sharedByLabel_->setBackgroundColor(background);
        sharedByLabel_->setMaxNumberOfLines(sharedByLines_);
        const Size s = measure(sharedBy, detailRect.size, sharedByLines_);
        sharedByLabel_->setFrame(Rect(detailRect.origin.x, sharedByY, detailRect.size.width, s.height));
    }

    // 4. Subtitle: always laid out, even when empty.
    ensureLabel(subtitleLabel_, *this, true);
    const auto subtitle = subtitleLabelAttributedString();
    subtitle->setTextAlignment(alignment);
    subtitleLabel_->setAttributedString(subtitle);
    subtitleLabel_->setBackgroundColor(background);
    subtitleLabel_->setMaxNumberOfLines(subtitleLines_);
    {
        const float y = sharedByLabel_ ? sharedByLabel_->frame().maxY() + kLabelToLabelPadding : sharedByY;
        const Size s = measure(subtitle, Size(detailRect.size.width, FLT_MAX), subtitleLines_);
        subtitleLabel_->setFrame(Rect(detailRect.origin.x, y, detailRect.size.width, s.height));
    }

    // 5. Flipped-by line.
    const bool showFlippedBy = shouldShowFlippedByLabel();
    ensureLabel(flippedByLabel_, *this, showFlippedBy);
    if (flippedByLabel_) {
        const auto string = flippedByAttributedString();
        string->setTextAlignment(alignment);
        flippedByLabel_->setAttributedString(string);
        flippedByLabel_->setBackgroundColor(background);
        flippedByLabel_->setMaxNumberOfLines(flippedByLines_);
        const Size s = measure(string, Size(detailRect.size.width, FLT_MAX), flippedByLines_);
        flippedByLabel_->setFrame(Rect(detailRect.origin.x,
            subtitleLabel_->frame().maxY() + kLabelToLabelPadding, detailRect.size.width, s.height));
    }

    // 6. Avatar.
    const bool showAvatar = shouldShowSharedByAvatar();
    // This ends the method early, so a step that must also run without an avatar has to go before
    // it.
    if (!showAvatar) {
        if (authorAvatarView_) {
            authorAvatarView_->removeFromSuperview();
            authorAvatarView_.reset();
        }
        return;
    }
    if (!authorAvatarView_) {
        authorAvatarView_ = std::make_shared<TSAvatarView>();
        authorAvatarView_->setImage(
            std::static_pointer_cast<platform::Object>(sharedByItem()->authorImage()));
        addSubview(authorAvatarView_);
    }
    float x = 0;
    float y = 0;
    if (avatarPosition_ == kAvatarLeft) {
        x = titleRect.origin.x;
        const float top = sharedByLabel_ ? sharedByLabel_->frame().origin.y : sharedByY;
        // Centres the avatar on the shared-by and subtitle lines taken together. If it were 30
        // high beside text from 40 to 90, y would be 40 + (90 - 40 - 30) / 2 = 50. Text shorter
        // than the avatar gives a negative offset, so the avatar then reaches past it above and
        // below.
        y = top + TSRoundToScreenGrid((subtitleLabel_->frame().maxY() - top - kAvatarDimension) / 2);
    } else {
        x = alignment_ == kAlignRight ? detailRect.maxX() - kAvatarDimension : detailRect.origin.x;
        // For an avatar above, y stays 0, which is the strip titleContentRectForFrame cut from the
        // top.
        if (avatarPosition_ == kAvatarBelow) {
            const float textBottom
                = flippedByLabel_ ? flippedByLabel_->frame().maxY() : subtitleLabel_->frame().maxY();
            y = textBottom + kLabelToAvatarVerticalPadding;
        }
    }
    authorAvatarView_->setFrame(Rect(x, y, kAvatarDimension, kAvatarDimension));
}

Size TSItemSummaryView::sizeThatFits(Size size) const
{
    // The cast lets a const method fill the lazy caches; nothing else is changed through it, and
    // no label is made or moved.
    auto* self = const_cast<TSItemSummaryView*>(this);
    const Rect frame(0, 0, size.width, size.height);
    const Rect titleRect = self->titleContentRectForFrame(frame);
    const Rect detailRect = self->detailContentRectForFrame(frame);

    const QString title = itemTitleText();
    const Size titleSize = measure(TSAttributedText::attributedStringWithText(title, itemTitleFont()),
        Size(titleRect.size.width, FLT_MAX), itemTitleLines_);
    const auto sharedBy = self->sharedByAttributedString();
    const Size sharedBySize = measure(sharedBy, detailRect.size, sharedByLines_);
    const Size subtitleSize = measure(self->subtitleLabelAttributedString(), detailRect.size, subtitleLines_);
    const bool showFlippedBy = self->shouldShowFlippedByLabel();
    const Size flippedBySize = showFlippedBy
        ? measure(self->flippedByAttributedString(), detailRect.size, flippedByLines_)
        : Size();

    float height = 0;
    int lines = 0;
    // Padding goes between lines only: heights of 20, 17 and 15 give 52 plus two paddings, and a
    // single line gets none.
    auto addLine = [&](float h) {
        if (lines > 0)
            height += kLabelToLabelPadding;
        height += h;
        ++lines;
    };
    if (!title.isEmpty())
        addLine(titleSize.height);
    if (sharedBy && sharedBy->length() > 0)
        addLine(sharedBySize.height);
    // Added even when empty, as layoutSubviews always places the subtitle. Below a title, an empty
    // one still costs one padding.
    addLine(subtitleSize.height);
    if (showFlippedBy)
        addLine(flippedBySize.height);
    // An avatar at the left stands beside the lines and adds no height here; its room is part of
    // detailRect.origin.x and so counts towards the width.
    if (self->shouldShowSharedByAvatar()
        && (avatarPosition_ == kAvatarBelow || avatarPosition_ == kAvatarAbove))
        height += kLabelToAvatarVerticalPadding + kAvatarDimension;

    // A point of slack on each line: a label framed at exactly its measured width may end its line
    // early.
    auto slack = [](float w) { return w > 0 ? std::ceil(w) + 1 : 0.0f; };
    // A measured width of 100.2 becomes 102, while 0 stays 0. Adding the origin brings the number
    // and avatar indents into the total.
    float width = titleRect.origin.x + slack(titleSize.width);
    width = std::max(width, detailRect.origin.x + slack(std::max(sharedBySize.width, subtitleSize.width)));
    if (showFlippedBy)
        width = std::max(width, detailRect.origin.x + slack(flippedBySize.width));
    return Size(width, height);
}

// Drops the two strings that can change with social activity and keeps the people and the
// shared-by string. The parent is asked for layout too, because the size this view reports depends
// on the dropped strings.
void TSItemSummaryView::updateSocialMetricsLabels()
{
    subtitleLabelAttributedString_.reset();
    flippedByAttributedString_.reset();
    setNeedsLayout();
    if (auto* parent = superview())
        parent->setNeedsLayout();
    setNeedsSnapshot(this);
}

void TSItemSummaryView::timeDidChange()
{
    // The counts line holds a relative time ("5m"): build it again so that it stays true.
    subtitleLabelAttributedString_.reset();
    setNeedsLayout();
}

// The whole view is one tap target: it passes itself as the tapped view and reports the sharer,
// who may be null, wherever the tap fell.
void TSItemSummaryView::handleTap(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() != platform::GestureRecognizerState::Ended)
        return;
    if (const auto d = delegate())
        d->itemSummaryViewDidTapSocialAttributionView(*this, *this, sharedByItem());
}

void TSItemSummaryView::attributedLabelTappedURL(
    TSLabel* label, const platform::URL& url, Rect rect, const QString& text)
{
    if (label && url.scheme().compare(kSummaryOwnScheme, Qt::CaseInsensitive) == 0
        && url.host() == QStringLiteral("showCommentary")) {
        // The path carries the percent-encoded remote id of a person: "/abc%2F1" loses its leading
        // slash and decodes to "abc/1". The sharer is tried before the flipper, so the sharer wins
        // if both have that id.
        QString path = url.rawPath();
        if (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        const QString remoteID = urlDecodedString(path);
        std::shared_ptr<TSItem> person;
        if (sharedByItem() && remoteID == sharedByItem()->remoteID())
            person = sharedByItem();
        else if (flippedByItem() && remoteID == flippedByItem()->remoteID())
            person = flippedByItem();
        // A person found here settles the tap even when the delegate is gone. An id that matches
        // neither person falls through to the responder chain.
        if (person) {
            if (const auto d = delegate())
                d->itemSummaryViewDidTapSocialAttributionView(*this, *label, person);
            return;
        }
    }
    // Starts above this view, which has a handler for the same action: starting at the view itself
    // would lead back into this method.
    ts_onResponderChain(nextResponder(), kAttributedLabelTappedURL, label, url, rect, text);
}
