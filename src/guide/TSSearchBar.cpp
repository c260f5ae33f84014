/*
 * Draws a search box as a stretchable picture and lays a transparent text field with a magnifier
 * over it. The picture is loaded when first needed and kept until a new colour or picture replaces
 * it. Layout places the field and drawing places the picture, both from the bounds and the same
 * side margins, so a change to those margins must suit both.
 */
#include "guide/TSSearchBar.h"

#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

// A positive outset replaces the inherited test with a larger rectangle: with 10, a 200 by 22
// field takes touches over 220 by 42.
bool TSSearchTextField::pointInside(platform::Point point, const platform::Event* event) const
{
    if (hitOutset_ <= 0)
        return TextField::pointInside(point, event);
    return bounds().insetBy(-hitOutset_, -hitOutset_).contains(point);
}

TSSearchBar::TSSearchBar(const platform::Rect& frame)
    : View(frame)
{
    setOpaque(false);
    // The picture's width follows the bounds, so a resize has to draw again rather than scale the
    // old drawing.
    setContentMode(platform::ViewContentMode::Redraw);
    setTintColor(TSColorPalette::tessaryLinkColor());
    const bool phone = TSIsPhoneIdiom();
    marginLeft_ = phone ? 10 : 16;
    marginRight_ = marginLeft_;
    // The magnifier lies on the box's own picture, whose inside is white: no square of another grey.
    iconImage_
        = imageWithMaskImageNamed(QStringLiteral("icon-search-box-mask.png"), platform::Color::white(0.5f));
    searchTextField_ = std::make_shared<TSSearchTextField>();
    searchTextField_->setFont(defaultFontOfSize(15, 1));
    searchTextField_->setClearButtonMode(platform::TextFieldViewMode::Always);
    searchTextField_->setAutocorrectionType(platform::TextAutocorrectionType::No);
    searchTextField_->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
    searchTextField_->setAccessibilityLabel(TSLocString(QStringLiteral("ADD_MORE_SEARCH_TITLE")));
    searchTextField_->setTextColor(TSColorPalette::textColor());
    searchTextField_->setPlaceholder(
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_SEARCH_PLACEHOLDER")));
    // The field lies over the picture that drawRect paints; a filled background would hide it.
    searchTextField_->setBackgroundColor(platform::Color::clear());
    searchTextField_->setOpaque(false);
    addSubview(searchTextField_);
    // A bar made at its size places its field too.
    setNeedsLayout();
}

TSSearchBar::~TSSearchBar() = default;

// Can return null: if the picture can't be loaded nothing is stored, and the next call tries
// again.
const std::shared_ptr<platform::Image>& TSSearchBar::stretchableBackgroundImage() const
{
    if (!background_)
        if (auto picture = ts_imageNamed(QStringLiteral("searchbox-default-background.png")))
            background_ = picture->resizable(
                platform::EdgeInsets(0, 20, 0, 20), platform::Image::ResizingMode::Stretch);
    return background_;
}

// Also drops the current picture, even one set by the caller, and the next draw falls back to the
// default. Set the colour first, then a custom picture. The view counts as opaque for just two
// palette colours; with others, what lies behind is still blended in.
void TSSearchBar::setBackgroundColor(const platform::Color& color)
{
    platform::View::setBackgroundColor(color);
    background_.reset();
    setOpaque(color == TSColorPalette::pageColor() || color == TSColorPalette::addMoreBackgroundColor());
    setNeedsDisplay();
}

// Null brings the default picture back at the next draw.
void TSSearchBar::setStretchableBackgroundImage(std::shared_ptr<platform::Image> image)
{
    if (image == background_)
        return;
    background_ = std::move(image);
    setNeedsDisplay();
}

float TSSearchBar::minimumSearchBarHeight()
{
    return TSIsPhoneIdiom() ? 36 : 31;
}

platform::Size TSSearchBar::sizeThatFits(platform::Size size) const
{
    platform::Size fitted = searchTextField_->sizeThatFits(size);
    fitted.height = std::max(fitted.height, minimumSearchBarHeight());
    return fitted;
}

void TSSearchBar::layoutSubviews()
{
    View::layoutSubviews();
    const platform::Rect b = bounds();
    // The magnifier: made once, kept while shown.
    float iconHeight = 0;
    if (!iconImage_ || !showSearchFieldIcon_) {
        searchTextField_->setLeftView(nullptr);
    } else {
        // The left view itself serves as the record that the icon exists, so later layout passes
        // reuse it.
        auto icon = std::dynamic_pointer_cast<platform::ImageView>(searchTextField_->leftView());
        if (!icon) {
            icon = platform::ImageView::createWithImage(iconImage_);
            icon->setContentMode(platform::ViewContentMode::Center);
            icon->sizeToFit();
            platform::Rect frame = icon->frame();
            // With centred content the extra width falls half on each side of the magnifier, which
            // keeps its size.
            frame.size.width += kIconGap;
            icon->setFrame(frame);
            searchTextField_->setLeftView(icon);
            searchTextField_->setLeftViewMode(platform::TextFieldViewMode::Always);
        }
        iconHeight = icon->frame().height();
    }
    // With no icon, iconHeight stays 0 and the text alone decides. A fitting height of 21 gives
    // 22; in a bar 36 high the field then starts at (36 - 22) / 2 + 1 = 8.
    const float height = std::max(searchTextField_->sizeThatFits(b.size).height + 1, iconHeight);
    const float x = b.minX() + marginLeft_ + textFieldMarginLeft_;
    // Clamped at 0 for a bar narrower than its margins. On a phone 320 wide with margins of 10 and
    // no extra left margin, this is 310 - 10 - 2 = 298.
    const float width = std::max(0.f, b.maxX() - marginRight_ - x - (TSIsPhoneIdiom() ? 2 : 0));
    searchTextField_->setFrame(
        platform::Rect(x, TSRoundToPixelGrid((b.size.height - height) / 2) + 1, width, height));
}

void TSSearchBar::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const platform::Rect b = bounds();
    // The box ignores textFieldMarginLeft_, so that margin shifts the field inside the box.
    // Without a picture nothing is drawn.
    if (const auto& background = stretchableBackgroundImage())
        context.drawImage(platform::Rect(b.minX() + marginLeft_, b.minY(),
                              std::max(0.f, b.size.width - marginLeft_ - marginRight_), b.size.height),
            *background);
}
