/*
 * Lays the caption out from the top down: each line is sized, then placed against the earlier
 * lines that are showing, and at the end the container is fitted round them and moved to its place
 * on the cover. The views are built once and reused, so each pass has to restyle or hide what the
 * last story left. The provenance lines and the share button are added to the parent instead of
 * the container, because they stand in other corners and must not enlarge the block.
 */
#include "toc/TSCoverStoryCaption.h"

#include "foundation/GeometryUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "toc/TSTOCSocialFormatting.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

namespace {

constexpr float kContainerInset = 24;
constexpr float kAvatarSide = 36;

QString locString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

// Clears the frame as well, so no position from an earlier story stays behind in a hidden view.
void hide(platform::View* view)
{
    view->setFrame(platform::Rect());
    view->setHidden(true);
}

// Run on each pass because colours differ between covers. An empty shadow is handed on too, so a
// label last used over a picture loses its shadow on a text-only cover.
void styleLabel(platform::Label& label, std::shared_ptr<platform::Font> font, const platform::Color& color,
    const std::optional<platform::Color>& shadow)
{
    label.setFont(std::move(font));
    label.setTextColor(color);
    label.setShadowColor(shadow);
    label.setShadowOffset(platform::Size(0, 1));
    label.setBackgroundColor(platform::Color::clear());
    label.setOpaque(false);
}

std::shared_ptr<platform::Label> makeLabel(platform::View& parent)
{
    auto label = std::make_shared<platform::Label>();
    label->setBackgroundColor(platform::Color::clear());
    label->setOpaque(false);
    parent.addSubview(label);
    return label;
}

// A missing view counts as ending at 0, the top of the container.
float bottomOf(const platform::View* view)
{
    return view ? bottomEdge(view) : 0;
}

} // namespace

TSCoverStoryCaption::TSCoverStoryCaption() = default;
TSCoverStoryCaption::~TSCoverStoryCaption() = default;

// Addresses go first, so that one at the end becomes an ellipsis the second pattern can drop: "Big
// news:" followed by an address turns into "Big news: …" and then "Big news". Just one dash or
// colon is taken from each side. A title that is nothing but an address comes back as "…", since
// the kept part needs at least one character, and an empty title gives null.
QString TSCoverStoryCaption::filteredTitle(const QString& title)
{
    // Both patterns are built on the first call and kept for later ones.
    static const platform::RegularExpression address(QStringLiteral(
        "\\bhttps?://[a-zA-Z0-9\\-.]+(?::(\\d+))?(?:(?:/[a-zA-Z0-9\\-._?,'+\\&%$=~*!():@\\\\]*)+)?"));
    static const platform::RegularExpression trim(
        QStringLiteral("^(\\s*\u2026)?\\s*([-\\:])?\\s*(.+?)\\s*([-\\:])?\\s*(\u2026\\s*)?$"));
    const QString withoutAddresses = address.replacingMatches(title, QStringLiteral("\u2026"));
    const auto matches = trim.matches(withoutAddresses);
    if (matches.empty())
        return QString();
    // Group 3 is the text to keep. It matches as little as it can, which leaves closing spaces, a
    // mark and an ellipsis to the optional groups after it.
    return matches.front().captured(withoutAddresses, 3);
}

QString TSCoverStoryCaption::coverStoriesReasonTextForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return QString();
    if (!item->reason().isEmpty())
        return item->reason();
    // The formatter gets the same font that layout() gives the reason label, so the text is
    // prepared for the face it is drawn in.
    return TSTOCSocialFormatting::shared()->displayedCommentaryStringForItem(item, reasonFont());
}

std::shared_ptr<platform::Font> TSCoverStoryCaption::reasonFont()
{
    return defaultFontOfSize(16, 2);
}

void TSCoverStoryCaption::layout(platform::View& parent, const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>& feed, bool textOnly, const platform::Color& accent, float logoBottom)
{
    // This switch is global to all views, so the earlier setting is remembered and put back on the
    // last line. A return added in between would leave animations off for the rest of the program.
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    const platform::Rect b = parent.bounds();
    // On a phone the caption is hidden just as it is without a story. Since show implies an item,
    // the code below uses item without a further test wherever show holds.
    const bool show = item && !TSIsPhoneIdiom();
    const platform::Color textColor
        = textOnly ? TSColorPalette::textColor() : TSColorPalette::whiteTextColor();
    const std::optional<platform::Color> shadow = textOnly
        ? std::nullopt
        : std::optional<platform::Color>(TSColorPalette::translucentTextShadowColor());

    // All the container's views are made together, so testing container_ covers them all. They
    // join the parent of the first call and are not moved later, so callers must keep passing the
    // same one.
    if (!container_) {
        container_ = platform::View::create();
        container_->setBackgroundColor(platform::Color::clear());
        container_->setOpaque(false);
        parent.addSubview(container_);
        kicker_ = makeLabel(*container_);
        title_ = std::make_shared<TSLabel>();
        title_->setBackgroundColor(platform::Color::clear());
        title_->setOpaque(false);
        container_->addSubview(title_);
        avatar_ = std::make_shared<TSAvatarView>();
        avatar_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        avatar_->setBackgroundColor(platform::Color::clear());
        container_->addSubview(avatar_);
        author_ = makeLabel(*container_);
        site_ = makeLabel(*container_);
        site_->setUserInteractionEnabled(true);
        reason_ = makeLabel(*container_);
    }
    // The real frame is set only after the lines have been measured. They are placed in the
    // container's own coordinates, so its frame does not matter until then.
    container_->setFrame(platform::Rect());
    container_->setHidden(!show);

    // Kicker.
    const platform::View* anchor = nullptr;
    if (show) {
        styleLabel(*kicker_, defaultFontOfSize(22, 2), accent, shadow);
        kicker_->setText(ts_uppercaseString(locString("COVER_STORIES_SECTION_NAME")));
        kicker_->sizeToFit();
        setFrameOrigin(kicker_.get(), platform::Point());
        kicker_->setHidden(false);
        // anchor is the lowest line placed so far, under which the next one goes. The kicker shows
        // whenever the caption does, so anchor is null only when nothing is shown.
        anchor = kicker_.get();
    } else {
        kicker_->setHidden(true);
    }

    // Headline.
    QString headline = item ? item->title() : QString();
    if (item && headline.isEmpty())
        headline = item->contentText();
    // The length is taken before addresses are filtered out. With the setting on, a headline of
    // 100 characters still shows and one of 101 is left out.
    const bool hideLong
        = platform::UserDefaults::standard()->boolForKey(QStringLiteral("HideLongCoverHeadlines"))
        && headline.length() > kLongHeadlineLength;
    // Cleared on each pass, because it is read below for the block's height on the page and by
    // showsBigHeadline() afterwards.
    bigHeadline_ = false;
    if (show && !headline.isEmpty() && !hideLong) {
        const QString filtered = filteredTitle(headline);
        if (!filtered.isEmpty())
            headline = filtered;
        const platform::Size limits(b.size.width - 230, kHeadlineMaxHeight);
        const auto bigFont = defaultFontOfSize(kBigHeadlineSize, 2);
        const auto lineHeight = TSLabel::sizeWithAttributedString(
            TSAttributedText::attributedStringWithText(QStringLiteral("Ij"), bigFont, textColor).get(),
            limits)
                                    .height;
        auto big = TSAttributedText::attributedStringWithText(headline, bigFont, textColor);
        // Wrapping is found by comparing heights: the sample "Ij" gives the height of one line,
        // and the headline is measured at the same width with plenty of height. If one line were
        // 130 high, a headline that wraps would come to about 260 and take the smaller face
        // instead.
        const float fullHeight
            = TSLabel::sizeWithAttributedString(big.get(), platform::Size(limits.width, 1024)).height;
        std::shared_ptr<TSAttributedText> text;
        if (fullHeight <= lineHeight) {
            big->setValue(TSAttributedText::Value(-1.0), kTSKernAttributeName);
            text = big;
            bigHeadline_ = true;
        } else {
            text = TSAttributedText::attributedStringWithText(
                headline, headlineFontOfSize(TSSizeIsPortrait(b) ? 48 : 56), textColor);
            text->setValue(TSAttributedText::Value(
                               static_cast<double>(TSLabel::titleLineHeightMultipleForString(headline))),
                kTSLineHeightMultipleAttributeName);
        }
        title_->setAttributedString(text);
        title_->setShadowColor(shadow);
        title_->setShadowOffset(platform::Size(0, 1));
        // Measured again because the text may now have another font, tighter letter spacing or
        // another line height than the one tested above.
        const platform::Size size = TSLabel::sizeWithAttributedString(text.get(), limits);
        title_->setFrame(platform::Rect(
            0, anchor ? bottomOf(anchor) : 0, size.width, std::min(size.height, kHeadlineMaxHeight)));
        title_->setHidden(false);
        anchor = title_.get();
    } else {
        hide(title_.get());
    }
    // Where a line stands that has nothing else to follow: under the anchor, or at the origin.
    const platform::Point underAnchor(0, anchor ? bottomOf(anchor) + 10 : 0);

    // Avatar: the sharer's picture, else the author's.
    const auto source = show ? item->primarySourceItem() : nullptr;
    // The source item is optional; without it, or when it has no picture, the story's own author
    // supplies one.
    std::shared_ptr<TSRemoteImage> picture = source ? source->authorImage() : nullptr;
    if (!picture && show)
        picture = item->authorImage();
    // A picture with no address to load from counts as no picture, so the lines below close up
    // instead of leaving a gap.
    if (picture && !picture->largestAvailableURLString().isEmpty()) {
        avatar_->setImage(picture);
        avatar_->setFrame(platform::Rect(1, anchor ? bottomOf(anchor) + 11 : 1, kAvatarSide, kAvatarSide));
        avatar_->setHidden(false);
    } else {
        // Drops the last story's picture from the reused view.
        avatar_->setImage(nullptr);
        hide(avatar_.get());
    }
    const platform::View* avatar = avatar_->isHidden() ? nullptr : avatar_.get();

    // Author name.
    QString name;
    if (show) {
        // The first candidate that is not empty wins: the source's display name, its user name,
        // then the same two for the item's author.
        for (const QString& candidate :
            { source ? source->authorDisplayName() : QString(), source ? source->authorUsername() : QString(),
                item->authorDisplayName(), item->authorUsername() })
            if (!candidate.isEmpty()) {
                name = candidate.trimmed();
                break;
            }
    }
    if (!name.isEmpty()) {
        styleLabel(*author_, defaultFontOfSize(16, 2), textColor, shadow);
        author_->setText(name);
        author_->sizeToFit();
        // Beside the picture the name starts at 1 + 36 + 11 = 48 and 4 points above the picture's
        // top; without a picture it stands 10 points under the anchor.
        setFrameOrigin(author_.get(),
            avatar ? platform::Point(rightEdge(avatar) + 11, frameOriginY(avatar) - 4) : underAnchor);
        author_->setHidden(false);
    } else {
        hide(author_.get());
    }
    const platform::View* author = author_->isHidden() ? nullptr : author_.get();

    // Site: after the name on one line ("name / site"), else beside the avatar's foot.
    const QString siteText = show ? item->siteAttributionText() : QString();
    if (!siteText.isEmpty()) {
        styleLabel(*site_, defaultFontOfSize(16, 1), textColor, shadow);
        // The slash is a separator, so it appears only when a name stands before it.
        site_->setText(author ? platform::format(QStringLiteral("/ %@"), siteText) : siteText);
        site_->sizeToFit();
        // After a name the site shares its top edge. With only a picture, its bottom is lined up
        // with the picture's bottom, which needs the height sizeToFit has just set.
        platform::Point at = underAnchor;
        if (author)
            at = platform::Point(rightEdge(author) + 6, frameOriginY(author));
        else if (avatar)
            at = platform::Point(rightEdge(avatar) + 6, bottomEdge(avatar) - frameHeight(site_.get()));
        setFrameOrigin(site_.get(), at);
        site_->setHidden(false);
    } else {
        hide(site_.get());
    }
    const platform::View* site = site_->isHidden() ? nullptr : site_.get();

    // Reason.
    const QString reasonText = show ? coverStoriesReasonTextForItem(item) : QString();
    if (!reasonText.isEmpty()) {
        styleLabel(*reason_, reasonFont(), accent, shadow);
        reason_->setText(reasonText);
        reason_->sizeToFit();
        // The reason goes under the name, else under the site, keeping that line's left edge. With
        // neither but with a picture it takes the place the name would have had, and otherwise it
        // follows the anchor.
        platform::Point at = underAnchor;
        if (author)
            at = platform::Point(frameOriginX(author), bottomEdge(author));
        else if (site)
            at = platform::Point(frameOriginX(site), bottomEdge(site));
        else if (avatar)
            at = platform::Point(rightEdge(avatar) + 11, frameOriginY(avatar) - 4);
        setFrameOrigin(reason_.get(), at);
        reason_->setHidden(false);
    } else {
        hide(reason_.get());
    }

    // The block grows to hold its lines and sits 24 points above the bottom, or under the logotype
    // when a big headline stands in portrait.
    platform::Size size;
    // The lines are placed from the container's origin, so the furthest right and bottom edges are
    // its size. Hidden views are skipped so they cannot widen it.
    for (const auto& subview : container_->subviews()) {
        if (subview->isHidden())
            continue;
        size.width = std::max(size.width, rightEdge(subview.get()));
        size.height = std::max(size.height, bottomEdge(subview.get()));
    }
    // A block 150 high on a cover 768 high starts at 768 - 150 - 24 = 594. For a big headline in
    // portrait the block's own height plays no part: a logotype ending at 100 puts it at 314.
    const float y = bigHeadline_ && TSSizeIsPortrait(b) ? logoBottom + 214
                                                        : b.size.height - size.height - kContainerInset;
    container_->setFrame(platform::Rect(kContainerInset, y, size.width, size.height));

    // Passing no feed is how the provenance lines get hidden along with the rest.
    layoutProvenance(parent, show ? feed : nullptr, textColor, accent, shadow);

    // Made when a story is first shown, so until then there is no button and the code below has to
    // test for it.
    if (show && !shareButton_) {
        shareButton_ = std::make_shared<TSButton>();
        shareButton_->setAccessibilityLabel(locString("SHARE_BUTTON"));
        shareButton_->setExclusiveTouch(false);
        shareButton_->setAlpha(1);
        shareButton_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
        // The root answers with the actions of the cover's story.
        shareButton_->addTarget(nullptr, kTSActionButtonTapped, platform::ControlEventTouchUpInside);
        parent.addSubview(shareButton_);
    }
    if (shareButton_) {
        shareButton_->setHidden(!show);
        if (show) {
            // Set on each pass because the cover may have changed between text and picture. The
            // size must be fitted before the right and bottom edges are placed, as the button's
            // origin depends on it.
            shareButton_->setImageMaskName(QStringLiteral("icon-more-mask.png"), textOnly ? 0 : 1, false);
            shareButton_->sizeToFit();
            setRightEdge(shareButton_.get(), b.size.width - 18);
            setBottomEdge(shareButton_.get(), b.size.height - 17);
        }
    }
    platform::View::setAnimationsEnabled(enabled);
}

// Heading and names end on the same right edge. On a parent 1024 wide, a heading 60 wide starts at
// 1024 - 60 - 24 = 940 and ends at 1000; names 200 wide then start at 800, one point below it.
void TSCoverStoryCaption::layoutProvenance(platform::View& parent, const std::shared_ptr<TSFeed>& feed,
    const platform::Color& textColor, const platform::Color& accent,
    const std::optional<platform::Color>& shadow)
{
    const auto provenance
        = feed ? TSTOCSocialFormatting::shared()->coverProvenanceStringForFeed(feed, 1, 4) : std::nullopt;
    const bool show = provenance && !provenance->names.isEmpty();
    if (!show) {
        // Both labels are made together the first time there are names, so before that there is
        // nothing to hide.
        if (provenanceHeading_)
            provenanceHeading_->setHidden(true);
        if (provenance_)
            provenance_->setHidden(true);
        return;
    }
    if (!provenanceHeading_) {
        provenanceHeading_ = makeLabel(parent);
        provenance_ = std::make_shared<TSLabel>();
        provenance_->setBackgroundColor(platform::Color::clear());
        provenance_->setOpaque(false);
        provenance_->setShouldAdjustLineSpacingForCJK(false);
        provenance_->setTextAlignment(TSTextAlignment::Right);
        parent.addSubview(provenance_);
    }
    const platform::Rect b = parent.bounds();
    styleLabel(*provenanceHeading_, defaultFontOfSize(16, 2), accent, shadow);
    // A formatter that gives names without a heading gets the standard localized one.
    provenanceHeading_->setText(
        provenance->heading.isEmpty() ? locString("COVER_STORIES_PROVENANCE_WITH") : provenance->heading);
    provenanceHeading_->sizeToFit();
    setFrameOrigin(provenanceHeading_.get(),
        platform::Point(
            b.size.width - frameWidth(provenanceHeading_.get()) - kContainerInset, kContainerInset));
    provenanceHeading_->setHidden(false);

    provenance_->setFont(defaultFontOfSize(12, 1));
    provenance_->setText(ts_uppercaseString(provenance->names));
    provenance_->setTextColor(textColor);
    provenance_->setShadowColor(shadow);
    provenance_->setShadowOffset(platform::Size(0, 1));
    // The names may take up to half the parent in each direction, so at a width of 1024 they have
    // at most 512 points to be set in.
    const platform::Size size = provenance_->sizeThatFits(
        platform::Size(std::ceil(b.size.width / 2), std::ceil(b.size.height / 2)));
    provenance_->setFrame(platform::Rect(rightEdge(provenanceHeading_.get()) - size.width,
        bottomEdge(provenanceHeading_.get()) + 1, size.width, size.height));
    provenance_->setHidden(false);
}
