/*
 * Lays out a card that credits an item to its author, on one line that is filled from left to
 * right: who flipped it, an arrow, the author's avatar and name, the date, visibility and
 * activity, with a magazine line and the author's text below and a button bar at the right.
 * Everything shown derives from the author item, which is resolved lazily from the item and the
 * feed and kept until the item changes. Views are made when a layout pass first needs them, and
 * later passes place them again. Tap handling reads the frames that layout left behind, so it
 * reflects the last pass.
 */
#include "pad/items/TSSocialCardView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringLocalization.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "model/TSComment.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSLike.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSShare.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOrientation.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSHinting.h"
#include "user/TSService.h"

#include <cfloat>
#include <cmath>

using platform::Color;
using platform::Rect;
using platform::Size;

namespace {

// Read in two places: preferredHeightForWidth asks the bar for its width before a view exists, and
// layoutBackgroundAndButtonBar has it make the view. Both cope with an empty slot.
platform::InstalledSlot<TSSocialCardView::ButtonBar>& buttonBarSlot()
{
    return platform::installedSlot<TSSocialCardView::ButtonBar>();
}

// Null when there is no catalogue or when the entry found is not a TSService, so the result has to
// be checked before use.
std::shared_ptr<TSService> serviceNamed(const QString& name)
{
    const auto catalogue = TSServiceCatalogue::shared();
    return catalogue ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(name)) : nullptr;
}

// Gives an empty string for a null item or one without a magazine link, so callers can test the
// name alone.
QString cardMagazineName(const std::shared_ptr<TSItem>& item)
{
    const auto link = item ? item->magazineSectionLink() : nullptr;
    return link ? link->displayName() : QString();
}

// Links the range of the name in the text to the section; a name not found gets nothing.
void linkName(TSAttributedText& string, const QString& text, const QString& name, bool last,
    const std::shared_ptr<TSSectionLink>& link)
{
    // An empty name would be found at position 0 and style an empty range, so it is turned away
    // before the search.
    if (name.isEmpty() || !link)
        return;
    // The two names in a combined line can be equal. In a text such as "in Art from Art" the
    // search from the front finds the magazine and the search from the back finds the earlier one,
    // so each gets its own link.
    const int at = last ? text.lastIndexOf(name) : text.indexOf(name);
    if (at < 0)
        return;
    const platform::Range range(at, name.length());
    string.setValue(TSAttributedText::Value(link->showSectionURLString()), kTSURLAttributeName, range);
    string.setColor(TSColorPalette::tessaryLinkColor(), range);
    string.setFont(TSSocialCardView::authorMagazineFont(), range);
}

float centred(float container, float height)
{
    // Goes negative when the content is taller than its container: 50 in 40 gives -5, which lets
    // it overhang equally at both ends.
    return TSRoundToScreenGrid((container - height) / 2);
}

std::shared_ptr<TSLabel> makeLabel(platform::View& parent, std::uint32_t lines)
{
    auto label = std::make_shared<TSLabel>();
    label->setMaxNumberOfLines(lines);
    parent.addSubview(label);
    return label;
}

// What the label needs to show its string within the width, measured as the label draws. One point
// of slack: a label framed at exactly its measured width may still end its one line early.
Size fittingSize(const TSLabel& label, float width = 100000)
{
    // A negative width, as when a line has run past its limit, is measured as 0. The extra point
    // is added after rounding up: a measured 99.2 becomes 100 and then 101, so the result can be
    // slightly wider than the width asked for.
    const Size s = label.sizeThatFits(Size(std::max(0.0f, width), 100000));
    return Size(std::ceil(s.width) + 1, std::ceil(s.height));
}

void sizeLabelToFit(TSLabel& label)
{
    setFrameSize(&label, fittingSize(label));
}

} // namespace

void TSSocialCardView::setButtonBar(ButtonBar bar)
{
    // Filled once, by the social buttons: a second fill asserts and keeps the first, so nothing is
    // silently replaced. An empty bar empties the slot.
    if (bar && buttonBarSlot().get()) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("The social cards' button bar is installed twice; the first one stays"));
        return;
    }
    buttonBarSlot().set(std::move(bar));
}

TSSocialCardView::TSSocialCardView(const Rect& frame)
    : TSView(frame)
{
}

TSSocialCardView::~TSSocialCardView() = default;

void TSSocialCardView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // Setting the same item again keeps the observations and the cached author; the comparison is
    // by pointer, not by content.
    if (item == item_)
        return;
    itemTokens_.clear();
    item_ = item;
    // The author, its known flag and the magazine string all derive from the old item, so they are
    // dropped together, before authorItem() is called below. With the flag still true, that call
    // would return the cleared pointer.
    authorItem_.reset();
    authorItemKnown_ = false;
    authorMagazineAttributedString_.reset();
    // Observes the author item and not the item itself, since the counts on the card are the
    // author's. The author is resolved by this call, with feed_ as it stands now.
    startObservingItem(authorItem());
    setNeedsLayout();
}

void TSSocialCardView::setUseTranslucentToolbar(bool use)
{
    // The switch itself happens in the next layout pass, which adds or removes the backing view
    // and recolours the labels.
    if (use == useTranslucentToolbar_)
        return;
    useTranslucentToolbar_ = use;
    setNeedsLayout();
}

void TSSocialCardView::startObservingItem(const std::shared_ptr<TSItem>& item)
{
    // The observations live in itemTokens_, which setItem clears before it moves on to another
    // item. The handlers hold a plain this, so they must not outlive the card.
    if (!item)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    const platform::SenderIdentity sender(item);
    // Compares with the field and not with authorItem(), so a notification cannot set off the
    // resolving of an author. One without a sender is ignored.
    auto isAuthor
        = [this](const platform::Notification& n) { return n.sender() && n.sender() == authorItem_; };
    itemTokens_.push_back(center.addObserver(
        kTSSocialActionRemovedNotification, sender, [this, isAuthor](const platform::Notification& n) {
            if (isAuthor(n))
                setNeedsLayout();
        }));
    itemTokens_.push_back(center.addObserver(kTSSocialActionDraftStateDidChangeNotification, sender,
        [this, isAuthor](const platform::Notification& n) {
            if (isAuthor(n))
                setNeedsLayout();
        }));
    itemTokens_.push_back(center.addObserver(
        kTSSocialActionPerformedNotification, sender, [this, isAuthor](const platform::Notification& n) {
            if (isAuthor(n))
                socialActionPerformed(n);
        }));
}

void TSSocialCardView::socialActionPerformed(const platform::Notification& notification)
{
    // The items added by the action travel in the notification's user info. Anything but an array
    // under this key means there is nothing to show, and the card is left as it is.
    const platform::Value added = notification.userInfo().value(kTSItemNewReferredByItemsKey);
    if (!added.isArray())
        return;
    for (const auto& value : added.elements()) {
        const auto object = value.toObject();
        if (std::dynamic_pointer_cast<TSComment>(object) || std::dynamic_pointer_cast<TSShare>(object)
            || std::dynamic_pointer_cast<TSLike>(object)) {
            // One comment, share or like is enough, since a single layout pass reads all the
            // counts again. Additions of other kinds do not cause a layout here.
            setNeedsLayout();
            return;
        }
    }
}

// --- Derived values ------------------------------------------------------------------------------

const std::shared_ptr<TSItem>& TSSocialCardView::authorItem()
{
    // Resolved once per item: the attribution controller's answer comes first if there is a feed,
    // then the album of a picture, then the item itself. With an item set the result is therefore
    // not null. Without one nothing is marked as known, so a later call tries again. The reference
    // returned is to the member and changes with setItem.
    if (!authorItemKnown_ && item_) {
        authorItemKnown_ = true;
        if (feed_)
            authorItem_ = TSAttributionController::displayedAuthorItemForItem(
                item_, *feed_, shouldShowFlippedByViews());
        if (!authorItem_) {
            const auto picture = std::dynamic_pointer_cast<TSPicture>(item_);
            const auto album = picture ? picture->album() : nullptr;
            authorItem_ = album ? std::static_pointer_cast<TSItem>(album) : item_;
        }
    }
    return authorItem_;
}

std::shared_ptr<TSItem> TSSocialCardView::flippedByItem() const
{
    // Worked out afresh at each call, unlike the author, and null when there is no feed.
    return item_ && feed_ ? TSAttributionController::displayedFlippedByItemForItem(item_, *feed_) : nullptr;
}

QString TSSocialCardView::flippedByAuthorName() const
{
    const auto flipped = flippedByItem();
    if (!flipped)
        return QString();
    // The user name stands in when the display name is empty.
    return flipped->authorDisplayName().isEmpty() ? flipped->authorUsername() : flipped->authorDisplayName();
}

QString TSSocialCardView::flippedBySubtitle() const
{
    return platform::format(
        TSLocalizedStringForKey(QStringLiteral("IN_MAGAZINE_FORMAT")), cardMagazineName(flippedByItem()));
}

QString TSSocialCardView::authorName()
{
    return TSAttributionController::displayedAuthorNameForItem(authorItem());
}

std::shared_ptr<platform::Object> TSSocialCardView::authorImage()
{
    const auto& author = authorItem();
    // A status update carries its author's picture itself; other items borrow the image of the
    // section their author links to, and have none without that link.
    if (!author)
        return nullptr;
    if (std::dynamic_pointer_cast<TSStatusUpdate>(author))
        return author->authorImage();
    const auto link = author->authorSectionLink();
    return link ? std::static_pointer_cast<platform::Object>(link->sectionImage()) : nullptr;
}

bool TSSocialCardView::shouldShowAuthorImage()
{
    // A status update keeps its avatar place even when its image is null. Other items get one only
    // if there is an image to put in it.
    return std::dynamic_pointer_cast<TSStatusUpdate>(authorItem()) != nullptr || authorImage() != nullptr;
}

bool TSSocialCardView::shouldShowAuthorServiceImage()
{
    const auto& author = authorItem();
    if (!std::dynamic_pointer_cast<TSStatusUpdate>(author))
        return false;
    const auto service = serviceNamed(author->socialServiceName());
    // Asks for the same size and style of icon that layoutMetadataLine appends. A true result
    // therefore also tells that method that the service is not null.
    return service && service->serviceIconForSize(16, !useTranslucentToolbar_) != nullptr;
}

bool TSSocialCardView::shouldShowAuthorMagazineNameInAuthorMagazineLabel()
{
    const auto& author = authorItem();
    const auto link = author ? author->magazineSectionLink() : nullptr;
    // Inside the magazine's own feed its name would say nothing new, so it is left out when the
    // identifiers match. Without a feed a name that is not empty is shown.
    return link && !link->displayName().isEmpty() && (!feed_ || link->identifier() != feed_->identifier());
}

bool TSSocialCardView::shouldShowOriginalFlipInAuthorMagazineLabel()
{
    const auto& author = authorItem();
    const auto original = author ? author->originalFlipItem() : nullptr;
    // Credits an earlier flip if it sits in a named magazine, came through the own service and was
    // made by somebody else. Testing original first also guards author, because a null author
    // leaves original null.
    return original && !cardMagazineName(original).isEmpty()
        && original->serviceName() == TSAttributionController::kOwnServiceName
        && original->authorID() != author->authorID();
}

bool TSSocialCardView::shouldShowAuthorMagazineLabel()
{
    return shouldShowAuthorMagazineNameInAuthorMagazineLabel()
        || shouldShowOriginalFlipInAuthorMagazineLabel();
}

const std::shared_ptr<TSAttributedText>& TSSocialCardView::authorMagazineAttributedString()
{
    // Built on first use and kept until setItem drops it. The two show flags choose the format; if
    // neither holds, the text is empty and no link is set.
    if (!authorMagazineAttributedString_) {
        const auto& author = authorItem();
        const QString magazine = cardMagazineName(author);
        const auto original = author ? author->originalFlipItem() : nullptr;
        const QString earlier = cardMagazineName(original);
        const bool showMagazine = shouldShowAuthorMagazineNameInAuthorMagazineLabel();
        const bool showEarlier = shouldShowOriginalFlipInAuthorMagazineLabel();
        QString text;
        if (showMagazine && showEarlier)
            text = platform::format(
                TSLocalizedStringForKey(QStringLiteral("IN_MAGAZINE_FROM_USER_FORMAT")), magazine, earlier);
        else if (showMagazine)
            text = platform::format(TSLocalizedStringForKey(QStringLiteral("IN_MAGAZINE_FORMAT")), magazine);
        else if (showEarlier)
            text = platform::format(TSLocalizedStringForKey(QStringLiteral("FROM_USER_FORMAT")), earlier);
        auto string = TSAttributedText::attributedStringWithText(
            text, authorMagazineFont(), TSColorPalette::secondaryTextColor());
        const auto section = feed_ ? feed_->section() : nullptr;
        const auto link = author ? author->magazineSectionLink() : nullptr;
        // The magazine name stays plain text when its link leads to the section already open. This
        // compares with the feed's section, whereas showing the name at all depends on the feed's
        // own identifier.
        if (showMagazine && link && (!section || link->identifier() != section->identifier()))
            linkName(*string, text, magazine, false, link);
        // showEarlier implies that original is not null. The search runs from the end because both
        // formats are expected to put the earlier magazine after the other one.
        if (showEarlier)
            linkName(*string, text, earlier, true, original->magazineSectionLink());
        authorMagazineAttributedString_ = string;
    }
    return authorMagazineAttributedString_;
}

QString TSSocialCardView::socialActivityIconName()
{
    const auto& author = authorItem();
    if (!author)
        return QString();
    const auto service = serviceNamed(author->socialServiceName());
    // The counts as the social layer shows them: a tweet's likes are its retweets.
    const bool twitter = author->socialServiceName() == QStringLiteral("twitter");
    // For twitter the shares take the place of the likes: 3 shares and 5 likes give 3, while 0
    // shares and 5 likes give 0 and fall through to the comment test. The generic count matters
    // only for services with their own term for an item.
    const std::uint32_t likes = twitter ? author->shareCount() : author->likeCount();
    const std::uint32_t generic = service && service->hasCustomItemTerm() ? author->genericCount() : 0;
    if (likes > 0) {
        const QString style = service ? service->likeIconStyle() : QString();
        if (style == QStringLiteral("heart"))
            return QStringLiteral("mini-heart.png");
        // A non-empty style can only have come from the service, so service is not null in this
        // branch. Star is shared by several meanings, which the service's identifier and share
        // style tell apart.
        if (style == QStringLiteral("star")) {
            if (service->identifier() == QStringLiteral("twitter"))
                return QStringLiteral("mini-retweet.png");
            if (service->shareIconStyle() == QStringLiteral("reblog"))
                return QStringLiteral("mini-reblog.png");
            return QStringLiteral("mini-star.png");
        }
        if (style == QStringLiteral("thumbsUp"))
            return QStringLiteral("mini-like.png");
        // Likes take precedence over comments: with likes present but an unknown style there is no
        // icon, even if there are comments too.
        return QString();
    }
    if (author->commentCount() > 0 || generic > 0)
        return QStringLiteral("mini-comment.png");
    return QString();
}

float TSSocialCardView::textFontSize()
{
    // The leading colons reach the free function; without them the member would call itself
    // without end.
    return ::textFontSize();
}

std::shared_ptr<const platform::Font> TSSocialCardView::titleFontForText(const QString& text)
{
    // Text with CJK characters is set one point larger than other titles.
    return defaultFontOfSize(textFontSize() + (ts_containsCJKCharacters(text) ? 1 : 0), 2);
}

std::shared_ptr<const platform::Font> TSSocialCardView::statusUpdateFont()
{
    return defaultFontOfSize(textFontSize(), 1);
}

std::shared_ptr<const platform::Font> TSSocialCardView::authorMagazineFont()
{
    return defaultFontOfSize(textFontSize(), 1);
}

std::shared_ptr<const platform::Font> TSSocialCardView::metadataFont()
{
    return defaultFontOfSize(metadataFontSize(), 1);
}

Color TSSocialCardView::barBackgroundColor() const
{
    return TSColorPalette::pageColor();
}

// --- Geometry ------------------------------------------------------------------------------------

float TSSocialCardView::statusUpdateTextHeightForWidth(float width)
{
    // The text is measured in full and then cut to the allowed number of lines. With 90 measured,
    // lines of 18 and a maximum of 3, the height is min(90, 54) + 1 = 55. An author that is not a
    // status update is measured as empty text.
    const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(authorItem());
    const auto string = TSAttributedText::attributedStringWithText(
        status ? status->plainText() : QString(), statusUpdateFont());
    const float height = TSLabel::sizeWithAttributedString(string.get(), Size(width, 1000)).height;
    return std::min(height, string->maxSingleLineHeight() * float(maxStatusLineCount_)) + 1;
}

float TSSocialCardView::preferredHeightForWidth(float width)
{
    const auto bar = buttonBarSlot().get();
    const float barWidth = bar ? bar.width(authorItem(), feed_) : 0;
    // Repeats the sums of the layout so that text wraps alike in both. At width 700, with a bar
    // 100 wide and the avatar ending at 60, this gives 700 - 10 - 100 - 8 - 20 - 68 = 494. The
    // layout's right limit of 562 less a text start of 68 is 494 too. A change to one margin needs
    // the same change in the other.
    const float textWidth = width - 10 - barWidth - 8 - 20 - (authorImageFrame().maxX() + 8);
    float height = statusUpdateTextHeightForWidth(textWidth);
    if (shouldShowAuthorMagazineLabel())
        height += std::ceil(authorMagazineFont()->lineHeight() + 1);
    // A text height of 55 and a magazine line of 20 give 109 with the fixed 34 around them; short
    // cards are raised to the minimum.
    return std::max(height + 34, kMinimumHeight);
}

Size TSSocialCardView::sizeThatFits(Size size) const
{
    // Measuring may resolve and cache the author, which a const method cannot do directly. The
    // width asked for is returned unchanged.
    return Size(size.width, const_cast<TSSocialCardView*>(this)->preferredHeightForWidth(size.width));
}

Rect TSSocialCardView::authorImageFrame() const
{
    // The avatar shrinks on a card lower than its usual side. Its left edge comes from the arrow's
    // current frame, so the flipped-by block has to be laid out before this is used for placing.
    const float side = std::min(kAvatarSide, bounds().size.height);
    const float x = shouldShowFlippedByViews() && flippedByArrowImageView_
        ? flippedByArrowImageView_->frame().maxX() + 14
        : kInset;
    return Rect(x, kInset, side, side);
}

void TSSocialCardView::layoutSubviews()
{
    TSView::layoutSubviews();
    // The later steps use the author without testing it for null, so layout stops here when there
    // is no item.
    if (!authorItem())
        return;
    // Carries the running left edge, the right limit and whether the metadata still fits from step
    // to step. The order matters: the avatar starts after the arrow, the metadata after the name,
    // and the magazine line takes its left edge from the name.
    LineState line;
    line.rightLimit = layoutBackgroundAndButtonBar();
    // Read after the background step has set it, so the labels get the page colour on an opaque
    // card and clear on a translucent one.
    line.background = backgroundColor();
    line.opaqueIcons = !useTranslucentToolbar_;
    layoutFlippedByBlock(line);
    layoutAuthorAvatarAndName(line);
    layoutMetadataLine(line);
    layoutMagazineAndText(line);
}

float TSSocialCardView::layoutBackgroundAndButtonBar()
{
    const Rect b = bounds();
    // 1. Background.
    if (useTranslucentToolbar_) {
        if (!translucentToolbar_) {
            translucentToolbar_ = std::make_shared<platform::View>();
            translucentToolbar_->setClipsToBounds(true);
            translucentToolbar_->setBackgroundColor(Color::white(0.97f, 0.85f));
            // Goes in at index 0 to lie behind everything else on the card. The card's own
            // background is then cleared so that the translucency can show.
            insertSubview(translucentToolbar_, 0);
        }
        translucentToolbar_->setFrame(b);
        setBackgroundColor(Color::clear());
    } else {
        if (translucentToolbar_) {
            translucentToolbar_->removeFromSuperview();
            translucentToolbar_.reset();
        }
        setBackgroundColor(barBackgroundColor());
    }

    // 2. Top divider.
    if (!topDividerView_) {
        topDividerView_ = std::make_shared<platform::View>(Rect(0, 0, 0, TSHairlineThickness()));
        topDividerView_->setBackgroundColor(Color::white(234.0f / 255.0f, 1));
        topDividerView_->setOpaque(true);
        addSubview(topDividerView_);
    }
    // The divider is made with no width; its height stays one hairline and the width follows the
    // card at each pass.
    setFrameWidth(topDividerView_.get(), b.size.width);

    // 3. Button bar.
    if (!buttonView_) {
        // The bar is tried again at each pass until one is made, so a card laid out before the
        // slot was filled still gets its buttons later.
        if (const auto bar = buttonBarSlot().get()) {
            buttonView_ = bar.make(authorItem(), feed_);
            if (buttonView_) {
                buttonView_->sizeToFit();
                addSubview(buttonView_);
            }
        }
    }
    if (buttonView_) {
        const Size s = buttonView_->frame().size;
        // Centred on a low card but held near the top of a tall one: a bar 40 high sits at 5 on a
        // card of 50, and at 10 on a card of 100, where the centre would be 30.
        buttonView_->setFrame(Rect(b.size.width - s.width - 18,
            std::min(10.0f, centred(b.size.height, s.height)), s.width, s.height));
    }
    // The right limit for all text on the line. With a width of 700 and a bar of 100, the bar
    // starts at 582 and the limit is 562; without a bar it is 680.
    return (buttonView_ ? buttonView_->frame().origin.x : b.size.width) - 20;
}

void TSSocialCardView::layoutFlippedByBlock(LineState& line)
{
    const Rect b = bounds();
    // 4–5. Flipped-by block.
    const auto flipped = flippedByItem();
    // This block has to finish before the author's avatar is placed, as everything after it starts
    // from the arrow's right edge.
    if (flipped) {
        if (!flippedByAvatarView_) {
            flippedByAvatarView_ = std::make_shared<TSAvatarView>();
            flippedByAvatarView_->setImage(
                std::static_pointer_cast<platform::Object>(flipped->authorImage()));
            addSubview(flippedByAvatarView_);
        }
        flippedByAvatarView_->setFrame(Rect(kInset, kInset, kAvatarSide, kAvatarSide));
        if (!flippedByTitleLabel_) {
            flippedByTitleLabel_ = makeLabel(*this, 1);
            const QString name = flippedByAuthorName();
            auto string = TSAttributedText::attributedStringWithText(
                name, titleFontForText(name), TSColorPalette::textColor());
            string->setLineBreakMode(platform::LineBreakMode::CharWrap);
            const auto service = serviceNamed(flipped->socialServiceName());
            if (const auto icon = service ? service->serviceIconForSize(16, line.opaqueIcons) : nullptr)
                string->appendImage(std::shared_ptr<const TSRemoteImage>(icon),
                    Size(metadataFontSize(), metadataFontSize()), 4, 1);
            flippedByTitleLabel_->setAttributedString(string);
        }
        flippedByTitleLabel_->setBackgroundColor(line.background);
        const bool hasMagazine = !cardMagazineName(flipped).isEmpty();
        // The subtitle label is made only once a magazine name exists, so the code below has to
        // allow for it being null.
        if (hasMagazine && !flippedBySubtitleLabel_) {
            flippedBySubtitleLabel_ = makeLabel(*this, 1);
            flippedBySubtitleLabel_->setAttributedString(
                TSAttributedText::attributedStringWithText(flippedBySubtitle(),
                    defaultFontOfSize(textFontSize(), 1), TSColorPalette::veryLightTextColor()));
        }
        if (flippedBySubtitleLabel_) {
            flippedBySubtitleLabel_->setHidden(!hasMagazine);
            flippedBySubtitleLabel_->setBackgroundColor(line.background);
        }
        // Keeps long names from taking the line away from the author; there is room for more in
        // landscape.
        const float cap
            = platform::isLandscape(platform::Application::shared().statusBarOrientation()) ? 300 : 200;
        for (TSLabel* label : { flippedByTitleLabel_.get(), flippedBySubtitleLabel_.get() }) {
            if (!label)
                continue;
            // The label is first restored to its natural size and then capped. Capping alone would
            // leave it narrow after a turn from portrait to landscape.
            sizeLabelToFit(*label);
            setFrameWidth(label, std::min(frameWidth(label), cap));
        }
        const Rect avatar = flippedByAvatarView_->frame();
        const float titleX = avatar.maxX() + 8;
        // A name alone is centred on the avatar. With a magazine the two lines are stacked,
        // starting a little above the avatar's top.
        if (!hasMagazine) {
            setFrameOrigin(flippedByTitleLabel_.get(),
                platform::Point(titleX,
                    avatar.origin.y + centred(avatar.size.height, frameHeight(flippedByTitleLabel_.get()))));
        } else {
            setFrameOrigin(flippedByTitleLabel_.get(), platform::Point(titleX, avatar.origin.y - 3));
            setFrameOrigin(flippedBySubtitleLabel_.get(),
                platform::Point(titleX, bottomEdge(flippedByTitleLabel_.get()) + 1));
        }
        if (!flippedByArrowImageView_) {
            flippedByArrowImageView_ = platform::ImageView::create();
            flippedByArrowImageView_->setImage(ts_imageNamed(QStringLiteral("social-card-via-arrow.png")));
            flippedByArrowImageView_->sizeToFit();
            addSubview(flippedByArrowImageView_);
        }
        float labelsRight = rightEdge(flippedByTitleLabel_.get());
        // The arrow clears the wider of the two lines, but a hidden subtitle does not count.
        if (hasMagazine && flippedBySubtitleLabel_)
            labelsRight = std::max(labelsRight, rightEdge(flippedBySubtitleLabel_.get()));
        flippedByArrowImageView_->setFrame(
            Rect(labelsRight + 16, 0, frameWidth(flippedByArrowImageView_.get()), b.size.height));
        flippedByAvatarView_->setHidden(false);
        flippedByArrowImageView_->setHidden(false);
        // The 14 matches the one in authorImageFrame, so the avatar lands where the running edge
        // says. Labels ending at 200 with an arrow 12 wide put the arrow at 216 to 228 and the
        // next view at 242.
        line.x = flippedByArrowImageView_->frame().maxX() + 14;
    } else {
        if (flippedByAvatarView_)
            flippedByAvatarView_->setHidden(true);
        if (flippedByArrowImageView_)
            flippedByArrowImageView_->setHidden(true);
    }
}

void TSSocialCardView::layoutAuthorAvatarAndName(LineState& line)
{
    const Rect b = bounds();
    // 6. Author avatar.
    const bool showAvatar = shouldShowAuthorImage();
    if (showAvatar) {
        if (!authorImageView_) {
            authorImageView_ = std::make_shared<TSAvatarView>();
            authorImageView_->setAccessibilityLabel(
                TSLocalizedStringForKey(QStringLiteral("VIEW_USER_PROFILE")));
            authorImageView_->setImage(authorImage());
            addSubview(authorImageView_);
        }
        authorImageView_->setFrame(authorImageFrame());
        authorImageView_->setHidden(false);
        // Without an avatar the running edge is left alone, and the name starts where the avatar
        // would have been.
        line.x = authorImageView_->frame().maxX() + 8;
    } else if (authorImageView_) {
        authorImageView_->setHidden(true);
    }

    // 7. What the name's place depends on.
    const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(authorItem());
    const bool hasText = status && !status->text().isEmpty();
    const bool showMagazine = shouldShowAuthorMagazineLabel();

    // 8. Author's name.
    if (!authorLabel_) {
        authorLabel_ = makeLabel(*this, 1);
        const QString name = authorName();
        authorLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
            name, titleFontForText(name), TSColorPalette::textColor()));
        sizeLabelToFit(*authorLabel_);
    }
    authorLabel_->setBackgroundColor(line.background);
    {
        const Size fit = fittingSize(*authorLabel_);
        // The name gives way to the button bar. If the line is already past its limit this is
        // negative, and it is raised to 0 when the frame is set.
        const float width = std::min(fit.width, line.rightLimit - line.x);
        const float height = fit.height;
        float y = 0;
        // With nothing below it the name is centred, on the avatar if there is one and otherwise
        // on the card. With a second line it is aligned to the top instead.
        if (!showMagazine && !hasText) {
            if (showAvatar && authorImageView_)
                y = authorImageView_->frame().origin.y
                    + centred(authorImageView_->frame().size.height, height);
            else
                y = centred(b.size.height, height);
        } else {
            const float top = showAvatar && authorImageView_ ? authorImageView_->frame().origin.y : kInset;
            float offset = 0;
            // Moves the name up by an amount that depends on the reader's text size: a top of 10
            // with setting 1 gives 5. Other settings leave it at the top unchanged.
            switch (TSPreferences::sharedInstance()->textSize()) {
            case 0:
                offset = -3;
                break;
            case 1:
                offset = -5;
                break;
            case 2:
                offset = -8;
                break;
            default:
                break;
            }
            y = top + offset;
        }
        authorLabel_->setFrame(Rect(line.x, y, std::max(0.0f, width), height));
        line.x = authorLabel_->frame().maxX();
    }
}

void TSSocialCardView::layoutMetadataLine(LineState& line)
{
    const auto& author = authorItem();
    const auto service = serviceNamed(author->socialServiceName());

    // 9. Date, with the service's icon before it.
    if (!dateLabel_) {
        dateLabel_ = makeLabel(*this, 1);
        auto string = std::make_shared<TSAttributedText>();
        // The test also covers the service being null, which is why it is used here without a
        // check.
        if (shouldShowAuthorServiceImage()) {
            const float side = metadataFontSize() - 2;
            string->appendImage(
                std::shared_ptr<const TSRemoteImage>(service->serviceIconForSize(16, line.opaqueIcons)),
                Size(side, side), 4, 1);
        }
        string->appendString(
            TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(author->postedDate()),
            metadataFont(), TSColorPalette::secondaryTextColor());
        dateLabel_->setAttributedString(string);
        sizeLabelToFit(*dateLabel_);
    }
    dateLabel_->setBackgroundColor(line.background);
    // Starts 8 after the name and 2 below its top. The labels that follow take their vertical
    // place from the date.
    setFrameOrigin(dateLabel_.get(), platform::Point(line.x + 8, authorLabel_->frame().origin.y + 2));
    // The metadata is dropped from the right: once the date does not fit, fits turns false and
    // visibility and activity are hidden as well, even if one of them alone would be short enough.
    if (rightEdge(dateLabel_.get()) > line.rightLimit) {
        dateLabel_->setHidden(true);
        line.fits = false;
    } else {
        dateLabel_->setHidden(false);
        line.x = rightEdge(dateLabel_.get());
    }

    // 10. Visibility.
    if (!author->visibilityDisplayName().isEmpty() && line.fits) {
        if (!visibilityLabel_) {
            visibilityLabel_ = makeLabel(*this, 1);
            // The text begins with the separator, which makes the gap to the date, so the label is
            // placed at the running edge without extra space.
            visibilityLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
                TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR"))
                    + author->visibilityDisplayName(),
                metadataFont(), TSColorPalette::secondaryTextColor()));
            sizeLabelToFit(*visibilityLabel_);
        }
        visibilityLabel_->setBackgroundColor(line.background);
        setFrameOrigin(visibilityLabel_.get(), platform::Point(line.x, frameOriginY(dateLabel_.get())));
        if (rightEdge(visibilityLabel_.get()) > line.rightLimit) {
            visibilityLabel_->setHidden(true);
            line.fits = false;
        } else {
            visibilityLabel_->setHidden(false);
            line.x = rightEdge(visibilityLabel_.get());
        }
    } else if (visibilityLabel_) {
        visibilityLabel_->setHidden(true);
    }

    // 11. Social activity.
    const QString activity = TSAttributionController::commentaryForItem(author);
    // Needs a known service as well as some commentary, and room left by the two labels before it.
    if (!activity.isEmpty() && service && line.fits) {
        if (!socialLikeImageView_) {
            const QString iconName = socialActivityIconName();
            // Having no icon is allowed: the activity text is then shown by itself.
            if (const auto icon = iconName.isEmpty() ? nullptr : ts_imageNamed(iconName)) {
                platform::View::performWithoutAnimation([&] {
                    socialLikeImageView_ = platform::ImageView::create(
                        Rect(Rect(0, 0, icon->size().width, icon->size().height)));
                    socialLikeImageView_->setImage(icon);
                    addSubview(socialLikeImageView_);
                });
            }
        }
        if (!socialActivityLabel_)
            socialActivityLabel_ = makeLabel(*this, 1);
        socialActivityLabel_->setBackgroundColor(line.background);
        // The text is set at each pass because the counts can change while the card is up; the
        // handlers for social actions rely on this when they ask for a layout.
        socialActivityLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
            activity, metadataFont(), TSColorPalette::secondaryTextColor()));
        // Placed without animation so that the icon does not slide across the line when the card
        // is laid out inside an animation.
        platform::View::performWithoutAnimation([&] {
            if (socialLikeImageView_) {
                const Rect date = dateLabel_->frame();
                const Size s = socialLikeImageView_->frame().size;
                socialLikeImageView_->setFrame(Rect(
                    line.x + 8, date.origin.y + centred(date.size.height, s.height) + 1, s.width, s.height));
                line.x = socialLikeImageView_->frame().maxX();
            }
        });
        // Less than 60 is treated as too little for readable text, and icon and label go together.
        // With a limit of 562, an edge at 510 leaves 52 and hides both; an edge at 500 leaves 62
        // and shows them, the label starting at 504.
        if (line.rightLimit - line.x < 60) {
            if (socialLikeImageView_)
                socialLikeImageView_->setHidden(true);
            socialActivityLabel_->setHidden(true);
        } else {
            const Size fit = fittingSize(*socialActivityLabel_, line.rightLimit - line.x);
            socialActivityLabel_->setFrame(
                Rect(line.x + 4, frameOriginY(dateLabel_.get()), fit.width, fit.height));
            if (socialLikeImageView_)
                socialLikeImageView_->setHidden(false);
            socialActivityLabel_->setHidden(false);
        }
    } else {
        if (socialLikeImageView_)
            socialLikeImageView_->setHidden(true);
        if (socialActivityLabel_)
            socialActivityLabel_->setHidden(true);
    }
}

void TSSocialCardView::layoutMagazineAndText(const LineState& line)
{
    // 12–13. The magazine line under the name.
    float y = authorLabel_->frame().maxY() + 1;
    // The magazine line and the text share the name's left edge, so they line up under it and not
    // under the avatar.
    const float textX = authorLabel_->frame().origin.x;
    if (shouldShowAuthorMagazineLabel()) {
        if (!authorMagazineLabel_)
            authorMagazineLabel_ = makeLabel(*this, 1);
        authorMagazineLabel_->setBackgroundColor(line.background);
        authorMagazineLabel_->setAttributedString(authorMagazineAttributedString());
        const Size fit = fittingSize(*authorMagazineLabel_, line.rightLimit - textX);
        authorMagazineLabel_->setFrame(Rect(textX, y, fit.width, fit.height));
        authorMagazineLabel_->setHidden(false);
        // Pushes the text below the magazine line; without that line the text moves up to sit
        // directly under the name.
        y = authorMagazineLabel_->frame().maxY() + 1;
    } else if (authorMagazineLabel_) {
        authorMagazineLabel_->setHidden(true);
    }

    // 14. The author's text.
    const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(authorItem());
    if (status && !status->text().isEmpty()) {
        if (!statusUpdateLabel_) {
            statusUpdateLabel_ = std::make_shared<TSLabel>();
            const auto text
                = std::dynamic_pointer_cast<TSAttributedText>(status->textAttributedStringWithFont(
                    statusUpdateFont(), TSColorPalette::textColor(), TSColorPalette::tessaryLinkColor()));
            // Falls back to the plain text when the status gives no attributed string of the type
            // the label takes.
            statusUpdateLabel_->setAttributedString(text
                    ? text
                    : TSAttributedText::attributedStringWithText(status->plainText(), statusUpdateFont()));
            addSubview(statusUpdateLabel_);
        }
        // Set at each pass, since setMaxStatusLineCount can change the limit after the label was
        // made. The height below is cut to the same number of lines.
        statusUpdateLabel_->setMaxNumberOfLines(maxStatusLineCount_);
        const float width = std::max(0.0f, line.rightLimit - textX);
        statusUpdateLabel_->setFrame(Rect(textX, y, width, statusUpdateTextHeightForWidth(width)));
        statusUpdateLabel_->setBackgroundColor(line.background);
        statusUpdateLabel_->setAlpha(1);
    } else if (statusUpdateLabel_) {
        // This label is hidden by its alpha, unlike the others, so the branch above has to set the
        // alpha back to 1.
        statusUpdateLabel_->setAlpha(0);
    }
}

// --- Taps ----------------------------------------------------------------------------------------

std::shared_ptr<TSItem> TSSocialCardView::authoredItemToDisplayForTapOnSubview(
    platform::View* view, platform::Point location)
{
    const auto& author = authorItem();
    // Views outside the card are turned away; the card itself and anything within it count.
    if (!author || !view || (view != this && !view->isDescendantOfView(this)))
        return nullptr;
    // An author that is neither a status update nor has a social ID cannot be opened. This ends
    // the search for the whole card, the flipped-by part included.
    if (!std::dynamic_pointer_cast<TSStatusUpdate>(author) && author->tessarySocialID().isEmpty())
        return nullptr;
    const Rect b = bounds();
    const bool arrow
        = shouldShowFlippedByViews() && flippedByArrowImageView_ && !flippedByArrowImageView_->isHidden();
    const float arrowRight = arrow ? flippedByArrowImageView_->frame().maxX() : b.origin.x;
    // Only the horizontal place decides. With the arrow ending at 228 and the bar starting at 582,
    // a tap at 100 gives the flipped-by item, one at 300 the author, and one at 600 nothing. A tap
    // exactly at 228 belongs to the author.
    if (arrow && location.x >= b.origin.x && location.x < arrowRight)
        return flippedByItem();
    const float barLeft = buttonView_ ? buttonView_->frame().origin.x : b.maxX();
    if (location.x >= arrowRight && location.x < barLeft)
        return author;
    return nullptr;
}

platform::View* TSSocialCardView::socialPopoverFromViewForTappedView(
    platform::View* view, platform::Point location)
{
    const auto person = authoredItemToDisplayForTapOnSubview(view, location);
    platform::View* anchor = nullptr;
    // Asks the tap lookup who was meant and anchors the popover to that person's avatar, or to the
    // name if there is no avatar. If both roles are the same item, the flipped-by side wins.
    if (person && person == flippedByItem())
        anchor = flippedByAvatarView_ ? static_cast<platform::View*>(flippedByAvatarView_.get())
                                      : flippedByTitleLabel_.get();
    else if (person)
        anchor = authorImageView_ ? static_cast<platform::View*>(authorImageView_.get()) : authorLabel_.get();
    // The card itself is the anchor of last resort, so callers get a view even for a tap on
    // nobody.
    return anchor ? anchor : this;
}

void TSSocialCardView::tryShowHint()
{
    // The views exist only after a layout pass has needed them, so a hint asked for earlier than
    // that does nothing.
    if (authorImageView_)
        TSHinting::tryShowHintWithTag(
            authorImageView_.get(), QStringLiteral("itemViewSocialCardAuthorAvatar"));
    if (statusUpdateLabel_)
        TSHinting::tryShowHintWithTag(
            statusUpdateLabel_.get(), QStringLiteral("itemViewSocialCardStatusUpdate"));
}
