/*
 * Lays out one comment row and computes the height it needs. A new item or header clears the
 * remembered layout size, and the next layout pass then rebuilds the row, while a pass with an
 * unchanged size ends early. Parts are created when first needed, kept for reuse, and hidden,
 * stopped or emptied when the new content has no use for them. The size calculation repeats the
 * vertical arithmetic of the layout without touching a view, so a change to a gap or font must be
 * made in both. Button taps reach the delegate through a control action.
 */
#include "social/TSCommentTableViewCell.h"

#include "foundation/GeometryUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "platform/base/Format.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "social/TSSocialFonts.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

// The constructor registers its handler under this action and the button is given the same one, so
// both must keep using this constant.
constexpr platform::ControlAction kCommentActionTapped { "commentActionButtonTapped:" };

float commentFontSize()
{
    return textFontSize();
}

std::shared_ptr<const platform::Font> commentNameFont()
{
    return socialFont(commentFontSize(), 2);
}

// Used both to measure the comment and to draw it. With different fonts the text would no longer
// fit the height reserved for it.
std::shared_ptr<const platform::Font> commentTextFont()
{
    return socialFont(commentFontSize(), 1);
}

std::shared_ptr<const platform::Font> commentDateFont()
{
    // Two points below the name and text, whatever size textFontSize() returns.
    return socialFont(commentFontSize() - 2, 1);
}

// Rounds up to whole points, so a measured 41.2 reserves 42 and the last line is not clipped.
// Empty text takes no height, and a width of zero or less, as in a cell narrower than its avatar
// and insets, is not measured at all.
float commentTextHeight(const QString& text, float width)
{
    if (text.isEmpty() || width <= 0)
        return 0;
    return std::ceil(TSLabel::sizeWithText(text, commentTextFont(), Size(width, FLT_MAX)).height);
}

// A one-line label fits within its current width: a reused row's label starts from none, so that a
// longer name or date than the last one gets its whole width.
void commentCellFitOneLine(platform::Label& label)
{
    Rect frame = label.frame();
    frame.size = platform::Size();
    label.setFrame(frame);
    label.sizeToFit();
}

} // namespace

TSCommentTableViewCell::TSCommentTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    handle(kCommentActionTapped, [this](platform::Control*) { commentActionButtonTapped(); });
}

TSCommentTableViewCell::~TSCommentTableViewCell() = default;

void TSCommentTableViewCell::setItem(const std::shared_ptr<TSItem>& item)
{
    // Compares the pointers, not the contents: setting the same item object again does nothing,
    // even if the item has changed in the meantime.
    if (item == item_)
        return;
    item_ = item;
    // Without this reset, layoutSubviews would find the bounds equal to the last size and skip the
    // new item, because a reused row often keeps its size.
    lastLayoutSize_ = Size();
    setNeedsLayout();
}

void TSCommentTableViewCell::setHeaderTitle(const QString& title)
{
    if (title == headerTitle_)
        return;
    headerTitle_ = title;
    // The header shifts all that lies below it and also decides whether the divider can show, so
    // the full layout must run even at the same size.
    lastLayoutSize_ = Size();
    setNeedsLayout();
}

// The hide flag wins over everything else. After that, an item that can be deleted gets the button
// on any service, while one that cannot needs both the "tessary" service and a remote ID.
bool TSCommentTableViewCell::shouldShowActionButton() const
{
    if (hideCommentActionButton_ || !item_)
        return false;
    // Every comment of the own service that reached the server can at least be flagged.
    return item_->canDelete()
        || (item_->serviceName() == QStringLiteral("tessary") && !item_->remoteID().isEmpty());
}

// Measured by sizeThatFits and drawn by layoutParts, so both see the same string. A missing item
// and an author without a name both end as the single blank.
QString TSCommentTableViewCell::authorNameText() const
{
    QString name = !item_  ? QString()
        : item_->isDraft() ? TSLocalizedStringForKey(QStringLiteral("SENDING"))
                           : item_->authorDisplayName();
    // A blank keeps the line's height.
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

QString TSCommentTableViewCell::commentText() const
{
    return item_ ? item_->contentText() : QString();
}

// Adds up the insets, the optional header, the optional divider and the taller of avatar and text
// column. The given height is ignored and the width is returned as it came.
Size TSCommentTableViewCell::sizeThatFits(Size size) const
{
    const float width = size.width;
    float height = insets_.top + insets_.bottom;
    if (shouldShowHeader())
        height += ts_integralSizeWithFont(headerTitle_, commentNameFont(), Size(width, FLT_MAX),
                      platform::LineBreakMode::WordWrap)
                      .height
            + 5;
    const float nameHeight = ts_integralSizeWithFont(authorNameText(), commentNameFont()).height;
    // The text column starts 8 points right of the avatar. At width 320 with side insets of 10 it
    // is 320 - (10 + 36 + 8) - 10 = 256 wide, the same width layoutParts works out from its
    // frames.
    const float textWidth = width - (insets_.left + kAvatarSize + 8) - insets_.right;
    // The name sits 2 points above the avatar's top, hence the subtraction. A name of 20 and a
    // text of 54 give 72; with a text of 15 the sum is 33, and the avatar's 36 decides.
    height += std::max(kAvatarSize, nameHeight - 2 + commentTextHeight(commentText(), textWidth));
    if (shouldShowDivider())
        height += TSHairlineThickness() + 10;
    return Size(width, height);
}

void TSCommentTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Scrolling and other repeated passes end here. A change that leaves the bounds alone must
    // reset lastLayoutSize_ first, as setItem and setHeaderTitle do.
    if (bounds().size == lastLayoutSize_)
        return;
    lastLayoutSize_ = bounds().size;
    // Inside a running animation, the parts of a reused row would otherwise slide from their old
    // places to the new ones.
    platform::View::performWithoutAnimation([this] { layoutParts(); });
}

// Works from top to bottom with y as the next free position. The order matters in the name's line:
// the suffix is measured first, because its width limits the name, and the name's final frame then
// places the suffix, the action button and the comment text.
void TSCommentTableViewCell::layoutParts()
{
    const auto& content = contentView();
    const platform::Color background = backgroundColor();
    const Rect frame = content->bounds().inset(insets_);
    float y = frame.origin.y;

    if (shouldShowHeader()) {
        if (!headerLabel_) {
            headerLabel_ = std::make_shared<platform::Label>();
            headerLabel_->setHighlightedTextColor(platform::Color::white(1));
            content->addSubview(headerLabel_);
        }
        headerLabel_->setFont(commentNameFont());
        headerLabel_->setTextColor(TSColorPalette::textColor());
        headerLabel_->setText(headerTitle_);
        // Only the height from this fit is kept. The frame set next spans the whole content width.
        headerLabel_->sizeToFit();
        headerLabel_->setFrame(Rect(frame.origin.x, y, frame.size.width, headerLabel_->frame().size.height));
        headerLabel_->setHidden(false);
        y = headerLabel_->frame().maxY() + 5;
    } else if (headerLabel_) {
        headerLabel_->setHidden(true);
    }
    // When the divider is absent y does not move, so the hidden line leaves no gap. The 10 points
    // below it are the ones sizeThatFits adds.
    if (shouldShowDivider()) {
        if (!dividerLineView_) {
            dividerLineView_ = platform::View::create();
            content->addSubview(dividerLineView_);
        }
        dividerLineView_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
        dividerLineView_->setFrame(Rect(frame.origin.x, y, frame.size.width, TSHairlineThickness()));
        dividerLineView_->setHidden(false);
        y = dividerLineView_->frame().maxY() + 10;
    } else if (dividerLineView_) {
        dividerLineView_->setHidden(true);
    }

    if (!authorImageView_) {
        authorImageView_ = std::make_shared<TSAvatarView>();
        content->addSubview(authorImageView_);
    }
    authorImageView_->setForceOpaqueBackground(true);
    authorImageView_->setFrame(Rect(frame.origin.x, y, kAvatarSize, kAvatarSize));
    // Setting null for a missing item clears the avatar left by the row's last use.
    authorImageView_->setImage(item_ ? item_->authorImage() : nullptr);

    const bool showAction = shouldShowActionButton();
    if (showAction) {
        if (!commentActionButton_) {
            commentActionButton_ = std::make_shared<TSButton>();
            commentActionButton_->addTarget(
                nullptr, kCommentActionTapped, platform::ControlEventTouchUpInside);
            // The button is a child of the cell, not of the content view, so its frame is in the
            // cell's coordinates and the suffix's frame has to be converted before the two can be
            // aligned.
            addSubview(commentActionButton_);
        }
        commentActionButton_->setBackgroundColor(background);
        commentActionButton_->setImage(imageWithMaskImageNamed(QStringLiteral("comment-action.png"),
                                           TSColorPalette::pageboxMoreButtonColor()),
            platform::ControlStateNormal);
        // Fixes the horizontal place only: in a cell 320 wide, x is 320 - 4 - 28 = 288. The
        // vertical place waits until the suffix has its frame.
        commentActionButton_->setFrame(
            Rect(bounds().maxX() - 4 - kActionButtonSize, 0, kActionButtonSize, kActionButtonSize));
        commentActionButton_->setHidden(false);
    } else if (commentActionButton_) {
        commentActionButton_->setHidden(true);
    }

    if (!suffixContainer_) {
        suffixContainer_ = platform::View::create();
        // The container only displays things, so touches are not taken by it or its children.
        suffixContainer_->setUserInteractionEnabled(false);
        content->addSubview(suffixContainer_);
    }
    suffixContainer_->setBackgroundColor(background);
    // Holds the right edge of the last part placed, with zero meaning none yet, so that the first
    // part gets no leading gap. With a spinner 20 wide, the icon starts at 26 and ends at 38, and
    // the date starts at 42. With the icon alone, the date starts at 16.
    float suffixX = 0;
    float suffixHeight = 0;
    const bool draft = item_ && item_->isDraft();
    if (draft) {
        if (!spinny_) {
            spinny_ = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::Gray);
            spinny_->setHidesWhenStopped(true);
            suffixContainer_->addSubview(spinny_);
        }
        spinny_->sizeToFit();
        spinny_->setFrame(Rect(0, 0, spinny_->frame().size.width, spinny_->frame().size.height));
        spinny_->startAnimating();
        suffixX = spinny_->frame().maxX();
        suffixHeight = spinny_->frame().size.height;
    } else if (spinny_) {
        // Stopping is enough to make the spinner disappear, since it was created to hide when
        // stopped.
        spinny_->stopAnimating();
    }
    if (showServiceImageView_) {
        if (!serviceImageView_) {
            serviceImageView_ = TSImageView::create();
            serviceImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            suffixContainer_->addSubview(serviceImageView_);
        }
        const auto catalogue = TSServiceCatalogue::shared();
        // An absent catalogue or item gives no service, and the null image then clears an icon
        // left from an earlier item.
        const auto service = catalogue && item_ ? catalogue->serviceWithId(item_->serviceName()) : nullptr;
        serviceImageView_->setImage(service ? service->serviceIconForSize(16) : nullptr);
        serviceImageView_->setFrame(Rect(suffixX > 0 ? suffixX + 6 : 0, 0, 12, 12));
        serviceImageView_->setHidden(false);
        suffixX = serviceImageView_->frame().maxX();
        suffixHeight = std::max(suffixHeight, 12.0f);
    } else if (serviceImageView_) {
        serviceImageView_->setHidden(true);
    }
    if (!dateLabel_) {
        dateLabel_ = std::make_shared<platform::Label>();
        dateLabel_->setHighlightedTextColor(platform::Color::white(1));
        dateLabel_->setNumberOfLines(1);
        suffixContainer_->addSubview(dateLabel_);
    }
    dateLabel_->setFont(commentDateFont());
    dateLabel_->setTextColor(TSColorPalette::veryLightTextColor());
    dateLabel_->setBackgroundColor(background);
    dateLabel_->setText(item_
            ? TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(item_->postedDate(), 2)
            : QString());
    commentCellFitOneLine(*dateLabel_);
    dateLabel_->setFrame(Rect(
        suffixX > 0 ? suffixX + 4 : 0, 0, dateLabel_->frame().size.width, dateLabel_->frame().size.height));
    // Reserves the action button's width although the button is not in this container, so a long
    // name stops short of it. A date ending at 70 makes the suffix 98 wide when the button shows.
    float suffixWidth = dateLabel_->frame().maxX() + (showAction ? kActionButtonSize : 0);
    suffixHeight = std::max(suffixHeight, dateLabel_->frame().size.height);

    if (!authorNameLabel_) {
        authorNameLabel_ = std::make_shared<platform::Label>();
        authorNameLabel_->setNumberOfLines(1);
        authorNameLabel_->setHighlightedTextColor(platform::Color::white(1));
        // Lets a tap land on the name, which authoredItemToDisplayForTapOnSubview then maps to the
        // item.
        authorNameLabel_->setUserInteractionEnabled(true);
        content->addSubview(authorNameLabel_);
    }
    authorNameLabel_->setFont(commentNameFont());
    authorNameLabel_->setTextColor(TSColorPalette::textColor());
    authorNameLabel_->setBackgroundColor(background);
    authorNameLabel_->setText(authorNameText());
    commentCellFitOneLine(*authorNameLabel_);
    // With the content ending at 310, a name at 54 and a suffix of 98, the name may take 310 - 54
    // - 102 = 154. If the suffix leaves no room at all, the width becomes zero instead of
    // negative.
    Rect name(authorImageView_->frame().maxX() + 8, y - 2, authorNameLabel_->frame().size.width,
        authorNameLabel_->frame().size.height);
    // A long name is cut so that the date (and the action button's room) keep their line.
    name.size.width
        = std::max(0.0f, std::min(name.size.width, frame.maxX() - name.origin.x - (suffixWidth + 4)));
    authorNameLabel_->setFrame(name);

    // Centres the suffix on the name's line: a name 20 high and a suffix 16 high give an offset of
    // 2. Rounding to the screen grid keeps the edges sharp.
    suffixContainer_->setFrame(
        Rect(name.maxX() + 4, TSRoundToScreenGrid(name.origin.y + (name.size.height - suffixHeight) / 2),
            suffixWidth, suffixHeight));
    // The spinner and the icon were first placed at the top because the suffix's height was not
    // known until the date had been measured. Now each is centred in it, with its horizontal place
    // unchanged.
    if (spinny_ && draft)
        spinny_->setFrame(Rect(spinny_->frame().origin.x,
            TSRoundToScreenGrid((suffixHeight - spinny_->frame().size.height) / 2),
            spinny_->frame().size.width, spinny_->frame().size.height));
    if (serviceImageView_ && showServiceImageView_)
        serviceImageView_->setFrame(
            Rect(serviceImageView_->frame().origin.x, TSRoundToScreenGrid((suffixHeight - 12) / 2), 12, 12));
    if (commentActionButton_ && showAction) {
        // Brings the suffix into the cell's coordinates, where the button lives, so that both
        // share one vertical centre.
        const Rect suffixInRow = content->convertRectToView(suffixContainer_->frame(), this);
        commentActionButton_->setFrame(Rect(commentActionButton_->frame().origin.x,
            TSRoundToScreenGrid(suffixInRow.midY() - kActionButtonSize / 2), kActionButtonSize,
            kActionButtonSize));
    }

    if (!commentLabel_) {
        commentLabel_ = std::make_shared<TSLabel>();
        content->addSubview(commentLabel_);
    }
    commentLabel_->setBackgroundColor(background);
    const QString text = commentText();
    if (!text.isEmpty()) {
        // The links come from the text itself together with the item's section links, and their
        // ranges are narrowed to the int pairs the attributed text takes as keys.
        TSAttributedText::URLsForRanges urls;
        for (const auto& [range, url] : TSItem::urlsForRangesInText(text, item_->textSectionLinks()))
            urls.emplace(std::pair<int, int>(int(range.first), int(range.second)), url);
        auto string = TSAttributedText::attributedStringWithText(
            text, urls, TSColorPalette::textColor(), TSColorPalette::tessaryLinkColor());
        string->setFont(commentTextFont());
        commentLabel_->setAttributedString(string);
    } else {
        // Without this, a reused row would go on showing the last comment's text.
        commentLabel_->setAttributedString(nullptr);
    }
    const float textX = name.origin.x;
    const float textWidth = frame.maxX() - textX;
    // Uses the same height function and column width as sizeThatFits, so the text ends where the
    // measured row expects it.
    commentLabel_->setFrame(Rect(textX, name.maxY(), textWidth, commentTextHeight(text, textWidth)));
}

std::shared_ptr<TSItem> TSCommentTableViewCell::authoredItemToDisplayForTapOnSubview(
    const platform::View* view) const
{
    // Climbs from the tapped view through its parents, so a hit on something inside the avatar
    // counts as the avatar. A null view skips the loop and gives null.
    for (const platform::View* at = view; at; at = at->superview())
        if ((authorImageView_ && at == authorImageView_.get())
            || (authorNameLabel_ && at == authorNameLabel_.get()))
            return item_;
    return nullptr;
}

void TSCommentTableViewCell::commentActionButtonTapped()
{
    // Does nothing once the delegate is gone. The button is checked too because this method is
    // public and can be called before a layout has created it.
    if (const auto delegate = delegate_.lock(); delegate && commentActionButton_)
        delegate->commentTableViewCellDidTapCommentActionButton(*this, *commentActionButton_);
}

QString TSCommentTableViewCell::accessibilityLabel() const
{
    if (!item_)
        return QString();
    const auto primary = item_->primarySourceItem();
    // The spoken date is that of the primary source item when there is one, otherwise the item's
    // own. The name and the text come from the item in both cases.
    const auto date = (primary ? primary : item_)->postedDate();
    return platform::format(QStringLiteral("%@ %@. %@"), item_->authorDisplayName(),
        TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(date), commentText());
}
