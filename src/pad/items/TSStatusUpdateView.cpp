/*
 * Lays out one status update, either as a large quotation whose text is sized to its box or, when
 * isMultiTweetView() holds, as a compact entry. Author, text and date come from originalUpdate()
 * and the person who passed it on from reshareUpdate(), both worked out anew from the item on
 * every call. Measuring runs from contentFrame() through availableTextFrame() and textFont() to
 * textFrame(); layoutContentViews() then places the views in a fixed order, because later steps
 * read what earlier ones left. An unchanged size skips that work, so changes of mode, insets, time
 * or social activity call forceUpdateOnNextLayout() first.
 */
#include "pad/items/TSStatusUpdateView.h"
#include "pad/items/TSItemViewDelegate.h"

#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "pad/items/TSItemViewFactory.h"
#include "pad/items/TSPrimarySourceView.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "user/TSService.h"

#include <algorithm>
#include <cmath>

namespace {

// Names the action that the constructor binds to a handler and socialNotification() performs later
// by this same constant.
constexpr platform::Action<void()> kStatusSetNeedsSnapshot { "setNeedsSnapshot" };

// textFont() steps down by 2 and does not go below this, even when the text still overflows at 16.
constexpr float kSmallestTextSize = 16;
constexpr float kServiceIconSide = 12;
// Icon side plus a gap of 5. layoutAuthorName() reserves the same 17 per icon, so the three
// numbers must change together.
constexpr float kServiceIconStep = 17;
constexpr float kMaxAuthorLabelWidth = 450;
// Wins over the space really left: a long date or many icons cannot squeeze the author's name
// below this width.
constexpr float kMinAuthorLabelWidth = 60;
constexpr double kStatusFadeInDuration = 0.3;

// Returns a reference, so the caller's feed pointer must outlive its use. The empty feed is made
// once and shared by the views that have none.
const TSFeed& statusFeedOrEmpty(const std::shared_ptr<TSFeed>& feed)
{
    static const auto empty = std::make_shared<TSFeed>(QString());
    return feed ? *feed : *empty;
}

// Width on a single line. Empty text is answered with 0 without measuring.
float widthOf(const QString& text, const std::shared_ptr<const platform::Font>& font)
{
    return text.isEmpty() ? 0 : TSLabel::sizeWithText(text, font, 0, 1).width;
}

// Null when there is no catalogue, the name is empty or the entry is not a TSService;
// layoutServiceImages() then gives the icon no image.
std::shared_ptr<TSService> statusUpdateViewServiceNamed(const QString& name)
{
    const auto catalogue = TSServiceCatalogue::shared();
    return catalogue && !name.isEmpty() ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(name))
                                        : nullptr;
}

std::shared_ptr<TSItemView> makeStatusUpdateView(const platform::Rect& frame)
{
    return std::make_shared<TSStatusUpdateView>(frame);
}

} // namespace

TSStatusUpdateView::TSStatusUpdateView(const platform::Rect& frame)
    : TSItemView(frame)
{
    setSocialBarStyle(1);
    handle(kStatusSetNeedsSnapshot, [this] { setNeedsSnapshot(this); });
    // The shown dates are relative, so they go stale as time passes even though neither the item
    // nor the size has changed.
    timeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSignificantTimeChangeNotification, {}, [this](const platform::Notification&) {
            forceUpdateOnNextLayout();
            setNeedsLayout();
        });
}

TSStatusUpdateView::~TSStatusUpdateView() = default;

void TSStatusUpdateView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSStatusUpdateView"), &makeStatusUpdateView);
}

void TSStatusUpdateView::setDisplayMode(int mode)
{
    if (mode == displayMode_)
        return;
    displayMode_ = mode;
    forceUpdateOnNextLayout();
    setNeedsLayout();
}

// These insets are applied at the end of contentFrame() and only outside the multi-tweet form,
// which returns before reaching them.
void TSStatusUpdateView::setInsets(const platform::EdgeInsets& insets)
{
    if (insets == insets_)
        return;
    insets_ = insets;
    forceUpdateOnNextLayout();
    setNeedsLayout();
}

// --- The shown updates -------------------------------------------------------------------------

std::shared_ptr<TSStatusUpdate> TSStatusUpdateView::originalUpdate() const
{
    if (!item())
        return nullptr;
    // The cast gives null when the displayed author item is not a status update, so callers must
    // handle null even when an item is set.
    return std::dynamic_pointer_cast<TSStatusUpdate>(
        TSAttributionController::displayedAuthorItemForItem(item(), statusFeedOrEmpty(feed())));
}

std::shared_ptr<TSStatusUpdate> TSStatusUpdateView::reshareUpdate() const
{
    const auto& shown = item();
    if (!shown)
        return nullptr;
    // An item of the own service that wraps an original is itself the reshare, so it is returned
    // directly instead of being looked up.
    if (shown->serviceName() == TSAttributionController::kOwnServiceName && shown->originalItem()) {
        const auto section = feed() ? feed()->section() : nullptr;
        // A flip into a private magazine names no resharer. Returning null here also moves
        // provenanceStyle() on to its later cases.
        if (section && section->magazineVisibility() == TSAttributionController::kPrivateMagazineVisibility)
            return nullptr;
        return std::dynamic_pointer_cast<TSStatusUpdate>(shown);
    }
    return std::dynamic_pointer_cast<TSStatusUpdate>(
        TSAttributionController::displayedReshareItemForItem(shown));
}

QString TSStatusUpdateView::text() const
{
    const auto original = originalUpdate();
    return original ? original->plainText() : QString();
}

QString TSStatusUpdateView::authorDisplayName() const
{
    const auto original = originalUpdate();
    if (!original)
        return QString();
    const QString name = original->authorDisplayName();
    // Falls back to the username when the display name is empty; layout, measuring and the spoken
    // label all go through this one choice.
    return name.isEmpty() ? original->authorUsername() : name;
}

// --- Grouped measures --------------------------------------------------------------------------

float TSStatusUpdateView::multiTweetFontSize()
{
    return textFontSize();
}

std::shared_ptr<const platform::Font> TSStatusUpdateView::multiTweetFont()
{
    return defaultFontOfSize(multiTweetFontSize(), 1);
}

std::shared_ptr<const platform::Font> TSStatusUpdateView::multiTweetAuthorNameFont()
{
    return defaultFontOfSize(multiTweetFontSize(), 2);
}

platform::EdgeInsets TSStatusUpdateView::multiTweetTextInsets() const
{
    platform::EdgeInsets insets = multiTweetContentInsets();
    // The name line is measured with the same text and font that layoutAuthorName() uses, so the
    // text starts below it.
    const float nameHeight
        = TSLabel::sizeWithText(authorDisplayName(), multiTweetAuthorNameFont(), 0, 1).height;
    insets.top += nameHeight;
    // Room for the 24 point avatar of this form and a gap of 6.
    insets.left += 30;
    if (shouldShowProvenance())
        insets.bottom += nameHeight;
    return insets;
}

platform::Size TSStatusUpdateView::sizeOfListTextConstrainedToSize(platform::Size size) const
{
    const QString shown = text();
    if (shown.isEmpty())
        return platform::Size();
    // An entry keeps at least its first line, however little room the list has left for it.
    const auto font = multiTweetFont();
    size.height = std::max(size.height, TSLabel::sizeWithText(shown, font, size.width, 1).height);
    return TSLabel::sizeWithText(shown, font, size);
}

// --- Provenance --------------------------------------------------------------------------------

int TSStatusUpdateView::provenanceStyle() const
{
    // The order is the priority: a reshare hides the count of friends, and the count hides the
    // reason. provenanceString(), accessibilityLabel() and the tap handling rely on style 1
    // meaning that reshareUpdate() is not null.
    if (reshareUpdate())
        return 1;
    const auto secondary = item() ? item()->secondarySourceItems() : std::nullopt;
    if (secondary && !secondary->empty())
        return 2;
    if (item() && !item()->reason().isEmpty())
        return 3;
    return 4;
}

QString TSStatusUpdateView::provenanceString() const
{
    if (!item())
        return QString();
    switch (provenanceStyle()) {
    case 1: {
        // Not checked for null because style 1 is returned only when reshareUpdate() gave an
        // update, and nothing changes between the two calls.
        const auto reshare = reshareUpdate();
        const bool flip = reshare->serviceName() == TSAttributionController::kOwnServiceName;
        return platform::format(
            (flip ? TSLocalizedStringForKey(QStringLiteral("FLIPPED_BY_USER_FORMAT"))
                  : TSLocalizedStringForKey(QStringLiteral("STATUS_UPDATE_RETWEET_BY_FORMAT"))),
            reshare->authorDisplayName());
    }
    case 2:
        // The secondary sources do not include the item itself, hence the one added: three of them
        // read as four friends.
        return platform::format(TSLocalizedStringForKey(QStringLiteral("SHARED_BY_N_OF_YOUR_FRIENDS")),
            int(item()->secondarySourceItems()->size() + 1));
    case 3:
        return item()->reason();
    default:
        return TSAttributionController::commentaryForItem(item()->socialActionItem());
    }
}

std::shared_ptr<platform::Image> TSStatusUpdateView::provenanceImage() const
{
    // Only a reshare on another service gets the icon; a flip, which has the own service's name,
    // is shown by its wording alone.
    const auto reshare = reshareUpdate();
    if (!reshare || reshare->serviceName() == TSAttributionController::kOwnServiceName)
        return nullptr;
    return ts_imageNamed(QStringLiteral("retweet-gray-mini.png"));
}

std::vector<QString> TSStatusUpdateView::serviceNames() const
{
    std::vector<QString> names;
    const auto original = originalUpdate();
    if (original)
        names.push_back(original->serviceName());
    // Cross-posts count only when nobody reshared the item. The original's service stays first and
    // repeats are dropped: an original on A with cross-posts on A, B and B gives A, B.
    if (!reshareUpdate() && item()) {
        for (const auto& crossPost : item()->crossPosts()) {
            if (std::find(names.begin(), names.end(), crossPost->serviceName()) == names.end())
                names.push_back(crossPost->serviceName());
        }
    }
    return names;
}

// --- Fonts and texts ---------------------------------------------------------------------------

std::shared_ptr<const platform::Font> TSStatusUpdateView::authorNameFont() const
{
    if (isMultiTweetView())
        return multiTweetAuthorNameFont();
    // Uses the size stored by the last layoutTextLabel() instead of calling textFont(). That call
    // would never end, since textFont() needs availableTextFrame(), which with provenance shown
    // needs dateFont(), which comes back here. Before the first layout the starting size of the
    // search stands in.
    const float textSize = laidOutTextSize_ > 0 ? laidOutTextSize_ : (viewSize() == kLarge ? 30 : 20);
    // The name follows the text only between 16 and 18: text at 30 gives a name at 18, text at 16
    // a name at 16.
    return defaultFontOfSize(std::clamp(textSize, 16.0f, 18.0f), 2);
}

std::shared_ptr<const platform::Font> TSStatusUpdateView::dateFont() const
{
    if (isMultiTweetView())
        return defaultFontOfSize(multiTweetFontSize() - 1, 1);
    const float a = authorNameFont()->pointSize() - 2;
    const float t = textFontSize();
    // Two points below the name, but not above textFontSize(): a name at 18 gives 16, or 15 if
    // textFontSize() is 15. The floor of 13 applies only when the first bound is not exceeded.
    return defaultFontOfSize(a > t ? t : std::max(a, 13.0f), 1);
}

std::shared_ptr<const platform::Font> TSStatusUpdateView::quoteLabelFont() const
{
    return defaultSerifFontOfSize(viewSize() == kSmall ? 48 : 78, 1);
}

std::shared_ptr<const platform::Font> TSStatusUpdateView::textFont() const
{
    if (isMultiTweetView())
        return multiTweetFont();
    // Measuring is the expensive part of a layout, and every frame below the text asks for it.
    const QString shown = text();
    const platform::Rect available = availableTextFrame();
    const std::uint32_t sizeClass = viewSize();
    // The key holds the frame, the text and the size class, which also sets the starting size. A
    // new input to the search must be added here too, or an old font would be returned. A null
    // font is not treated as a hit.
    if (textFontCache_.font && textFontCache_.available == available && textFontCache_.text == shown
        && textFontCache_.sizeClass == sizeClass)
        return textFontCache_.font;
    // Only the face matters here; the size is replaced on each pass of the loop.
    const auto base = defaultFontOfSize(textFontSize(), 1);
    float size = sizeClass == kLarge ? 30 : 20;
    std::shared_ptr<const platform::Font> font;
    // Tries 30, 28 and so on for the large class, or 20, 18, 16 for the others, and stops at the
    // first size that fits. At 16 the next step would be 14, so the loop ends whether or not the
    // text fits, and textFrame() then caps the height.
    while (true) {
        font = base ? base->withSize(size) : nullptr;
        // The height limit is practically endless so that the full height of the text comes back;
        // measuring within the real box could hide an overflow.
        const float height
            = TSLabel::sizeWithText(shown, font, platform::Size(available.width(), 1e6f)).height;
        if (height <= available.height() || size - 2 < kSmallestTextSize)
            break;
        size -= 2;
    }
    textFontCache_ = { available, shown, sizeClass, font };
    return font;
}

std::shared_ptr<TSAttributedText> TSStatusUpdateView::attributedText(
    const std::shared_ptr<const platform::Font>& font) const
{
    const auto original = originalUpdate();
    if (!original)
        return TSAttributedText::attributedStringWithText(QString());
    auto text = std::dynamic_pointer_cast<TSAttributedText>(original->textAttributedStringWithFont(
        font, TSColorPalette::textColor(), TSColorPalette::tessaryLinkColor()));
    // Plain text in the same font and colour replaces the styled text when that is null or of
    // another type, so the measured font still holds.
    return text ? text
                : TSAttributedText::attributedStringWithText(
                    original->plainText(), font, TSColorPalette::textColor());
}

QString TSStatusUpdateView::dateText() const
{
    const auto original = originalUpdate();
    if (!original)
        return QString();
    const auto formatter = TSDateFormatter::sharedDateFormatter();
    return isMultiTweetView() ? formatter->veryShortRelativeStringFromDate(original->postedDate())
                              : formatter->shortRelativeStringFromDate(original->postedDate(), 2);
}

QString TSStatusUpdateView::visibilityText() const
{
    const auto original = originalUpdate();
    // The separator is part of the text, which lets the label stand directly against the date
    // without a gap. Without an original only the separator is left, so callers ask
    // shouldShowVisibilityLabel() first.
    return TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR"))
        + (original ? original->visibilityDisplayName() : QString());
}

bool TSStatusUpdateView::shouldShowVisibilityLabel() const
{
    const auto original = originalUpdate();
    return original && !original->visibilityDisplayName().isEmpty();
}

// --- Frames ------------------------------------------------------------------------------------

platform::Rect TSStatusUpdateView::contentFrame() const
{
    // The compact form takes its own margins from the bounds and skips the column limit and
    // insets_.
    if (isMultiTweetView())
        return (bounds()).inset(multiTweetContentInsets());
    platform::Rect r = TSItemView::contentFrame();
    const float w = r.width();
    const float h = r.height();
    // The margins grow with the box: the side margins from its height, top and bottom from its width.
    const float fh = std::max(h / 10000, 0.03f);
    const float fw = std::clamp(w / 10000, 0.01f, 0.025f);
    r = r.insetBy(std::floor(h * fh), std::floor(w * fw));
    // Keeps lines readable by limiting the column to about 500 and centring it: a width of 600
    // loses 50 on either side. insets_ come off afterwards and can make it narrower.
    if (r.width() > 500)
        r = r.insetBy(std::floor((r.width() - 500) * 0.5f), 0);
    return platform::Rect(r.minX() + insets_.left, r.minY() + insets_.top,
        r.width() - (insets_.left + insets_.right), r.height() - (insets_.top + insets_.bottom));
}

float TSStatusUpdateView::authorImageHeight() const
{
    const auto original = originalUpdate();
    // Without an author image no height is reserved below the text, and authorImageFrame() starts
    // out empty.
    if (!original || !original->authorImage())
        return 0;
    const float side = isMultiTweetView() ? 24 : (viewSize() == kSmall ? 28 : 36);
    // The cap keeps the avatar from being taller than a very low content box.
    return std::min(side, contentFrame().height());
}

platform::Rect TSStatusUpdateView::availableTextFrame() const
{
    if (isMultiTweetView())
        return (bounds()).inset(multiTweetTextInsets());
    const bool small = viewSize() == kSmall;
    platform::EdgeInsets insets(small ? 0 : 20, small ? 16 : 24, small ? 16 : 24, small ? 10 : 20);
    // Outside the multi-tweet form the avatar and the provenance line stand below the text, so
    // their heights are taken off before the font is chosen. Otherwise the largest fitting text
    // would push them out of the box.
    insets.bottom += authorImageHeight();
    if (shouldShowProvenance())
        insets.bottom += dateFont()->lineHeight() + 1;
    return (contentFrame()).inset(insets);
}

platform::Rect TSStatusUpdateView::textFrame() const
{
    const platform::Rect available = availableTextFrame();
    float height = TSLabel::sizeWithText(text(), textFont(), available.size).height;
    // Text that overflows even at the smallest size is cut to the box, which keeps the avatar
    // below it in place.
    height = std::min(height, available.height());
    float y = available.minY();
    // Centres the quotation vertically: text 100 high in a box of 300 starts 100 down. A compact
    // entry stays at the top, right under its name line.
    if (!isMultiTweetView())
        y += std::floor((available.height() - height) * 0.5f);
    return platform::Rect(available.minX(), y, available.width(), height);
}

platform::Rect TSStatusUpdateView::authorImageFrame() const
{
    const float side = authorImageHeight();
    if (isMultiTweetView())
        return platform::Rect(contentFrame().origin, platform::Size(side, side));
    const platform::Rect text = textFrame();
    // Hangs from the bottom of the text, so the avatar, and with it the name and date, moves when
    // the text height changes.
    return platform::Rect(text.minX(), text.maxY() + (viewSize() == kSmall ? 10 : 20), side, side);
}

// --- Item view hooks ---------------------------------------------------------------------------

bool TSStatusUpdateView::shouldShowAsTopStory() const
{
    return !isMultiTweetView() && TSItemView::shouldShowAsTopStory();
}

bool TSStatusUpdateView::shouldShowCuratorButton() const
{
    return !isMultiTweetView();
}

platform::Point TSStatusUpdateView::curatorButtonOrigin() const
{
    // The button is its flip icon, sized to fit.
    static const auto icon = ts_imageNamed(QStringLiteral("icon-flip-mask.png"));
    // A missing icon counts as zero size, which puts the origin 10 points in from the bottom right
    // corner.
    const platform::Size button = icon ? icon->size() : platform::Size();
    return platform::Point(bounds().maxX() - 10 - button.width, bounds().maxY() - 10 - button.height);
}

platform::Color TSStatusUpdateView::cardColor() const
{
    return isMultiTweetView() ? TSColorPalette::multiTweetBackgroundColor() : TSItemView::cardColor();
}

void TSStatusUpdateView::didFinishAnimatingLayout()
{
    // The size may already equal the one last laid out, in which case the direct call below would
    // otherwise return without placing anything.
    forceUpdateOnNextLayout();
    layoutContentViews();
}

void TSStatusUpdateView::beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& observed)
{
    TSItemView::beginObservingNotificationsForItem(observed);
    if (!observed)
        return;
    // Likes and shares are posted for the social action item, which can differ from the item
    // shown, so that is the sender to observe.
    const auto socialItem = observed->socialActionItem();
    auto& center = platform::NotificationCenter::defaultCenter();
    // A changed count and a performed or removed action share one handler; the flag decides
    // between telling the delegate and asking for a snapshot.
    socialTokens_.push_back(center.addObserver(kTSSocialActivityCountDidChangeNotification, socialItem,
        [this](const platform::Notification& n) { socialNotification(n, false); }));
    for (const QString& name : { kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification }) {
        socialTokens_.push_back(center.addObserver(
            name, socialItem, [this](const platform::Notification& n) { socialNotification(n, true); }));
    }
}

void TSStatusUpdateView::stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& observed)
{
    // Drops this class's own observations before the base class ends its part, the reverse of the
    // order in which they were begun.
    socialTokens_.clear();
    TSItemView::stopObservingNotificationsForItem(observed);
}

void TSStatusUpdateView::socialNotification(const platform::Notification& notification, bool performed)
{
    // Ignores a notification whose sender no longer belongs to the item now shown.
    if (!item() || notification.sender() != item()->socialActionItem())
        return;
    forceUpdateOnNextLayout();
    setNeedsLayout();
    if (performed) {
        // The target is passed as a weak reference, so a pending request does not keep the view
        // alive.
        platform::performAfterDelay(
            weakFrom(static_cast<platform::Responder*>(this)), kStatusSetNeedsSnapshot, 0);
    } else if (const auto owner = delegate()) {
        // New counts can change the provenance line's height: the page lays out again.
        owner->itemViewDidUpdateProvenance(*this);
    }
}

std::shared_ptr<TSItem> TSStatusUpdateView::authoredItemToDisplayForTapOnSubview(
    platform::View* view, platform::Point)
{
    // Only a provenance line of style 1 names another person, so only a tap on it, or on a view
    // inside it, stands for the resharer. Any other tap stands for the author.
    if (view && provenanceLabel_
        && (view == provenanceLabel_.get() || view->isDescendantOfView(provenanceLabel_.get()))
        && provenanceStyle() == 1)
        return reshareUpdate();
    return originalUpdate();
}

QString TSStatusUpdateView::description() const
{
    return TSItemView::description() + platform::format(QStringLiteral(" statusUpdate = %@;"), item());
}

QString TSStatusUpdateView::accessibilityLabel() const
{
    if (!item())
        return QString();
    const auto source = item()->primarySourceItem();
    // The date spoken is that of the primary source when there is one, and the item's own
    // otherwise.
    const QString date = TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(
        (source ? source : item())->postedDate());
    QString label = authorDisplayName();
    ts_appendSpokenPart(label, QStringLiteral(" "), date);
    const QString provenance = provenanceString();
    // Tests for a null string, not an empty one. For a reshare the spoken wording replaces the
    // visible one, but the person named is the same.
    if (!provenance.isNull()) {
        const QString said = provenanceStyle() == 1
            ? platform::format(TSLocalizedStringForKey(QStringLiteral("RETWEED_BY_ONE_FORMAT")),
                reshareUpdate()->authorDisplayName())
            : provenance;
        ts_appendSpokenPart(label, QStringLiteral(". "), said);
    }
    return label;
}

QString TSStatusUpdateView::accessibilityValue() const
{
    // Read from the label, so it is empty until the first layout has made it.
    return textLabel_ ? textLabel_->text() : QString();
}

// --- Layout ------------------------------------------------------------------------------------

void TSStatusUpdateView::fadeIn(platform::View& view)
{
    // Acts only on a view that is fully transparent, so repeated layouts do not start the fade
    // again on one already showing.
    if (view.alpha() != 0)
        return;
    platform::View::animate(kStatusFadeInDuration, [&view] { view.setAlpha(1); });
}

void TSStatusUpdateView::layoutContentViews()
{
    TSItemView::layoutContentViews();
    const platform::Size size = bounds().size;
    // Content changes alone do not get past this check; whoever changes something shown must call
    // forceUpdateOnNextLayout() before the layout.
    if (size.width == lastLayoutSize_.width && size.height == lastLayoutSize_.height)
        return;
    lastLayoutSize_ = size;
    // The order matters: the text sets the size the name font follows, the avatar hangs from the
    // text, the name stands by the avatar, the icons by the name, the date by the icons and the
    // visibility by the date. Moving a step up would make it read a frame from the previous
    // layout, or a view not yet made.
    layoutTextLabel();
    layoutQuoteLabel();
    layoutAuthorImage();
    layoutAuthorName();
    layoutServiceImages();
    layoutDateLabel();
    layoutVisibilityLabel();
    bringSubviewToFront(authorLabel_.get());
    bringSubviewToFront(authorAvatarView_.get());
    // Must follow the name and date, whose frames give the avatar its height, and precede the
    // provenance line, which starts at the name's shifted left edge.
    updateAuthorImageViewSize();
    layoutProvenanceViews();
}

void TSStatusUpdateView::layoutTextLabel()
{
    if (!textLabel_) {
        textLabel_ = std::make_shared<TSLabel>();
        textLabel_->setUserInteractionEnabled(true);
        textLabel_->setShadowOffset(platform::Size(1, 1));
        addSubview(textLabel_);
    }
    const auto font = textFont();
    // Stored before textFrame() is asked below, because the name and date fonts, and through them
    // the room kept for provenance, are derived from it.
    laidOutTextSize_ = font ? font->pointSize() : 0;
    textLabel_->setBackgroundColor(cardColor());
    textLabel_->setAttributedString(attributedText(font));
    textLabel_->setShadowColor(std::nullopt);
    textLabel_->setFrame(textFrame());
    fadeIn(*textLabel_);
}

void TSStatusUpdateView::layoutQuoteLabel()
{
    if (isMultiTweetView()) {
        // Made transparent rather than removed, so that fadeIn() can bring it back when the view
        // leaves the compact form.
        if (quoteLabel_)
            platform::View::performWithoutAnimation([this] { quoteLabel_->setAlpha(0); });
        return;
    }
    if (!quoteLabel_) {
        quoteLabel_ = std::make_shared<TSLabel>();
        quoteLabel_->setText(QStringLiteral("\u201C"));
        quoteLabel_->setTextColor(TSColorPalette::veryLightTextColor());
        addSubview(quoteLabel_);
    }
    const auto font = quoteLabelFont();
    quoteLabel_->setBackgroundColor(cardColor());
    quoteLabel_->setFont(font);
    quoteLabel_->sizeToFit();
    const platform::Rect text = textFrame();
    const float lineHeight = font ? font->lineHeight() : 0;
    // The mark is raised by 8 percent of its line height and hangs left of the text: a line height
    // of 90 lifts it by 8, and a width of 40 moves it 44 to the left, leaving a gap of 4.
    setFrameOriginY(quoteLabel_.get(), text.minY() - std::ceil(lineHeight * 0.08f));
    setFrameOriginX(quoteLabel_.get(), text.minX() - std::floor(quoteLabel_->frame().width() * 1.1f));
    fadeIn(*quoteLabel_);
}

void TSStatusUpdateView::layoutAuthorImage()
{
    if (!authorAvatarView_) {
        authorAvatarView_ = std::make_shared<TSAvatarView>(authorImageFrame());
        authorAvatarView_->setHitOutsets(platform::EdgeInsets(10, 10, 10, 10));
        authorAvatarView_->setUserInteractionEnabled(false);
        const auto original = originalUpdate();
        const auto image = original ? original->authorImage() : nullptr;
        if (image)
            authorAvatarView_->setImage(image);
        else
            authorAvatarView_->setImage(TSAuthor::fallbackAuthorImage());
        addSubview(authorAvatarView_);
    }
    // Set back to the starting frame in every layout, since updateAuthorImageViewSize() enlarges
    // it later. The name is placed from this frame, and the later shift is counted from the same
    // height.
    authorAvatarView_->setFrame(authorImageFrame());
}

void TSStatusUpdateView::layoutAuthorName()
{
    if (!authorLabel_) {
        authorLabel_ = std::make_shared<TSLabel>();
        authorLabel_->setUserInteractionEnabled(true);
        authorLabel_->setShadowOffset(platform::Size(1, 1));
        authorLabel_->setMaxNumberOfLines(1);
        addSubview(authorLabel_);
    }
    authorLabel_->setBackgroundColor(cardColor());
    authorLabel_->setText(authorDisplayName());
    authorLabel_->setFont(authorNameFont());
    authorLabel_->setTextColor(TSColorPalette::textColor());
    authorLabel_->setShadowColor(std::nullopt);
    const platform::Rect avatar = authorAvatarView_->frame();
    const float x = isMultiTweetView() ? textLabel_->frame().minX() : avatar.maxX() + 12;
    const float y = avatar.minY() - (isMultiTweetView() ? 2 : 4);
    // An empty frame first, so that sizeToFit() is not held to the width of the last layout; the
    // limit is applied afterwards.
    authorLabel_->setFrame(platform::Rect(x, y, 0, 0));
    authorLabel_->sizeToFit();
    float reserved = 0;
    if (isMultiTweetView()) {
        // The icons, date and visibility follow the name on its line.
        const auto k = float(serviceNames().size());
        // Icons, the gaps between them and one more gap: two icons reserve 24 + 5 + 5 = 34, which
        // is twice kServiceIconStep.
        if (k > 0)
            reserved += k * kServiceIconSide + (k - 1) * 5 + 5;
        reserved += widthOf(dateText(), dateFont());
        if (shouldShowVisibilityLabel())
            reserved += std::ceil(widthOf(visibilityText(), dateFont()));
    }
    const float available = contentFrame().maxX() - authorLabel_->frame().minX() - reserved;
    // Keeps the width between 60 and 450: 600 left gives 450, and 40 left, or even a negative
    // amount, gives 60.
    const float width
        = available > kMaxAuthorLabelWidth ? kMaxAuthorLabelWidth : std::max(available, kMinAuthorLabelWidth);
    sizeToFitInWidth(authorLabel_.get(), width);
    authorLabel_->setAlpha(1);
}

void TSStatusUpdateView::layoutServiceImages()
{
    // A flag rather than a test for an empty list, because an update without services would
    // otherwise be gone through again in every layout.
    if (!serviceImageViewsMade_) {
        serviceImageViewsMade_ = true;
        for (const QString& name : serviceNames()) {
            auto icon = TSImageView::create();
            icon->setAutoresizingMask({});
            icon->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            // An icon that is still coming, or never comes, leaves no square after the name.
            icon->setShowsBackgroundView(false);
            icon->setBackgroundColor(platform::Color::clear());
            icon->setOpaque(false);
            const auto service = statusUpdateViewServiceNamed(name);
            icon->setRemoteImage(service ? service->serviceIconForSize(16, false) : nullptr);
            addSubview(icon);
            serviceImageViews_.push_back(icon);
        }
    }
    const platform::Rect author = authorLabel_->frame();
    // In the compact form the icons follow the name and are centred on its line; otherwise they
    // begin the line below it, ahead of the date.
    float x = isMultiTweetView() ? author.maxX() + 5 : author.minX();
    const float y = isMultiTweetView()
        ? author.minY() + std::floor((author.height() - kServiceIconSide) * 0.5f)
        : author.maxY() + 4;
    for (const auto& icon : serviceImageViews_) {
        icon->setFrame(platform::Rect(x, y, kServiceIconSide, kServiceIconSide));
        x += kServiceIconStep;
    }
}

void TSStatusUpdateView::layoutDateLabel()
{
    if (!dateLabel_) {
        dateLabel_ = std::make_shared<TSLabel>();
        dateLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        dateLabel_->setMaxNumberOfLines(1);
        addSubview(dateLabel_);
    }
    dateLabel_->setBackgroundColor(cardColor());
    dateLabel_->setText(dateText());
    dateLabel_->setFont(dateFont());
    dateLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    const platform::Rect author = authorLabel_->frame();
    const float lastIconEnd = serviceImageViews_.empty() ? 0 : serviceImageViews_.back()->frame().maxX() + 5;
    float x = 0;
    float y = 0;
    if (isMultiTweetView()) {
        // With the name ending at 100, one icon covers 105 to 117 and the date starts at 122;
        // without icons it starts at 106.
        x = std::max(author.maxX() + 6, lastIconEnd);
        y = author.minY() + 2;
    } else {
        x = serviceImageViews_.empty() ? author.minX() : lastIconEnd;
        y = author.maxY();
    }
    dateLabel_->setFrame(platform::Rect(x, y, 0, 0));
    // The limit is the room between the date's start and the right edge of the content, so a long
    // date does not run past it.
    sizeToFitInWidth(dateLabel_.get(), contentFrame().maxX() - x);
    dateLabel_->setAlpha(1);
}

void TSStatusUpdateView::layoutVisibilityLabel()
{
    if (!shouldShowVisibilityLabel()) {
        if (visibilityLabel_)
            visibilityLabel_->setHidden(true);
        return;
    }
    if (!visibilityLabel_) {
        visibilityLabel_ = std::make_shared<TSLabel>();
        visibilityLabel_->setMaxNumberOfLines(1);
        addSubview(visibilityLabel_);
    }
    visibilityLabel_->setHidden(false);
    visibilityLabel_->setBackgroundColor(cardColor());
    visibilityLabel_->setText(visibilityText());
    visibilityLabel_->setFont(dateFont());
    visibilityLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    visibilityLabel_->sizeToFit();
    const platform::Rect date = dateLabel_->frame();
    if (!isMultiTweetView()) {
        // No gap is added because the visibility text begins with its own separator.
        visibilityLabel_->setFrame(
            platform::Rect(platform::Point(date.maxX(), date.minY()), visibilityLabel_->frame().size));
        return;
    }
    const platform::Rect author = authorLabel_->frame();
    const float right
        = serviceImageViews_.empty() ? contentFrame().maxX() : serviceImageViews_.front()->frame().minX() - 5;
    setRightEdge(visibilityLabel_.get(), right);
    setFrameOriginY(visibilityLabel_.get(), author.maxY() - visibilityLabel_->frame().height() - 1);
    setRightEdge(dateLabel_.get(), visibilityLabel_->frame().minX());
    const float overlap = author.maxX() + 6 - dateLabel_->frame().minX();
    // Moves the date clear of the name but keeps its right end: with the name ending at 200 and a
    // date from 190 to 240, the overlap is 16 and the date becomes 206 to 240.
    if (overlap > 0) {
        const platform::Rect moved = dateLabel_->frame();
        dateLabel_->setFrame(
            platform::Rect(moved.minX() + overlap, moved.minY(), moved.width() - overlap, moved.height()));
    }
}

void TSStatusUpdateView::updateAuthorImageViewSize()
{
    // Outside the compact form the name starts 4 above the avatar, so taking off 8 leaves 4 at
    // both ends: a name top of 196 and a date bottom of 240 give a side of 36, from 200 to 236.
    // The side is at least 24, also for an avatar that started out empty.
    const float side = std::max(24.0f, dateLabel_->frame().maxY() - authorLabel_->frame().minY() - 8);
    const float previous = authorAvatarView_->frame().height();
    const platform::Rect avatar = authorAvatarView_->frame();
    authorAvatarView_->setFrame(
        platform::Rect(avatar.origin, platform::Size(std::floor(side), std::floor(side))));
    // The avatar spans the name and date lines; what stands beside it moves along.
    const float shift = side - previous;
    // The visibility label may not have been made yet, so the loop below skips null entries. A
    // view newly placed beside the avatar belongs in this list, or the growing avatar would cover
    // it.
    std::vector<platform::View*> beside { authorLabel_.get(), dateLabel_.get(), visibilityLabel_.get() };
    for (const auto& icon : serviceImageViews_)
        beside.push_back(icon.get());
    for (platform::View* view : beside) {
        if (view)
            setFrameOriginX(view, view->frame().minX() + shift);
    }
}

void TSStatusUpdateView::layoutProvenanceViews()
{
    if (!shouldShowProvenance()) {
        // Uses alpha instead of hiding, because the end of this method takes an alpha of 0 as the
        // sign that the line must fade in again.
        platform::View::performWithoutAnimation([this] {
            if (provenanceLabel_)
                provenanceLabel_->setAlpha(0);
            if (provenanceImageView_)
                provenanceImageView_->setAlpha(0);
        });
        return;
    }
    const auto image = provenanceImage();
    if (image) {
        if (!provenanceImageView_) {
            provenanceImageView_ = TSImageView::create();
            addSubview(provenanceImageView_);
        }
        provenanceImageView_->setImage(image);
        // Only the size is final here; the position is set once the label has its frame.
        provenanceImageView_->setFrame(platform::Rect(platform::Point(), image->size()));
    }
    if (!provenanceLabel_) {
        provenanceLabel_ = std::make_shared<platform::Label>();
        provenanceLabel_->setUserInteractionEnabled(true);
        provenanceLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingMiddle);
        addSubview(provenanceLabel_);
    }
    provenanceLabel_->setText(provenanceString());
    provenanceLabel_->setFont(dateFont());
    provenanceLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    provenanceLabel_->setBackgroundColor(backgroundColor());
    provenanceLabel_->sizeToFit();
    const platform::Rect author = authorLabel_->frame();
    float x = author.minX();
    if (image && provenanceImageView_) {
        setFrameOriginX(provenanceImageView_.get(), author.minX());
        // The text moves right to make room for the icon and a gap of 4; without an icon it lines
        // up with the author's name.
        x = provenanceImageView_->frame().maxX() + 4;
    }
    // Below the text in the compact form, where the date shares the name's line, and below the
    // date otherwise.
    const float y = isMultiTweetView() ? textLabel_->frame().maxY() + 1 : dateLabel_->frame().maxY() + 3;
    const platform::Rect label = provenanceLabel_->frame();
    // The natural width is cut at the right edge of the content, and the label then shortens its
    // text in the middle.
    provenanceLabel_->setFrame(
        platform::Rect(x, y, std::min(label.width(), contentFrame().maxX() - x), label.height()));
    if (image && provenanceImageView_) {
        // Has to wait until the label's frame is final, since the icon is centred on it.
        centerVerticallyWith(provenanceImageView_.get(), provenanceLabel_.get());
        if (isMultiTweetView())
            setFrameOriginY(provenanceImageView_.get(), provenanceImageView_->frame().minY() + 1);
    }
    // The label's alpha decides for both views, so the icon fades in together with the text.
    if (provenanceLabel_->alpha() == 0) {
        fadeIn(*provenanceLabel_);
        if (provenanceImageView_)
            fadeIn(*provenanceImageView_);
    }
}
