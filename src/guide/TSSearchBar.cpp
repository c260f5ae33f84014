#include "guide/TSSearchBar.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace {

// The field keeps clear of the picture's round ends.
constexpr float kFieldInset = 14;

} // namespace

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
    setContentMode(platform::ViewContentMode::Redraw);
    searchTextField_ = std::make_shared<TSSearchTextField>();
    searchTextField_->setFont(defaultFontOfSize(15, 1));
    searchTextField_->setTextColor(TSColorPalette::textColor());
    searchTextField_->setPlaceholder(
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_SEARCH_PLACEHOLDER")));
    searchTextField_->setBackgroundColor(platform::Color::clear());
    searchTextField_->setOpaque(false);
    addSubview(searchTextField_);
    // A bar made at its size places its field too.
    setNeedsLayout();
}

TSSearchBar::~TSSearchBar() = default;

void TSSearchBar::setStretchableBackgroundImage(std::shared_ptr<platform::Image> image)
{
    background_ = std::move(image);
    setNeedsDisplay();
}

void TSSearchBar::layoutSubviews()
{
    View::layoutSubviews();
    const platform::Rect b = bounds();
    searchTextField_->setFrame(platform::Rect(
        b.minX() + kFieldInset, b.minY(), std::max(0.f, b.size.width - 2 * kFieldInset), b.size.height));
}

void TSSearchBar::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    if (background_)
        context.drawImage(bounds(), *background_);
}
