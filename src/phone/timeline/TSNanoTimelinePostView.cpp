/*
 * Lays out a post on a timeline page: title, excerpt, source line, number and pictures. Nearly
 * every decision hangs on layoutType(), which weighs the picture's shape, the room, the
 * orientation and the section, and remembers its last answer. A low density pass first creates,
 * fills or hides the subviews, then positions them, and the second step relies on the hidden flags
 * set by the first. Text is stacked from the bottom up, and the picture's frame is worked out
 * after the text has settled. The attributed strings are built on first use and kept in members.
 */
#include "TSNanoTimelinePostView.h"

#include "TSNanoHighDensityView.h"
#include "TSNanoMiniFooterView.h"
#include "TSNanoTimelineConstants.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringLocalization.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "items/TSNanoTimelineStyle.h"
#include "items/TSSimpleQuiltView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Asks the status bar and not the view's bounds, so a narrow view on a device held sideways still
// counts as landscape.
bool nanoPostIsPortrait()
{
    return !platform::isLandscape(platform::Application::shared().statusBarOrientation());
}

// Compares for equality: a screen either shorter or taller than 480 points falls in the other
// group.
bool nanoPostScreenIs480Tall()
{
    return platform::Screen::mainScreen().bounds().size.height == 480;
}

std::uint32_t nanoPostExcerptMaxLines()
{
    return nanoPostScreenIs480Tall() ? 8 : 12;
}

// The aspect ratio clamped to a range, fitted into a box without centring.
platform::Size nanoPostFittedSize(float aspect, float low, float high, platform::Size box)
{
    // A zero or negative aspect ratio counts as 1, a square. With limits of 0.5 and 2, a ratio of
    // 0.4 becomes 0.5 and the rectangle to be fitted measures 50 by 100; just its proportions
    // matter.
    const float a = std::clamp(aspect > 0 ? aspect : 1.f, low, high);
    const platform::Rect fitted = TSRectScaledToFitRect(platform::Rect(0, 0, a * 100, 100),
        platform::Rect(platform::Point(), box), std::numeric_limits<float>::max(), false, true);
    return fitted.size;
}

// Subviews are created on first need, so one that was never needed is still null here. Hiding
// keeps an existing one for reuse in a later layout pass.
template <typename T> void nanoPostSetHidden(const std::shared_ptr<T>& view, bool hidden)
{
    if (view)
        view->setHidden(hidden);
}

} // namespace

TSNanoTimelinePostView::TSNanoTimelinePostView() = default;

TSNanoTimelinePostView::~TSNanoTimelinePostView()
{
    // The label is shared and could outlive this view if something else holds it. Dropping the
    // block stops later picture arrivals from calling back.
    if (metadataLabel_)
        metadataLabel_->setImageDidAppearBlock(nullptr);
}

std::shared_ptr<TSPost> TSNanoTimelinePostView::post() const
{
    // Null both when there is no item and when the item is of another kind, which is why callers
    // test the result.
    return std::dynamic_pointer_cast<TSPost>(item());
}

void TSNanoTimelinePostView::setForceHideImage(bool hide)
{
    if (hide == forceHideImage_)
        return;
    // The remembered layout type needs no reset, because layoutType() tests this flag before it
    // looks at the memo.
    forceHideImage_ = hide;
    forceSetNeedsLayout();
}

void TSNanoTimelinePostView::setForceHighDensityFullBleedLayout(bool on)
{
    if (on == forceHighDensityFullBleedLayout_)
        return;
    // This flag too is tested ahead of the memo. Turning it on drops the footer, the top profile
    // bar, the bottom action bar and the metadata label, and setupContentViews() puts a mini
    // footer in their place.
    forceHighDensityFullBleedLayout_ = on;
    forceSetNeedsLayout();
}

// --- Layout type ---

std::vector<std::shared_ptr<TSRemoteImage>> TSNanoTimelinePostView::inlineImagesForPost(
    const std::shared_ptr<TSPost>& post)
{
    if (!post)
        return {};
    // Short posts may show all their pictures as a quilt, longer ones just the lead picture. A
    // text length of 149 returns the whole list, 150 returns at most one. Everything that counts
    // pictures, such as the layout type and the picture count in the metadata, depends on this.
    if (post->unsanitizedTextLength() < 150)
        return post->allInlineImages();
    if (auto image = post->inlineImage())
        return { image };
    return {};
}

std::vector<std::shared_ptr<TSRemoteImage>> TSNanoTimelinePostView::inlineImages() const
{
    return inlineImagesForPost(post());
}

TSNanoPostLayoutType TSNanoTimelinePostView::layoutTypeForPost(const std::shared_ptr<TSPost>& post,
    const platform::Rect& rect, const std::shared_ptr<TSSection>& section)
{
    // Without a post, or with a picture that the section's rules turn down, the result is text
    // alone and none of the shape tests below run.
    if (!post || !shouldShowImage(post->inlineImage(), section))
        return TSNanoPostLayoutType::NoImage;
    const auto image = post->inlineImage();
    const bool portrait = nanoPostIsPortrait();
    // The compact rendering never shows a picture full bleed.
    const bool fullBleed = shouldShowImageFullBleed(image, rect, section)
        && !(rect.size.height <= kHighDensityLayoutMaxHeight || isRectPartialScreenWidth(rect))
        && post->imageAttribution().isEmpty() && !post->disableFullBleed() && portrait;
    // Two or more pictures go on top even where full bleed would be allowed, and in landscape as
    // well, so this test has to stay ahead of the next ones.
    if (inlineImagesForPost(post).size() >= 2)
        return TSNanoPostLayoutType::TopImage;
    if (fullBleed) {
        // Narrow pictures fill the whole view, wider ones go between header and footer. A ratio of
        // 0.75 is below 0.8 and fills an ordinary phone, but is not below 0.7, so on a tall phone
        // it goes between.
        const float threshold = isTallPhone() ? 0.7f : 0.8f;
        return image->aspectRatio() < threshold ? TSNanoPostLayoutType::FullBleed
                                                : TSNanoPostLayoutType::FullBleedBetween;
    }
    // In landscape a single picture stands beside the text whatever its shape.
    if (!portrait)
        return TSNanoPostLayoutType::SideImage;
    // A height of zero would divide by zero, so such a picture counts as not portrait and goes on
    // top. A 300 by 400 picture gives 0.75 and goes beside the text, but moves to the top when the
    // post has no text to stand beside.
    const bool portraitImage = image->height() > 0 && float(image->width()) / float(image->height()) < 1;
    return portraitImage && !post->text().isEmpty() ? TSNanoPostLayoutType::SideImage
                                                    : TSNanoPostLayoutType::TopImage;
}

TSNanoPostLayoutType TSNanoTimelinePostView::layoutType() const
{
    // The order of these early answers matters: hiding the picture wins over the forced full-bleed
    // layout, and both win over the remembered type.
    if (isMarkedInappropriate() || forceHideImage_)
        return TSNanoPostLayoutType::NoImage;
    if (forceHighDensityFullBleedLayout_)
        return TSNanoPostLayoutType::FullBleed;
    // Asked a dozen times a layout pass: worked out once for the room the view has and its item.
    const platform::Rect rect = TSRectRemovingTop(bounds(), headerFrame().size.height);
    // The memo is reused while the rectangle, the post pointer and the feed pointer are all
    // unchanged. The two raw pointers are compared for identity and not followed, so they keep
    // nothing alive.
    const auto p = post();
    if (layoutTypeMemo_ && layoutTypeMemo_->rect == rect && layoutTypeMemo_->post == p.get()
        && layoutTypeMemo_->feed == feed().get())
        return layoutTypeMemo_->type;
    const TSNanoPostLayoutType type = layoutTypeForPost(p, rect, feed() ? feed()->section() : nullptr);
    layoutTypeMemo_ = LayoutTypeMemo { rect, p.get(), feed().get(), type };
    return type;
}

bool TSNanoTimelinePostView::shouldShowInlineImage() const
{
    auto p = post();
    // Does not test isMarkedInappropriate(), which layoutType() does. Code that is about to show
    // the picture therefore has to check the layout type too, as setupContentViews() does.
    return !forceHideImage_ && p && shouldShowImage(p->inlineImage(), feed() ? feed()->section() : nullptr);
}

bool TSNanoTimelinePostView::shouldShowFullBleedImage() const
{
    const auto t = layoutType();
    // Both tests are needed. The forced layout reports FullBleed even for a post without a
    // picture, and without the first test such a post would get white text with no picture behind
    // it.
    return shouldShowInlineImage()
        && (t == TSNanoPostLayoutType::FullBleed || t == TSNanoPostLayoutType::FullBleedBetween);
}

bool TSNanoTimelinePostView::shouldAvoidImageCropForLayoutType(TSNanoPostLayoutType type) const
{
    auto p = post();
    // A wish to avoid cropping from the base class or from the picture itself overrides the layout
    // type. Below that, a side picture is shown whole, and the full-bleed types may be cropped.
    if (TSNanoTimelineItemView::shouldAvoidImageCrop()
        || (p && p->inlineImage() && p->inlineImage()->avoidCrop()))
        return true;
    if (type == TSNanoPostLayoutType::SideImage)
        return true;
    if (type == TSNanoPostLayoutType::TopImage)
        return p && p->unsanitizedTextLength() != 0 && inlineImages().size() < 2;
    return false;
}

bool TSNanoTimelinePostView::shouldAvoidImageCrop() const
{
    return shouldAvoidImageCropForLayoutType(layoutType());
}

// --- The base's questions ---

bool TSNanoTimelinePostView::shouldShowFooterView() const
{
    // The forced full-bleed layout brings its own mini footer, so it answers no here and to the
    // three questions that follow, whatever the base class would say.
    return !forceHighDensityFullBleedLayout_ && TSNanoTimelineItemView::shouldShowFooterView();
}

bool TSNanoTimelinePostView::shouldShowTopProfileBar() const
{
    return !forceHighDensityFullBleedLayout_ && TSNanoTimelineItemView::shouldShowTopProfileBar();
}

bool TSNanoTimelinePostView::shouldShowBottomActionBar() const
{
    return !forceHighDensityFullBleedLayout_ && TSNanoTimelineItemView::shouldShowBottomActionBar();
}

bool TSNanoTimelinePostView::shouldUseHighDensityLayout() const
{
    return !forceHighDensityFullBleedLayout_ && TSNanoTimelineItemView::shouldUseHighDensityLayout();
}

bool TSNanoTimelinePostView::shouldShowHeaderDividerLine() const
{
    // These two arrangements need the line whatever the picture does, so they are settled before
    // the layout type is looked at.
    if (shouldUseHighDensityLayout() || shouldShowTopProfileBar())
        return true;
    const auto t = layoutType();
    // In both types the picture starts right at the header's lower edge, which already separates
    // the two.
    if (t == TSNanoPostLayoutType::FullBleedBetween || t == TSNanoPostLayoutType::TopImage)
        return false;
    return TSNanoTimelineItemView::shouldShowHeaderDividerLine();
}

bool TSNanoTimelinePostView::shouldShowFooterDividerLine() const
{
    // Here the picture reaches down to the footer's upper edge and does the line's work.
    return layoutType() != TSNanoPostLayoutType::FullBleedBetween
        && TSNanoTimelineItemView::shouldShowFooterDividerLine();
}

bool TSNanoTimelinePostView::shouldUseFullBleedStyleForHeaderAndFooter() const
{
    // In this type header and footer lie outside the picture, so they keep their ordinary colours.
    // The same answer keeps setupContentViews() from adding the top gradient.
    return layoutType() != TSNanoPostLayoutType::FullBleedBetween
        && TSNanoTimelineItemView::shouldUseFullBleedStyleForHeaderAndFooter();
}

float TSNanoTimelinePostView::fullContentFrameBottomMargin() const
{
    const auto t = layoutType();
    if (!shouldShowFooterView() && t == TSNanoPostLayoutType::NoImage)
        return isCompact() ? 0 : 16;
    // The credit of a side picture hangs below it in up to two lines of 9-point type; these 20
    // points keep room for it.
    const float extra = t == TSNanoPostLayoutType::SideImage && shouldShowImageAttributionText() ? 20 : 0;
    return TSNanoTimelineItemView::fullContentFrameBottomMargin() + extra;
}

platform::Rect TSNanoTimelinePostView::itemContentFrame() const
{
    platform::Rect frame = TSNanoTimelineItemView::itemContentFrame();
    // The text stack starts at the bottom edge of this frame, so a lower height moves the whole
    // stack up by the inset.
    if (forceHighDensityFullBleedLayout_)
        frame.size.height -= TSNanoTimelineContentInsets.bottom;
    return frame;
}

std::int32_t TSNanoTimelinePostView::footerViewMaxNumberOfLines() const
{
    if (!shouldShowFooterView())
        return 0;
    const bool portrait = nanoPostIsPortrait();
    std::int32_t lines;
    // A picture shown whole, or a compact view, leaves less room for the footer. On a tall phone
    // in portrait, a full page with a croppable picture gets 4 + 1 = 5 lines, while a compact one
    // stays at 2 because the extra line is for full pages.
    if ((shouldShowInlineImage() && shouldAvoidImageCrop()) || isCompact())
        lines = portrait ? 2 : 1;
    else
        lines = portrait ? 4 : 2;
    if (isTallPhone() && !isCompact())
        ++lines;
    return std::min(lines, 5);
}

std::uint32_t TSNanoTimelinePostView::highDensityViewLayoutStyle() const
{
    auto p = post();
    const float h = highDensityLayoutContentFrame().size.height;
    // The picture goes on top when there is no title, or when a cell over 145 points high has no
    // text to fill it. Otherwise the height decides: 146 points puts the picture below the title,
    // and exactly 145 puts it at the side.
    if (p && p->inlineImage() && (p->title().isEmpty() || (h > 145 && p->text().isEmpty())))
        return std::uint32_t(TSNanoHighDensityLayoutStyle::Top);
    if (h > 145)
        return std::uint32_t(TSNanoHighDensityLayoutStyle::RightBelowTitle);
    return std::uint32_t(TSNanoHighDensityLayoutStyle::RightSide);
}

void TSNanoTimelinePostView::layoutHighDensityStyle()
{
    // The base class runs first, and the view is fetched after it, so the adjustments below are
    // applied on top of the base's work. There may still be no such view.
    TSNanoTimelineItemView::layoutHighDensityStyle();
    auto* view = highDensityView();
    if (!view)
        return;
    if (view->layoutStyle() == TSNanoHighDensityLayoutStyle::RightBelowTitle)
        view->setUseFullAvailableImageFrame(false);
    else if (view->layoutStyle() == TSNanoHighDensityLayoutStyle::Top)
        view->setTitleMaxNumberOfLines(2);
}

std::shared_ptr<TSItem> TSNanoTimelinePostView::authoredItemToDisplayForTapOnSubview(platform::View* subview)
{
    // The base class gets the first say. The mini footer is asked next, and it exists only once
    // the forced layout has been set up, so the answer is often null.
    if (auto author = TSNanoTimelineItemView::authoredItemToDisplayForTapOnSubview(subview))
        return author;
    return highDensityFooterView_ ? highDensityFooterView_->authoredItemToDisplayForTapOnSubview(subview)
                                  : nullptr;
}

void TSNanoTimelinePostView::willRelayoutAfterReadStateChange()
{
    // The title's colour depends on whether the item has been read, so the text is dropped here
    // and rebuilt by the next titleText().
    titleText_.reset();
}

// --- Texts ---

bool TSNanoTimelinePostView::shouldMarkAsRead() const
{
    // Being read counts only where unread items are marked at all; elsewhere a read post keeps its
    // normal colours.
    return shouldShowUnreadIndicator() && item() && item()->isRead();
}

platform::Color TSNanoTimelinePostView::titleColor() const
{
    // The read colour wins even over a full-bleed picture, and setupContentViews() makes the text
    // shadow transparent to match.
    if (shouldMarkAsRead())
        return TSColorPalette::markedReadTextColor();
    return shouldShowFullBleedImage() ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor();
}

bool TSNanoTimelinePostView::shouldShowTitleLabel() const
{
    return item() && !item()->title().isEmpty();
}

const std::shared_ptr<TSAttributedText>& TSNanoTimelinePostView::titleText()
{
    const platform::Color color = titleColor();
    // The colour is part of the cached text. When the post is read or its layout becomes full
    // bleed, the colours differ and the text is built again.
    if (titleText_ && titleText_->color() != color)
        titleText_.reset();
    if (!titleText_) {
        const QString title = item() ? item()->title() : QString();
        // Titles with Chinese, Japanese or Korean characters are set at 20 points in compact and
        // full views alike. Other titles get 22 when compact and the default headline size
        // otherwise.
        const float size
            = ts_containsCJKCharacters(title) ? 20 : (isCompact() ? 22 : nanoDefaultHeadlineFontSize());
        titleText_ = TSAttributedText::attributedStringWithText(title, headlineFontOfSize(size), color);
        titleText_->setValue(
            TSLabel::titleLineHeightMultipleForString(title), kTSLineHeightMultipleAttributeName);
    }
    return titleText_;
}

const std::shared_ptr<TSAttributedText>& TSNanoTimelinePostView::excerptText()
{
    if (excerptText_)
        return excerptText_;
    // The result reads as author, bullet, text. The member is filled before its parts are known,
    // so a post with neither leaves an empty string rather than a null pointer.
    excerptText_ = std::make_shared<TSAttributedText>();
    excerptText_->setValue(excerptFontLineHeightMultiple(), kTSLineHeightMultipleAttributeName);
    const auto font = excerptFontOfSize(excerptFontSize());
    const platform::Color color = TSColorPalette::nanoExcerptTextColor();
    auto p = post();
    const QString author = p ? p->authorDisplayName() : QString();
    if (!author.isEmpty())
        excerptText_->appendString(author, defaultSerifFontOfSize(excerptFontSize(), 2), color);
    std::shared_ptr<TSAttributedText> body;
    if (p)
        body = std::dynamic_pointer_cast<TSAttributedText>(
            p->copyAttributedTextWithFont(font, nullptr, nullptr, color, true));
    // When the post yields no attributed text of the expected kind, its plain text is used in the
    // same font and colour.
    if (!body && p && !p->text().isEmpty())
        body = TSAttributedText::attributedStringWithText(p->text(), font, color);
    if (body && body->length() > 0) {
        // The bullet goes between two parts, so it is left out when the text stands without an
        // author. An author without text gets no bullet either, because this whole branch is
        // skipped.
        if (excerptText_->length() > 0)
            excerptText_->appendString(QStringLiteral(" \u2022 "), font, color);
        excerptText_->appendAttributedString(*body);
    }
    return excerptText_;
}

bool TSNanoTimelinePostView::shouldShowExcerptText() const
{
    const auto t = layoutType();
    if (t == TSNanoPostLayoutType::NoImage || t == TSNanoPostLayoutType::SideImage)
        return true;
    // Without a footer, the excerpt takes the space below a top picture.
    if (t == TSNanoPostLayoutType::TopImage && !shouldShowFooterView())
        return true;
    // The remaining cases show an excerpt when the picture is kept whole, since that can leave
    // height over, and when the view is not compact.
    return shouldAvoidImageCropForLayoutType(t) && !isCompact();
}

bool TSNanoTimelinePostView::shouldShowSiteAttributionLabel() const
{
    const QString site = item() ? TSAttributionController::displayedAuthorNameForItem(item()) : QString();
    // Where a feed has a single site attribution, the posts do not repeat it one by one.
    if (site.isEmpty() || (feed() && feed()->hasSingleSiteAttributionText()))
        return false;
    return std::dynamic_pointer_cast<TSStatusUpdate>(authorItem())
        || platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugHideNonsocialAttribution"));
}

const std::shared_ptr<TSAttributedText>& TSNanoTimelinePostView::metadataAttributedString()
{
    if (metadataAttributedString_)
        return metadataAttributedString_;
    metadataAttributedString_ = std::make_shared<TSAttributedText>();
    const bool fullBleed = shouldShowFullBleedImage();
    if (shouldShowSiteAttributionLabel()) {
        const QString site = TSAttributionController::displayedAuthorNameForItem(item());
        const platform::Color color = shouldMarkAsRead() ? TSColorPalette::markedReadTextColor()
            : fullBleed                                  ? TSColorPalette::fullBleedSecondaryTextColor()
                                                         : TSColorPalette::secondaryTextColor();
        auto link = item()->authorSectionLink();
        auto section = feed() ? feed()->section() : nullptr;
        // The site's name becomes a link when it leads to another section. In that section itself
        // the link would point to the page already open, so plain coloured text is used.
        if (link && !link->showSectionURLString().isEmpty()
            && (!section || section->identifier() != link->identifier()))
            metadataAttributedString_->appendString(site, defaultFontOfSize(textFontSize(), 2),
                fullBleed ? TSColorPalette::tessaryLinkBrightColor() : TSColorPalette::tessaryLinkColor(),
                link->showSectionURLString());
        else
            metadataAttributedString_->appendString(site, defaultFontOfSize(textFontSize(), 2), color);
    }
    const auto images = inlineImages();
    // The picture count starts at two. With a site shown and three pictures, the line is the site,
    // a slash and the count of 3; without a site the slash is dropped too.
    if (images.size() >= 2) {
        const auto font = defaultFontOfSize(textFontSize(), 1);
        if (metadataAttributedString_->length() > 0)
            metadataAttributedString_->appendString(
                QStringLiteral(" / "), font, TSColorPalette::tessaryLinkColor());
        metadataAttributedString_->appendString(
            platform::format(TSNanoLocString("N_PICTURES_FORMAT"), int(images.size())), font,
            TSColorPalette::tessaryLinkColor());
    }
    return metadataAttributedString_;
}

bool TSNanoTimelinePostView::shouldShowMetadataLabel()
{
    // Asking builds and caches the string, which is why this question is not const. An empty
    // string means no label, and in the forced layout the mini footer stands in for it.
    return metadataAttributedString()->length() > 0 && !forceHighDensityFullBleedLayout_;
}

bool TSNanoTimelinePostView::shouldShowEnumerationLabelAboveTitle() const
{
    // An index of 0 means the post has no number. With a picture on top, the place above the title
    // is taken, so the number goes beside the title.
    return enumerationIndex() != 0 && isFullPage() && layoutType() != TSNanoPostLayoutType::TopImage;
}

bool TSNanoTimelinePostView::shouldShowImageAttributionText() const
{
    auto p = post();
    return shouldShowInlineImage() && p && !p->imageAttribution().isEmpty();
}

// --- Pictures ---

platform::Rect TSNanoTimelinePostView::imageRectForLayoutType(
    TSNanoPostLayoutType type, float bottomOffset, bool avoidCrop)
{
    // Reads the current frames of the title and excerpt, so the text has to be placed before the
    // result is final. For the full-bleed types it also sends the picture behind the other
    // subviews.
    const platform::Rect c = itemContentFrame();
    const platform::Rect b = bounds();
    const platform::Rect header = headerFrame();
    auto p = post();
    const float aspect = p && p->inlineImage() ? p->inlineImage()->aspectRatio() : 1;
    switch (type) {
    case TSNanoPostLayoutType::SideImage: {
        const platform::Rect excerpt = excerptView_ ? excerptView_->frame() : platform::Rect();
        const platform::Rect title = titleLabel_ ? titleLabel_->frame() : platform::Rect();
        float h;
        float y;
        // In portrait the picture stands beside the excerpt alone; in landscape it spans from the
        // top of the title to the foot of the excerpt. A portrait excerpt at y 200 with a height
        // of 98 gives a picture at y 203 and 90 high.
        if (nanoPostIsPortrait()) {
            h = excerpt.size.height - 8;
            y = excerpt.origin.y + 3;
        } else {
            h = excerpt.maxY() - title.origin.y;
            y = title.origin.y;
        }
        float w = 120;
        // The column is at most 120 wide. With 90 points of height, a picture of ratio 0.5 shrinks
        // to 45 by 90 and stays against the right edge.
        if (avoidCrop && h > 0) {
            const platform::Size fitted = nanoPostFittedSize(aspect, 0.5f, 2, platform::Size(120, h));
            w = fitted.width;
            h = fitted.height;
        }
        // An excerpt under 8 points high would make the height negative; it becomes zero instead.
        return platform::Rect(c.maxX() - w, y, w, std::max(0.f, h));
    }
    case TSNanoPostLayoutType::FullBleed:
        if (inlineImageView_)
            sendSubviewToBack(inlineImageView_.get());
        return b;
    case TSNanoPostLayoutType::FullBleedBetween:
        if (inlineImageView_)
            sendSubviewToBack(inlineImageView_.get());
        // Takes the strip that header and footer leave free: a view 568 high with a header of 44
        // and a footer of 60 leaves 464.
        return platform::Rect(b.origin.x, b.origin.y + header.size.height, b.size.width,
            b.size.height - header.size.height - footerFrame().size.height);
    case TSNanoPostLayoutType::TopImage: {
        // What remains after the header, the text stacked so far and a gap of 10. A credit costs
        // one more point, the distance at which it is placed under the picture.
        float available = c.maxY() - header.maxY() - bottomOffset - 10;
        if (shouldShowImageAttributionText())
            available -= 1;
        float height = available;
        // The excerpt's height counts as available too, because the text below has already been
        // raised by what the picture left over. Limits of 1 and 2 treat a portrait picture as
        // square. At a width of 320 and a ratio of 1.6 the height is 200, if there is that much
        // room.
        if (avoidCrop) {
            const float excerpt = excerptView_ ? excerptView_->frame().size.height : 0;
            height = std::round(
                nanoPostFittedSize(aspect, 1, 2, platform::Size(b.size.width, available + excerpt)).height);
        }
        return platform::Rect(b.origin.x, header.maxY(), b.size.width, std::max(0.f, height));
    }
    case TSNanoPostLayoutType::NoImage:
        break;
    }
    return platform::Rect();
}

platform::Rect TSNanoTimelinePostView::imageFlowAroundRectRelativeToView(const platform::View* view) const
{
    // The other layouts have no text beside the picture, so they return an empty rectangle, which
    // the caller turns into no path at all.
    if (layoutType() != TSNanoPostLayoutType::SideImage || !inlineImageView_)
        return platform::Rect();
    const platform::Rect unionRect = TSRectUnionIgnoringZero(inlineImageView_->frame(),
        imageAttributionLabel_ ? imageAttributionLabel_->frame() : platform::Rect());
    // Adds a gap of 6 on the left, 3 above and 16 below, which is 19 less the 3 above. The right
    // edge stays where it was, since no text runs there.
    const platform::Rect grown(
        unionRect.origin.x - 6, unionRect.origin.y - 3, unionRect.size.width + 6, unionRect.size.height + 19);
    return convertRectToView(grown, view);
}

void TSNanoTimelinePostView::didShowImage(TSImageView&, const std::shared_ptr<platform::Image>&, bool)
{
    // A snapshot taken before the picture arrived would lack it, so a new one is requested.
    setNeedsSnapshot(this);
}

bool TSNanoTimelinePostView::shouldUseDarkLoadingBackground(TSImageView&)
{
    const auto t = layoutType();
    return t == TSNanoPostLayoutType::FullBleed || t == TSNanoPostLayoutType::FullBleedBetween;
}

// --- Layout ---

void TSNanoTimelinePostView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    // Creation and hiding come before positioning, because the second step reads the hidden flags
    // and the text set by the first.
    setupContentViews();
    sizeAndPositionContentViews();
    // Each view goes in front of the one before it, so the order of the list is the stacking
    // order: picture, gradients, border, credit, then the text, with the number on top.
    for (platform::View* view : { static_cast<platform::View*>(inlineImageView_.get()),
             static_cast<platform::View*>(fullBleedTopGradientImageView_.get()),
             static_cast<platform::View*>(fullBleedBottomGradientImageView_.get()),
             inlineImageBorderView_.get(), static_cast<platform::View*>(imageAttributionLabel_.get()),
             static_cast<platform::View*>(metadataLabel_.get()),
             static_cast<platform::View*>(highDensityFooterView_.get()),
             static_cast<platform::View*>(titleLabel_.get()),
             static_cast<platform::View*>(enumerationLabel_.get()) })
        if (view)
            bringSubviewToFront(view);
    // Over a full-bleed picture the excerpt has to be in front to be seen. Otherwise it goes to
    // the back, since its frame extends under the side picture it flows around.
    if (excerptView_) {
        if (shouldShowFullBleedImage())
            bringSubviewToFront(excerptView_.get());
        else
            sendSubviewToBack(excerptView_.get());
    }
}

void TSNanoTimelinePostView::setupContentViews()
{
    const bool fullBleed = shouldShowFullBleedImage();
    // Clear labels let a full-bleed picture show through; elsewhere they take the view's own
    // background.
    const platform::Color bg = fullBleed ? platform::Color::clear() : backgroundColor();
    const std::optional<platform::Color> shadow = fullBleed
        ? std::optional<platform::Color>(
            shouldMarkAsRead() ? platform::Color::white(0, 0) : TSColorPalette::translucentTextShadowColor())
        : std::nullopt;
    // Creates and adds a label the first time it is needed. Later passes reuse it, and their
    // callers set whatever may have changed.
    const auto makeLabel = [this](std::shared_ptr<TSLabel>& label) {
        if (!label) {
            label = std::make_shared<TSLabel>();
            addSubview(label);
        }
    };

    const bool excerpt = shouldShowExcerptText();
    if (excerpt) {
        makeLabel(excerptView_);
        excerptView_->setMaxNumberOfLines(nanoPostExcerptMaxLines());
        excerptView_->setBackgroundColor(bg);
        excerptView_->setOpaque(false);
        excerptView_->setAttributedString(excerptText());
    }
    nanoPostSetHidden(excerptView_, !excerpt);

    if (shouldShowMetadataLabel()) {
        // The settings inside this block do not change between passes, so they are made once,
        // together with the label.
        if (!metadataLabel_) {
            makeLabel(metadataLabel_);
            metadataLabel_->setShadowOffset(platform::Size(0, 1));
            metadataLabel_->setMaxNumberOfLines(1);
            // The view owns the label and the label owns the block, so a strong capture would keep
            // all three alive. The weak one is simply ignored once the view is gone.
            metadataLabel_->setImageDidAppearBlock([weak = weakFrom(this)] {
                if (auto self = weak.lock())
                    setNeedsSnapshot(self.get());
            });
        }
        metadataLabel_->setBackgroundColor(bg);
        metadataLabel_->setOpaque(false);
        metadataLabel_->setShadowColor(shadow);
        metadataLabel_->setAttributedString(metadataAttributedString());
    } else if (metadataLabel_) {
        // Removed rather than hidden like the other subviews, because
        // sizeAndPositionContentViews() reserves a row whenever this pointer is set.
        metadataLabel_->setImageDidAppearBlock(nullptr);
        metadataLabel_->removeFromSuperview();
        metadataLabel_.reset();
    }

    if (forceHighDensityFullBleedLayout_) {
        if (!highDensityFooterView_) {
            highDensityFooterView_ = std::make_shared<TSNanoMiniFooterView>();
            addSubview(highDensityFooterView_);
        }
        highDensityFooterView_->setBackgroundColor(platform::Color::clear());
        highDensityFooterView_->setTranslucent(fullBleed);
        highDensityFooterView_->setItem(item());
        highDensityFooterView_->setFeed(feed());
        // Measured after item and feed are set, since the height found here is the one used when
        // the text is stacked.
        highDensityFooterView_->sizeToFit();
    }
    nanoPostSetHidden(highDensityFooterView_, !forceHighDensityFullBleedLayout_);

    const bool title = shouldShowTitleLabel();
    if (title) {
        makeLabel(titleLabel_);
        titleLabel_->setUserInteractionEnabled(false);
        titleLabel_->setBackgroundColor(bg);
        titleLabel_->setOpaque(false);
        titleLabel_->setAttributedString(titleText());
        titleLabel_->setShadowColor(shadow);
    }
    nanoPostSetHidden(titleLabel_, !title);

    const bool number = enumerationIndex() != 0;
    if (number) {
        makeLabel(enumerationLabel_);
        // The same label serves both places: large at 60 points above the title, or at 32 points
        // in the narrow column beside it.
        const bool above = shouldShowEnumerationLabelAboveTitle();
        enumerationLabel_->setBackgroundColor(bg);
        enumerationLabel_->setOpaque(false);
        enumerationLabel_->setTextColor(fullBleed ? TSColorPalette::whiteTextColor()
                : above                           ? TSColorPalette::secondaryTextColor()
                                                  : TSColorPalette::veryLightTextColor());
        enumerationLabel_->setFont(defaultFontOfSize(above ? 60 : 32, 0));
        enumerationLabel_->setText(platform::format("%d", enumerationIndex()));
    }
    nanoPostSetHidden(enumerationLabel_, !number);

    // Both tests are needed: a post marked inappropriate gets the type NoImage, which
    // shouldShowInlineImage() does not look at.
    const bool image = shouldShowInlineImage() && layoutType() != TSNanoPostLayoutType::NoImage;
    if (image) {
        if (!inlineImageView_) {
            inlineImageView_ = std::make_shared<TSSimpleQuiltView>();
            // Handing out a shared pointer to this view requires that it is already held by one,
            // so this setup cannot move into the constructor.
            inlineImageView_->setImageViewDelegate(
                std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
            inlineImageView_->setBackgroundColor(platform::Color::white(1, 1));
            inlineImageView_->setInnerMargin(2);
            inlineImageView_->setClipsToBounds(true);
            addSubview(inlineImageView_);
        }
        inlineImageView_->setImages(inlineImages());
    }
    nanoPostSetHidden(inlineImageView_, !image);

    // Darkens the picture under the header, so it is needed where the header lies on the picture.
    // The bottom gradient further down serves both full-bleed types, as text lies on the picture
    // in each.
    const bool topGradient = image && fullBleed && shouldUseFullBleedStyleForHeaderAndFooter();
    if (topGradient && !fullBleedTopGradientImageView_) {
        fullBleedTopGradientImageView_
            = TSNanoImageViewWithImageNamed(QStringLiteral("nano-full-bleed-cell-gradient.png"));
        addSubview(fullBleedTopGradientImageView_);
    }
    nanoPostSetHidden(fullBleedTopGradientImageView_, !topGradient);
    const bool bottomGradient = image && fullBleed;
    if (bottomGradient && !fullBleedBottomGradientImageView_) {
        fullBleedBottomGradientImageView_
            = TSNanoImageViewWithImageNamed(QStringLiteral("nano-full-bleed-cell-gradient-bottom.png"));
        addSubview(fullBleedBottomGradientImageView_);
    }
    nanoPostSetHidden(fullBleedBottomGradientImageView_, !bottomGradient);

    // One content service's pictures go without a border. The item can be used unchecked because a
    // shown picture implies a post.
    const bool border = image && !fullBleed && item()->contentServiceName() != QLatin1String("nytimes");
    if (border && !inlineImageBorderView_) {
        inlineImageBorderView_ = std::make_shared<platform::View>();
        inlineImageBorderView_->setBackgroundColor(platform::Color::clear());
        inlineImageBorderView_->setUserInteractionEnabled(false);
        addSubview(inlineImageBorderView_);
    }
    nanoPostSetHidden(inlineImageBorderView_, !border);

    const bool credit = image && shouldShowImageAttributionText();
    if (credit) {
        makeLabel(imageAttributionLabel_);
        imageAttributionLabel_->setBackgroundColor(backgroundColor());
        // The credit is put into capitals once and kept. The post is present here, as
        // shouldShowImageAttributionText() has tested it.
        if (!imageAttributionAttributedString_)
            imageAttributionAttributedString_
                = TSAttributedText::attributedStringWithText(ts_uppercaseString(post()->imageAttribution()),
                    defaultFontOfSize(9, 1), TSColorPalette::secondaryTextColor());
        imageAttributionLabel_->setAttributedString(imageAttributionAttributedString_);
    }
    nanoPostSetHidden(imageAttributionLabel_, !credit);
}

void TSNanoTimelinePostView::sizeAndPositionContentViews()
{
    const auto t = layoutType();
    const platform::Rect c = itemContentFrame();
    const float right = c.maxX();
    float x = c.origin.x;
    // Holds the distance from the content's foot to the top of what has been placed so far, and
    // each row adds its height and gap. Between header and footer it starts at 8, to keep the text
    // off the footer's edge.
    float bottomOffset = t == TSNanoPostLayoutType::FullBleedBetween ? 8 : 0;
    const bool number = enumerationLabel_ && !enumerationLabel_->isHidden();
    const bool above = number && shouldShowEnumerationLabelAboveTitle();
    const bool title = titleLabel_ && !titleLabel_->isHidden();
    const bool excerpt = excerptView_ && !excerptView_->isHidden();
    const bool image = inlineImageView_ && !inlineImageView_->isHidden();

    // The text is stacked from the content's foot upwards.
    if (number) {
        if (above) {
            const platform::Size size = enumerationLabel_->sizeThatFits(platform::Size(100, 100));
            enumerationLabel_->setFrame(platform::Rect(c.origin.x, c.origin.y, size.width, size.height));
        } else {
            // The number is centred in a column that ends at 30, and the text then starts at 38.
            // With the content starting at 10 and a number 12 wide, the column is 20 wide, the
            // offset 4 and the number sits at 14.
            sizeToFitInWidth(enumerationLabel_.get(), 30 - c.origin.x);
            setFrameOriginX(enumerationLabel_.get(),
                c.origin.x
                    + TSRoundToScreenGrid((30 - c.origin.x - enumerationLabel_->frame().size.width) / 2));
            x = 38;
        }
    }
    if (excerpt) {
        // The path from the previous pass would distort the measuring below, so it is cleared
        // first and set anew at the very end.
        excerptView_->setFlowAroundPath(std::nullopt);
        // Starts with no height and marks its place at the foot. It gets its real height once the
        // rows above are known and the leftover room can be worked out.
        excerptView_->setFrame(platform::Rect(x, c.maxY() - bottomOffset, right - x, 0));
        bottomOffset = c.maxY() - excerptView_->frame().origin.y + 2;
    }
    if (metadataLabel_) {
        metadataLabel_->setFrame(platform::Rect(x, 0, right - x, 0));
        sizeToFitInWidth(metadataLabel_.get(), right - x);
        // Sizing to fit may narrow the label to its text. The height is kept and the full row
        // width restored.
        setFrameWidth(metadataLabel_.get(), right - x);
        setFrameOriginY(metadataLabel_.get(), c.maxY() - bottomOffset - metadataLabel_->frame().size.height);
        bottomOffset += metadataLabel_->frame().size.height + 2;
    }
    if (highDensityFooterView_ && !highDensityFooterView_->isHidden()) {
        const float h = highDensityFooterView_->frame().size.height;
        highDensityFooterView_->setFrame(platform::Rect(x, c.maxY() - bottomOffset - h, right - x, h));
        bottomOffset += h;
    }
    if (title) {
        // A post without a picture can spare six lines for its title, others four. The height is
        // also held to the room up to the content's top, so a long title cannot run into the
        // header.
        titleLabel_->setMaxNumberOfLines(t == TSNanoPostLayoutType::NoImage ? 6 : 4);
        const float room = std::max(0.f, c.maxY() - bottomOffset - c.origin.y);
        const float h
            = std::min(room, std::ceil(titleLabel_->sizeThatFits(platform::Size(right - x, room)).height));
        titleLabel_->setFrame(platform::Rect(x, c.maxY() - bottomOffset - h, right - x, h));
        bottomOffset = c.maxY() - titleLabel_->frame().origin.y;
    }
    const bool avoidCrop = shouldAvoidImageCropForLayoutType(t);
    // Moves the text rows up together and adds the same amount to the offset, so the picture's
    // frame, worked out later, sees the new height of the stack. The number is not included and is
    // aligned afterwards.
    const auto liftText = [&](float by) {
        for (platform::View* view : { static_cast<platform::View*>(titleLabel_.get()),
                 static_cast<platform::View*>(metadataLabel_.get()),
                 static_cast<platform::View*>(excerptView_.get()),
                 static_cast<platform::View*>(highDensityFooterView_.get()) })
            if (view)
                setFrameOriginY(view, view->frame().origin.y - by);
        bottomOffset += by;
    };
    if (t == TSNanoPostLayoutType::TopImage && avoidCrop) {
        // The difference between filling the area and showing the picture whole is given to the
        // text. With 300 points available and a picture 200 high, the text rises by 100 and the
        // excerpt grows by 100, so its lower edge stays where it was.
        const float d = imageRectForLayoutType(t, bottomOffset, false).size.height
            - imageRectForLayoutType(t, bottomOffset, true).size.height;
        liftText(d);
        if (excerpt)
            setFrameHeight(excerptView_.get(), excerptView_->frame().size.height + d);
    } else if (excerpt) {
        // The text may rise to 20 points below a number placed above the title, or to 28 below the
        // top of the content when there is none.
        const float limit = above ? enumerationLabel_->frame().maxY() + 20 : c.origin.y + 28;
        const float top = title ? titleLabel_->frame().origin.y : c.maxY() - bottomOffset;
        const float room = top - limit;
        if (room > 0) {
            const float h0 = excerptView_->frame().size.height;
            // Given all the room first, then cut back to what its lines need. With 100 points of
            // room and text that needs 60, the excerpt ends at 60, and the rows are raised by that
            // much below.
            setFrameHeight(excerptView_.get(), h0 + room);
            excerptView_->reduceHeightToFit();
            if (t == TSNanoPostLayoutType::SideImage && nanoPostIsPortrait()) {
                // A side picture takes its height from the excerpt, so the excerpt is held to a
                // minimum. With 100 points of room, a compact view on an ordinary phone needs 60
                // and keeps the picture, while a full page needs 120 and hides it.
                const float minimum = isCompact() ? (isTallPhone() ? 80 : 60) : (isTallPhone() ? 160 : 120);
                if (room > minimum) {
                    setFrameHeight(excerptView_.get(), std::max(excerptView_->frame().size.height, minimum));
                } else {
                    // Too little room beside the text: the picture gives way.
                    for (platform::View* view :
                        { static_cast<platform::View*>(inlineImageView_.get()), inlineImageBorderView_.get(),
                            static_cast<platform::View*>(fullBleedTopGradientImageView_.get()),
                            static_cast<platform::View*>(fullBleedBottomGradientImageView_.get()),
                            static_cast<platform::View*>(imageAttributionLabel_.get()) })
                        if (view)
                            view->setHidden(true);
                }
            }
            // The height was added downwards, so raising the rows by the same amount puts the
            // excerpt's foot back in place and makes room above it for the title.
            const float grown = excerptView_->frame().size.height - h0;
            if (grown > 0)
                liftText(grown);
        }
    }
    // Done after the text has been raised, since the number follows the title's final place and is
    // not moved with the rows.
    if (number && !above && title)
        setFrameOriginY(enumerationLabel_.get(), titleLabel_->frame().origin.y - 4);

    // Has to follow the raising of the text, because a side picture is measured against the final
    // frames of the title and excerpt.
    if (inlineImageView_ && shouldShowInlineImage())
        inlineImageView_->setFrame(imageRectForLayoutType(t, bottomOffset, avoidCrop));
    const platform::Rect imageFrame = inlineImageView_ ? inlineImageView_->frame() : platform::Rect();
    const platform::Rect b = bounds();
    // Reaches twice as far down as the header, so the fade continues past it into the picture.
    if (fullBleedTopGradientImageView_ && !fullBleedTopGradientImageView_->isHidden())
        fullBleedTopGradientImageView_->setFrame(
            platform::Rect(b.origin.x, b.origin.y, b.size.width, 2 * (headerFrame().maxY() - b.origin.y)));
    if (fullBleedBottomGradientImageView_ && !fullBleedBottomGradientImageView_->isHidden()) {
        // The gradient is twice as high as the stretch from the title's top to the picture's foot.
        // A title at 400 over a picture ending at 500 starts it at 300. It is kept from reaching
        // above the header's lower edge.
        float top = title
            ? titleLabel_->frame().origin.y - (imageFrame.maxY() - titleLabel_->frame().origin.y)
            : b.maxY() - fullBleedBottomGradientImageView_->frame().size.height;
        top = std::max(top, headerFrame().maxY());
        fullBleedBottomGradientImageView_->setFrame(
            platform::Rect(b.origin.x, top, b.size.width, imageFrame.maxY() - top));
    }
    if (inlineImageBorderView_)
        inlineImageBorderView_->setFrame(imageFrame);
    if (imageAttributionLabel_ && shouldShowImageAttributionText() && image) {
        // A side picture's credit is wrapped to the picture's width in up to two lines. Otherwise
        // it is a single line that ends 4 points inside the picture's right edge.
        if (t == TSNanoPostLayoutType::SideImage) {
            imageAttributionLabel_->setMaxNumberOfLines(2);
            sizeToFitInWidth(imageAttributionLabel_.get(), imageFrame.size.width);
            setFrameOriginX(imageAttributionLabel_.get(), imageFrame.origin.x);
        } else {
            imageAttributionLabel_->setMaxNumberOfLines(1);
            sizeToFitInWidth(imageAttributionLabel_.get(), c.size.width);
            setRightEdge(imageAttributionLabel_.get(), imageFrame.maxX() - 4);
        }
        setFrameOriginY(imageAttributionLabel_.get(), imageFrame.maxY() + 1);
    }
    // Comes last because the path encloses the final frames of the picture and its credit,
    // expressed in the excerpt's own coordinates.
    if (excerpt) {
        const platform::Rect around = imageFlowAroundRectRelativeToView(excerptView_.get());
        excerptView_->setFlowAroundPath(
            around.isEmpty() ? std::nullopt : std::optional(platform::Path::rect(around)));
    }
}

// A screen reader reads the post's title for the whole story.
void TSNanoTimelinePostView::layoutAccessibleContentRegionView()
{
    // The base class goes first, and the region is looked up after it; there may be none. A post
    // without a title label gives the region an empty text.
    TSNanoTimelineItemView::layoutAccessibleContentRegionView();
    if (auto* region = accessibleContentRegionView())
        region->setAccessibilityLabel(titleLabel_ ? titleLabel_->text() : QString());
}
