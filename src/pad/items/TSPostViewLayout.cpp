// TSPostView: the arrangements of title, text columns, image and credit line.

#include "pad/items/TSPostView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Cuts a strip off the top. The bottom edge stays put while the amount fits: y 10, height 100,
// less 30 gives y 40, height 70. A larger amount leaves height 0 with the origin still moved by
// the full amount.
platform::Rect removingTop(platform::Rect rect, float amount)
{
    rect.origin.y += amount;
    rect.size.height = std::max(0.0f, rect.size.height - amount);
    return rect;
}

float maxY(const platform::Rect& rect)
{
    return rect.origin.y + rect.size.height;
}

float maxX(const platform::Rect& rect)
{
    return rect.origin.x + rect.size.width;
}

// The page sends its values as query text; stored layouts may hold numbers.
float numberIn(const platform::Value& dictionary, const char* key)
{
    const platform::Value value = dictionary.value(QString::fromLatin1(key));
    return value.isString() ? value.toString().toFloat() : value.toFloat();
}

// Adds the margin on each of the four sides, so width and height grow by twice the amount.
platform::Rect grown(const platform::Rect& rect, float by)
{
    return platform::Rect(
        rect.origin.x - by, rect.origin.y - by, rect.size.width + 2 * by, rect.size.height + 2 * by);
}

} // namespace

platform::Rect TSPostView::contentFrame() const
{
    platform::Rect frame = TSEmbeddedWebItemView::contentFrame();
    const platform::Rect b = bounds();
    // The numbered item starts at the left edge of the bounds and gives up 36 of the width. The
    // selected case below runs later and replaces both values, so its centred column wins when
    // both apply.
    if (shouldShowEnumerationLabel()) {
        frame.origin.x = b.origin.x;
        frame.size.width = b.size.width - 36;
    }
    // Only the horizontal extent is replaced; top and height remain those of the base class.
    if (isSelected()) {
        frame.size.width = kSelectedContentWidth;
        frame.origin.x = TSRoundToScreenGrid((b.size.width - kSelectedContentWidth) / 2);
    }
    return frame;
}

// Moves the left edge to the right for the number and keeps the right edge in place. The
// arrangements apply it to title and text frames, not to the frame they hand to the picture.
platform::Rect TSPostView::shiftedForEnumeration(platform::Rect frame) const
{
    if (shouldShowEnumerationLabel()) {
        frame.origin.x += kEnumerationColumnShift;
        frame.size.width = std::max(0.0f, frame.size.width - kEnumerationColumnShift);
    }
    return frame;
}

void TSPostView::layoutContentViews()
{
    TSEmbeddedWebItemView::layoutContentViews();
    // The headline runs around the corner flip button, which comes and goes with the item.
    const platform::Rect button = curatorButton() ? curatorButton()->frame() : platform::Rect();
    // A changed title, text or selection does not get past this test by itself; only a new size or
    // button frame does. Both values are stored before the arranging starts.
    if (bounds().size == lastLayoutSize_ && button == lastCuratorButtonFrame_)
        return;
    lastLayoutSize_ = bounds().size;
    lastCuratorButtonFrame_ = button;
    const platform::Rect frame = contentFrame();
    // Must come before the arrangements, which use titleLabel_ without checking for null. The
    // title's text and style are also renewed here on each full pass, outside any running
    // animation.
    platform::View::performWithoutAnimation([this] { makeTitleLabelIfNeeded(); });
    // Selection overrides the layout style: the switch is consulted only for an item that is not
    // selected.
    if (isSelected()) {
        layoutSelectedContentInFrame(frame);
    } else {
        switch (unselectedLayoutStyle()) {
        case LayoutStyle::TextOnly:
            layoutTextOnlyStyleInFrame(frame);
            break;
        case LayoutStyle::ImageWrap:
            layoutImageWrapStyleInFrame(frame);
            break;
        case LayoutStyle::ImageOnTop:
            layoutImageOnTopStyleInFrame(frame);
            break;
        case LayoutStyle::ImageOnSide:
            layoutImageOnSideStyleInFrame(frame);
            break;
        case LayoutStyle::ImageBackground:
            layoutImageBackgroundStyleInFrame(frame);
            break;
        case LayoutStyle::FullPageImageOnLeft:
            layoutFullPageImageOnLeftStyleInFrame(frame);
            break;
        case LayoutStyle::FullPageImageOnTop:
            layoutFullPageImageOnTopStyleInFrame(frame);
            break;
        }
    }
    layoutSignInViews();
    // Last, because the number lines up with the final top edge of the title.
    layoutEnumerationLabel();
}

// --- Building blocks -----------------------------------------------------------------------------

void TSPostView::makeTitleLabelIfNeeded()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<TSLabel>();
        titleLabel_->setBackgroundColor(platform::Color::clear());
        titleLabel_->setLightweight(isLightweight());
        addSubview(titleLabel_);
    }
    // The text first: a label's font and colour apply to the characters it holds.
    titleLabel_->setText(title());
    titleLabel_->setFont(headlineFontOfSize(isSelected() ? 32 : unselectedTitleFontSize()));
    titleLabel_->setLineHeightMultiple(titleFontLineHeightMultiple());
    titleLabel_->setTextColor(titleTextColor());
    titleLabel_->setMaxNumberOfLines(titleMaxLineCount());
}

// Gives the title the height its text needs, at most that of the frame, rounded up to a whole
// unit. Callers read the label's frame afterwards to place what comes below. A title that is not
// shown gets height 0 and alpha 0, so the text moves up to take its place.
void TSPostView::layoutTitleViewInFrame(const platform::Rect& frame)
{
    const bool shown = shouldShowTitle() && !title().isEmpty();
    // The headline's lines beside the corner flip button end short of it, and the headline is
    // measured as they are laid out.
    const platform::Rect clearance = shown ? titleClearanceForCuratorButton(frame) : platform::Rect();
    std::optional<platform::Path> around;
    if (!clearance.isEmpty())
        around = platform::Path::rect(clearance);
    float height = 0;
    if (shown && around)
        height = std::min(frame.size.height,
            TSLabel::sizeWithAttributedString(titleLabel_->attributedString().get(), nullptr, frame.size,
                titleLabel_->maxNumberOfLines(), titleLabel_->useConstantLineHeight(), &*around)
                .height);
    else if (shown)
        height = std::min(frame.size.height, titleLabel_->sizeThatFits(frame.size).height);
    titleLabel_->setFrame(
        platform::Rect(frame.origin.x, frame.origin.y, frame.size.width, std::ceil(height)));
    // After the frame: a label forgets the path it runs around when its size changes.
    titleLabel_->setFlowAroundPath(around);
    titleLabel_->setAlpha(shown ? 1 : 0);
    // Layers are settled by call order: the background arrangement sends the picture to the back
    // after this, which puts it beneath the title again.
    sendSubviewToBack(titleLabel_.get());
}

// The title goes first because the text starts below the height the title turned out to need, plus
// the padding.
void TSPostView::layoutTitleAndTextInFrame(const platform::Rect& frame)
{
    layoutTitleViewInFrame(frame);
    layoutTextViewInFrame(removingTop(frame, titleLabel_->frame().size.height + textViewTopPadding()));
}

// Fills and places the text label, creating it on first use. It can run twice in one pass, since
// the wrap arrangement calls it again with a narrower frame, so it sets text, columns and path
// afresh on each call.
void TSPostView::layoutTextViewInFrame(platform::Rect frame)
{
    if (!fullTextView_) {
        platform::View::performWithoutAnimation([this] {
            fullTextView_ = std::make_shared<TSLabel>();
            fullTextView_->setAlpha(0);
            fullTextView_->setColumnMargin(25);
            fullTextView_->setLightweight(isLightweight());
            addSubview(fullTextView_);
        });
    }
    fullTextView_->setBackgroundColor(cardColor());
    const auto& text = fullText();
    text->setTextAlignment(TSTextAlignment::Justified);
    fullTextView_->setAttributedString(text);
    // Drops the path of an earlier layout. An arrangement that wants text to run around a picture
    // has to set its path after this call.
    fullTextView_->setFlowAroundPath(std::nullopt);
    fullTextView_->setNumberOfColumns(numberOfTextColumnsForFrame(frame));
    // Hidden or empty text collapses to one column of zero size but keeps its origin. The wrap
    // arrangement recognises this case by the zero width.
    if (text->length() == 0 || !shouldShowFullText()) {
        fullTextView_->setNumberOfColumns(1);
        frame.size = platform::Size();
    }
    // No partial first line: a frame that holds most of one line gets the whole line.
    float lineHeight = std::ceil(text->maxSingleLineHeight());
    if (lineHeight <= 0)
        lineHeight = std::ceil(text->calculatedLineHeight());
    // With a line height of 20, a frame 15 high is raised to 20 and one 10 high drops to 0.
    if (frame.size.height < lineHeight)
        frame.size.height = frame.size.height > 0.7f * lineHeight ? lineHeight : 0;
    // Caps the text of a selected item by the orientation of the bounds, after the line rounding
    // above.
    if (isSelected())
        frame.size.height = std::min(frame.size.height, TSSizeIsPortrait(bounds()) ? 360.0f : 260.0f);
    fullTextView_->setFrame(frame);
    fullTextView_->setAlpha(1);
}

// Height of the credit line alone, without the gap, and 0 if there is no credit. Arrangements call
// it to reserve room before the label exists, so the font here has to match the one set in
// layoutImageInFrame. The width of 10000 keeps the text from being squeezed.
float TSPostView::imageAttributionHeight() const
{
    if (!shouldShowImageAttribution())
        return 0;
    return std::ceil(TSLabel::sizeWithText(imageAttributionText(), defaultFontOfSize(9, 1), 10000, 1).height);
}

// Shared by all arrangements with a picture: it creates the image view on first use, gives it the
// post's picture, places it and hangs the credit line beneath. The credit lies outside the given
// frame, so callers must leave room for it.
void TSPostView::layoutImageInFrame(const platform::Rect& frame)
{
    if (!imageView_) {
        platform::View::performWithoutAnimation([this] {
            imageView_ = TSImageView::create();
            imageView_->setClipsToBounds(true);
            imageView_->setAppearAnimation(1);
            imageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
            imageView_->setLightweight(isLightweight());
            imageView_->setDelegate(std::dynamic_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
            imageView_->setAlpha(0);
            addSubview(imageView_);
        });
        // A picture that cannot load leaves the box: the story is laid out as text alone rather
        // than around an empty grey frame.
        imageFailedToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            TSImageViewImageFailedToLoadNotification, imageView_, [this](const platform::Notification&) {
                // A plain layout request would not do: size and button frame are unchanged, so
                // layoutContentViews would return early.
                forceUpdateOnNextLayout();
                setNeedsLayout();
            });
    }
    const auto p = post();
    // The picture is set only when it differs from the current one, so repeated layouts leave it
    // alone. A static image takes precedence over the post's picture.
    if (p && imageView_->remoteImage() != p->inlineImage() && !imageView_->staticImage())
        imageView_->setRemoteImage(p->inlineImage());
    // A selected item shows the whole picture; otherwise it fills the frame and is cropped.
    // layoutSelectedNoExcerptImage changes this again after the call.
    imageView_->setContentMode(isSelected() ? platform::ViewContentMode::ScaleAspectFit
                                            : platform::ViewContentMode::ScaleAspectFill);
    // A picture still invisible goes straight to its place instead of sliding in from an old
    // frame. A visible one may move with a surrounding animation.
    if (imageView_->alpha() == 0)
        platform::View::performWithoutAnimation([&] { imageView_->setFrame(frame); });
    else
        imageView_->setFrame(frame);
    imageView_->setAlpha(1);
    // The text label has its own background colour and, in the wrap arrangement, the picture lies
    // within its frame, so the picture has to be on top.
    if (fullTextView_)
        insertSubviewAbove(imageView_, fullTextView_.get());

    if (shouldShowImageAttribution()) {
        if (!imageAttributionLabel_) {
            imageAttributionLabel_ = std::make_shared<TSLabel>();
            imageAttributionLabel_->setMaxNumberOfLines(1);
            imageAttributionLabel_->setUseConstantLineHeight(false);
            imageAttributionLabel_->setAlpha(0);
        }
        imageAttributionLabel_->setBackgroundColor(backgroundColor());
        imageAttributionLabel_->setText(imageAttributionText());
        imageAttributionLabel_->setFont(defaultFontOfSize(9, 1));
        imageAttributionLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        const auto size = imageAttributionLabel_->sizeThatFits(platform::Size(frame.size.width, 100));
        // The credit ends at the picture's right edge, but no further than the content, less 16
        // for full bleed. With both edges at 1000 and full bleed, a credit 120 wide runs from 864
        // to 984.
        float right = std::min(maxX(frame), maxX(contentFrame()) - (shouldLayoutFullBleed() ? 16.0f : 0.0f));
        imageAttributionLabel_->setFrame(platform::Rect(
            right - size.width, maxY(frame) + kImageCreditGap, size.width, std::ceil(size.height)));
        insertSubviewBelow(imageAttributionLabel_, imageView_.get());
        imageAttributionLabel_->setAlpha(1);
    } else if (imageAttributionLabel_) {
        // The pointer is cleared as well as the view removed, because the arrangements take a
        // non-null label to mean that there is a credit to make room for or to move.
        imageAttributionLabel_->removeFromSuperview();
        imageAttributionLabel_.reset();
    }
}

// Only turns the views transparent. They stay in place for the next layout, and layoutImageInFrame
// raises the alpha again.
void TSPostView::hideImageAndAttribution()
{
    if (imageView_)
        imageView_->setAlpha(0);
    if (imageAttributionLabel_)
        imageAttributionLabel_->setAlpha(0);
}

// Needs the title label, as the gradient is inserted directly beneath it. The loaded image is kept
// in darkGradientImage_, so after hideGradientView only the view has to be rebuilt.
void TSPostView::layoutGradientViewInFrame(const platform::Rect& frame)
{
    if (!darkGradientView_) {
        if (!darkGradientImage_)
            darkGradientImage_ = ts_imageNamed(QStringLiteral("nano-full-bleed-cell-gradient-bottom.png"));
        darkGradientView_ = platform::ImageView::createWithImage(darkGradientImage_);
        darkGradientView_->setAlpha(0);
    }
    insertSubviewBelow(darkGradientView_, titleLabel_.get());
    darkGradientView_->setFrame(frame);
    darkGradientView_->setAlpha(1);
}

void TSPostView::hideGradientView()
{
    if (darkGradientView_) {
        darkGradientView_->removeFromSuperview();
        darkGradientView_.reset();
    }
}

// Pins the label to the bottom right corner of the frame. The full page arrangements call this
// before placing text and then end the text at the label's top edge.
void TSPostView::layoutReadMoreLabelInFrame(const platform::Rect& frame)
{
    if (!tapToReadMoreLabel_) {
        tapToReadMoreLabel_ = std::make_shared<TSLabel>();
        tapToReadMoreLabel_->setText(
            TSStringManager::defaultManager()->locStringForKey(QStringLiteral("FULL_PAGE_READ_MORE")));
        addSubview(tapToReadMoreLabel_);
    }
    tapToReadMoreLabel_->setBackgroundColor(backgroundColor());
    tapToReadMoreLabel_->setFont(italicExcerptFontOfSize(excerptFontSize()));
    tapToReadMoreLabel_->setTextColor(TSColorPalette::textColor());
    const auto size = tapToReadMoreLabel_->sizeThatFits(platform::Size(frame.size.width, frame.size.height));
    tapToReadMoreLabel_->setFrame(platform::Rect(
        maxX(frame) - size.width, maxY(frame) - std::ceil(size.height), size.width, std::ceil(size.height)));
}

void TSPostView::layoutEnumerationLabel()
{
    if (!shouldShowEnumerationLabel()) {
        if (enumerationLabel_) {
            enumerationLabel_->removeFromSuperview();
            enumerationLabel_.reset();
        }
        return;
    }
    if (!enumerationLabel_) {
        enumerationLabel_ = std::make_shared<TSLabel>();
        addSubview(enumerationLabel_);
    }
    enumerationLabel_->setText(QString::number(enumerationIndex_));
    enumerationLabel_->setFont(defaultFontOfSize(60, 0));
    const bool overImage = shouldOverlayTitleOnImage();
    enumerationLabel_->setBackgroundColor(overImage ? platform::Color::clear() : backgroundColor());
    enumerationLabel_->setTextColor(
        overImage ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor());
    const auto size = enumerationLabel_->sizeThatFits(platform::Size(100, 100));
    // Centres the number in a column 60 wide at the left of the content: a number 34 wide starts
    // 13 in.
    const float x = contentFrame().origin.x + TSRoundToScreenGrid((60 - size.width) / 2);
    const float y = (titleLabel_ ? titleLabel_->frame().origin.y : contentFrame().origin.y) - 8;
    enumerationLabel_->setFrame(platform::Rect(x, y, size.width, size.height));
}

// --- The arrangements ----------------------------------------------------------------------------

void TSPostView::layoutTextOnlyStyleInFrame(const platform::Rect& frame)
{
    layoutTitleAndTextInFrame(shiftedForEnumeration(frame));
    hideImageAndAttribution();
    hideGradientView();
}

// Lays out the text first, since its columns and width decide where the picture goes, then places
// the picture and finally lets the text run around it. When little would fit below the picture,
// the text is laid out a second time beside it.
void TSPostView::layoutImageWrapStyleInFrame(const platform::Rect& frame)
{
    const platform::Rect titleFrame = shiftedForEnumeration(frame);
    layoutTitleViewInFrame(titleFrame);
    const platform::Rect textFrame
        = removingTop(titleFrame, titleLabel_->frame().size.height + textViewTopPadding());
    layoutTextViewInFrame(textFrame);
    const float ratio = imageViewAspectRatio();
    // Includes the gap, so a value above 0 also says that there is a credit line.
    const float creditHeight = shouldShowImageAttribution() ? imageAttributionHeight() + kImageCreditGap : 0;

    platform::Rect imageRect;
    if (fullTextView_->numberOfColumns() > 1) {
        // The picture takes the top of the last column.
        platform::Rect column = fullTextView_->columnRectAtIndex(fullTextView_->numberOfColumns() - 1);
        column = removingTop(column, 4);
        // Keeps the picture's shape within the column: at a ratio of 1.6, a column 200 wide allows
        // at most 125 of height.
        if (ratio > 0)
            column.size.height = std::min(column.size.height, column.size.width / ratio);
        // The column rectangle is in the text label's coordinates, while layoutImageInFrame
        // expects this view's.
        imageRect = fullTextView_->convertRectToView(column, this);
    } else {
        // Share of the width for the picture. A ratio of 1.5 over 400 of text height gets 0.6, so
        // 360 of a 600 wide frame. At 250 of height the text length decides, and a length of 800
        // gives 0.5, so 300.
        float r;
        if (ratio > 1.2f && textFrame.size.height > 300)
            r = 0.6f;
        else
            r = textLength() < 500 ? 0.6f : 0.5f;
        // With no text on show the picture may use the full width.
        if (fullTextView_->frame().size.width == 0)
            r = 1.0f;
        const float boxWidth = std::floor(frame.size.width * r);
        platform::Rect box(maxX(textFrame) - boxWidth, textFrame.origin.y + 4, boxWidth,
            std::max(0.0f, textFrame.size.height - 4));
        // Shortens the box so that the credit line still ends within the frame.
        if (creditHeight > 0)
            box.size.height = std::min(box.size.height, maxY(frame) - creditHeight - box.origin.y);
        const auto p = post();
        if (shouldLayoutQuiltImages()) {
            // Makes a wide box square while holding its right edge: 300 by 200 ending at x 600
            // becomes 200 by 200 starting at 400.
            if (box.size.width > box.size.height) {
                box.origin.x = maxX(box) - box.size.height;
                box.size.width = box.size.height;
            }
            imageRect = box;
        } else if (p && p->inlineImage() && box.size.width > 0 && box.size.height > 0) {
            const auto original = p->inlineImage()->originalSize();
            // Without a known size only the proportions matter for the fitting: a ratio of 1.5
            // stands in as 150 by 100, and no ratio at all as a square.
            const platform::Size content = original.width > 0 && original.height > 0
                ? original
                : platform::Size(ratio > 0 ? ratio * 100 : 100, 100);
            imageRect
                = TSRectScaledToFitRect(platform::Rect(platform::Point(), content), box, 3, false, true);
        } else {
            imageRect = box;
        }
        // Very narrow or flat pictures are raised to 120 on the short side, or to what the box or
        // text frame offers if that is less.
        imageRect.size.width = std::max(imageRect.size.width, std::min(120.0f, box.size.width));
        imageRect.size.height = std::max(imageRect.size.height, std::min(120.0f, textFrame.size.height));
        // Widening above moved the right edge, so the picture is aligned with the text's right
        // edge again.
        if (fullTextView_->frame().size.width > 0)
            imageRect.origin.x = maxX(textFrame) - imageRect.size.width;
    }
    layoutImageInFrame(imageRect);
    // The text has to keep clear of picture and credit together, plus a margin around both.
    platform::Rect wrap = imageRect;
    if (imageAttributionLabel_)
        wrap = TSRectUnionIgnoringZero(wrap, imageAttributionLabel_->frame());
    wrap = grown(wrap, kTextWrapMargin);
    // At a text height of 400 at least 60 must remain below the picture, so an area 350 high
    // fails. At 200 the floor of 40 applies instead of 30.
    if (textFrame.size.height - wrap.size.height < std::max(0.15f * textFrame.size.height, 40.0f)) {
        // Too little room under the picture: the text runs beside it instead.
        const float overlap = std::max(
            0.0f, std::min(maxX(wrap), maxX(textFrame)) - std::max(wrap.origin.x, textFrame.origin.x));
        platform::Rect narrowed = textFrame;
        narrowed.size.width = std::max(0.0f, narrowed.size.width - overlap);
        // If the picture starts at or left of the text's edge, the text moves right past it;
        // otherwise losing width on the right is enough.
        if (wrap.origin.x <= textFrame.origin.x)
            narrowed.origin.x += overlap;
        layoutTextViewInFrame(narrowed);
        // Stretches the area to the height of the text, since no lines are meant to close up under
        // the picture in this case.
        wrap.size.height = textFrame.size.height;
    }
    // Converted only now, because the second text layout may have moved the label whose
    // coordinates the path uses. Setting the path any earlier would be undone by
    // layoutTextViewInFrame.
    const platform::Rect local = convertRectToView(wrap, fullTextView_.get());
    fullTextView_->setFlowAroundPath(platform::Path::rect(local));
    hideGradientView();
}

// Picture across the full width, then credit, title and text. Height left over below the text is
// given to the picture at the end.
void TSPostView::layoutImageOnTopStyleInFrame(const platform::Rect& frame)
{
    const float ratio = imageViewAspectRatio();
    float height = ratio > 0 ? frame.size.width / ratio : frame.size.height;
    // In a frame 400 by 600 the height is held between 150 and 360: a ratio of 2 gives 200, 0.5 is
    // cut to 360 and 4 is raised to 150. In low frames the upper limit wins, and it turns negative
    // below 120, which is why the result is clamped at 0.
    const float most = std::min(0.6f * frame.size.height, frame.size.height - 120);
    if (height > most)
        height = most;
    else if (height < 0.25f * frame.size.height)
        height = 0.25f * frame.size.height;
    height = std::floor(std::max(0.0f, height));
    layoutImageInFrame(platform::Rect(frame.origin.x, frame.origin.y, frame.size.width, height));
    // One gap follows the picture; with a credit line, a second one separates it from the title.
    float offset = height + kImageCreditGap;
    if (shouldShowImageAttribution())
        offset += imageAttributionHeight() + kImageCreditGap;
    layoutTitleAndTextInFrame(shiftedForEnumeration(removingTop(frame, offset)));
    // Shrinks the label to its text, so that the space left under it can be measured.
    fullTextView_->reduceHeightToFit();
    const float spare = maxY(frame) - maxY(fullTextView_->frame());
    // If the text ends at 560 in a frame ending at 600, the picture grows by 40 and everything
    // below it moves down by 40. When cropping is to be avoided, the space stays empty at the
    // bottom.
    if (spare > 0 && !shouldAvoidImageCrop()) {
        auto grow = imageView_->frame();
        grow.size.height += spare;
        imageView_->setFrame(grow);
        for (platform::View* moved : { static_cast<platform::View*>(imageAttributionLabel_.get()),
                 static_cast<platform::View*>(titleLabel_.get()),
                 static_cast<platform::View*>(fullTextView_.get()) }) {
            // The credit label is null when the picture has no credit.
            if (!moved)
                continue;
            auto f = moved->frame();
            f.origin.y += spare;
            moved->setFrame(f);
        }
    }
    hideGradientView();
}

void TSPostView::layoutImageOnSideStyleInFrame(const platform::Rect& frame)
{
    float height = frame.size.height;
    if (shouldShowImageAttribution())
        height -= imageAttributionHeight() + kImageCreditGap;
    float width = height * imageViewAspectRatio();
    // The picture takes at most half the width and leaves 220 for the rest. In a frame 500 by 300
    // without credit, a ratio of 1.5 asks for 450 and gets 250, while 0.3 asks for 90 and gets
    // 120.
    const float most = std::min(frame.size.width * 0.5f, frame.size.width - 220);
    width = std::floor(width > most ? most : std::max(width, 120.0f));
    // Short text puts the picture on the left and longer text on the right; either way 12
    // separates the two.
    const bool imageOnLeft = textLength() <= 150;
    const float imageX = imageOnLeft ? frame.origin.x : maxX(frame) - width;
    layoutImageInFrame(platform::Rect(imageX, frame.origin.y, width, height));
    platform::Rect rest(imageOnLeft ? frame.origin.x + width + 12 : frame.origin.x, frame.origin.y,
        std::max(0.0f, frame.size.width - width - 12), frame.size.height);
    layoutTitleAndTextInFrame(shiftedForEnumeration(rest));
    hideGradientView();
}

// Title over the lower part of the picture, with a gradient between them. Text, if wanted, is
// placed first at the bottom, because the picture ends where the text begins.
void TSPostView::layoutImageBackgroundStyleInFrame(const platform::Rect& frame)
{
    platform::Rect imageRect = shouldLayoutFullBleed() ? bounds() : frame;
    if (willShowTextBelowFullBleedPhoto()) {
        platform::Rect text = frame;
        if (shouldLayoutFullBleed()) {
            text.origin.x += 16;
            text.size.width -= 32;
        }
        text = shiftedForEnumeration(text);
        // A provisional height: the label is then shrunk to its text and moved to the bottom. With
        // bounds 700 high from y 0 and text 60 high, the text starts at 624 and the picture ends
        // at 608.
        text.size.height = 100;
        layoutTextViewInFrame(text);
        fullTextView_->reduceHeightToFit();
        auto placed = fullTextView_->frame();
        placed.origin.y = maxY(bounds()) - 16 - placed.size.height;
        fullTextView_->setFrame(placed);
        imageRect.size.height = std::max(0.0f, placed.origin.y - 16 - imageRect.origin.y);
    } else if (fullTextView_) {
        // Text left from another arrangement would otherwise remain visible over the picture.
        fullTextView_->setAlpha(0);
    }
    layoutImageInFrame(imageRect);
    const float inset = shouldLayoutFullBleed() ? 28 : 12;
    platform::Rect titleFrame(frame.origin.x + inset, frame.origin.y,
        std::max(0.0f, frame.size.width - 2 * inset), std::max(0.0f, frame.size.height - 8));
    layoutTitleViewInFrame(shiftedForEnumeration(titleFrame));
    auto title = titleLabel_->frame();
    // The title was laid out at the top just to find its height; now it is set so that it ends 8
    // above the picture's bottom edge.
    title.origin.y = maxY(imageView_->frame()) - 8 - title.size.height;
    titleLabel_->setFrame(title);
    // Starts the gradient one title height above the title. For a picture from y 0 to 600 and a
    // title 80 high, the title sits at 512 and the gradient covers 432 to 600.
    const float d = std::max(0.0f, title.origin.y - title.size.height);
    platform::Rect gradient = imageView_->frame();
    gradient.origin.y += d;
    gradient.size.height = std::max(0.0f, gradient.size.height - d);
    layoutGradientViewInFrame(gradient);
    // Done last, so that the order from back to front is picture, gradient, title.
    sendSubviewToBack(imageView_.get());
}

// Picture on the left, and beside it a column that starts a third of the way down. The prompt
// takes the column's bottom, and title and text are then lowered as a block to sit right above it.
void TSPostView::layoutFullPageImageOnLeftStyleInFrame(platform::Rect frame)
{
    frame = platform::Rect(frame.origin.x + 16, frame.origin.y + 16, std::max(0.0f, frame.size.width - 32),
        std::max(0.0f, frame.size.height - 32));
    const platform::Rect imageRect = imageFrameForFullPageImageOnLeftStyle(imageViewAspectRatio(), frame);
    const float columnX = maxX(imageRect) + 16;
    const float columnTop = frame.origin.y + std::ceil(frame.size.height / 3);
    const platform::Rect column(
        columnX, columnTop, std::max(0.0f, maxX(frame) - columnX), std::max(0.0f, maxY(frame) - columnTop));
    layoutReadMoreLabelInFrame(column);
    platform::Rect textArea = column;
    textArea.size.height = std::max(0.0f, tapToReadMoreLabel_->frame().origin.y - column.origin.y);
    layoutImageInFrame(imageRect);
    layoutTitleAndTextInFrame(textArea);
    fullTextView_->reduceHeightToFit();
    // The distance from the end of the text to the prompt. Title and text move by the same amount,
    // which keeps the spacing between them.
    const float shift = std::floor(maxY(textArea) - maxY(fullTextView_->frame()));
    for (platform::View* moved : { static_cast<platform::View*>(titleLabel_.get()),
             static_cast<platform::View*>(fullTextView_.get()) }) {
        auto f = moved->frame();
        f.origin.y += shift;
        moved->setFrame(f);
    }
    hideGradientView();
}

// Picture on top, with title and text side by side below it. Unlike the arrangement with the
// picture on the left, the text stays at the top of its column and is not lowered to the prompt.
void TSPostView::layoutFullPageImageOnTopStyleInFrame(platform::Rect frame)
{
    frame = platform::Rect(frame.origin.x + 16, frame.origin.y + 16, std::max(0.0f, frame.size.width - 32),
        std::max(0.0f, frame.size.height - 32));
    const platform::Rect imageRect = imageFrameForFullPageImageOnTopStyle(imageViewAspectRatio(), frame);
    platform::Rect area(frame.origin.x, maxY(imageRect) + 16, frame.size.width,
        std::max(0.0f, maxY(frame) - maxY(imageRect) - 16 - 16));
    // Keeps the columns at least 16 away from the sides of the view, even if the frame reaches
    // further.
    const float left = std::max(area.origin.x, 16.0f);
    const float right = std::min(maxX(area), maxX(bounds()) - 16);
    area.origin.x = left;
    area.size.width = std::max(0.0f, right - left);
    // Yields two equal columns 32 apart: a width of 700 gives 366, so each column is 334 wide and
    // the second starts 366 in.
    const float c = std::ceil(area.size.width * 0.5f) + 16;
    const platform::Rect titleColumn(
        area.origin.x, area.origin.y, std::max(0.0f, area.size.width - c), area.size.height);
    platform::Rect textColumn(
        area.origin.x + c, area.origin.y, std::max(0.0f, area.size.width - c), area.size.height);
    layoutReadMoreLabelInFrame(textColumn);
    textColumn.size.height = std::max(0.0f, tapToReadMoreLabel_->frame().origin.y - textColumn.origin.y);
    layoutImageInFrame(imageRect);
    layoutTitleViewInFrame(titleColumn);
    layoutTextViewInFrame(textColumn);
    hideGradientView();
}

// With an excerpt this reuses the wrap or text arrangement, whatever the unselected style is.
// Without one, at most the cover picture remains, and title and text are made transparent but
// kept.
void TSPostView::layoutSelectedContentInFrame(const platform::Rect& frame)
{
    if (showSelectedExcerptContent()) {
        if (shouldShowInlineImage())
            layoutImageWrapStyleInFrame(frame);
        else
            layoutTextOnlyStyleInFrame(frame);
    } else {
        layoutSelectedNoExcerptImage();
        if (titleLabel_)
            titleLabel_->setAlpha(0);
        if (fullTextView_)
            fullTextView_->setAlpha(0);
    }
    hideGradientView();
}

void TSPostView::layoutSelectedNoExcerptImage()
{
    const auto p = post();
    const platform::Value cover = leafbookCoverPageImageData();
    // The post is tested first, so its data is not read when there is none. The picture appears
    // only for the first page, index 0, and needs cover data in dictionary form for its position.
    const bool show = p && p->magnetData().isDictionary() && leafbookPageIndexToSelect() == 0
        && !forceHideImage_ && unselectedLayoutStyle() != LayoutStyle::TextOnly && cover.isDictionary()
        && !shouldLayoutQuiltImages();
    if (!show) {
        hideImageAndAttribution();
        return;
    }
    // Exactly over the spot where the leafbook's cover draws its own picture.
    const platform::Rect rect(std::round(numberIn(cover, "clipLeft")), std::round(numberIn(cover, "clipTop")),
        std::round(numberIn(cover, "clipWidth")), std::round(numberIn(cover, "clipHeight")));
    layoutImageInFrame(rect);
    // Has to follow layoutImageInFrame, which picks the fitting mode for a selected item and also
    // makes the credit visible. Both are overridden here.
    imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    if (imageAttributionLabel_)
        imageAttributionLabel_->setAlpha(0);
}
