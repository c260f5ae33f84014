/*
 * Draws a dark radial backdrop and centres one large cover on it. setMagazine only stores the
 * magazine and asks for layout; the first layout that has a magazine makes the cover, and later
 * ones refresh and resize it.
 */
#include "magazines/TSMagazineShowcaseView.h"

#include "magazines/TSMagazineThumbnailButton.h"

#include "foundation/ViewUtility.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

TSMagazineShowcaseView::TSMagazineShowcaseView(const platform::Rect& frame)
    : platform::View(frame)
{
    setClipsToBounds(true);
}

void TSMagazineShowcaseView::setMagazine(std::shared_ptr<TSSection> magazine)
{
    if (magazine == magazine_ || (magazine && magazine_ && magazine->isEqual(*magazine_)))
        return;
    magazine_ = std::move(magazine);
    setNeedsLayout();
}

void TSMagazineShowcaseView::layoutSubviews()
{
    platform::View::layoutSubviews();
    if (magazine_ && !thumbnail_) {
        thumbnail_ = std::make_shared<TSMagazineThumbnailButton>();
        thumbnail_->setCanShowByline(true);
        thumbnail_->setUserInteractionEnabled(false);
        thumbnail_->setStyle(TSMagazineThumbnailButton::StyleShowcase);
        const float title = TSIsPhoneIdiom() ? 20 : 32;
        thumbnail_->setMagazineTitleLabelFontSize(title);
        thumbnail_->setBylineLabelFontSize(std::floor(title * 0.6f));
        addSubview(thumbnail_);
    }
    // Only before the first magazine; once made, the cover stays and is hidden while there is no
    // magazine.
    if (!thumbnail_)
        return;
    thumbnail_->setHidden(!magazine_);
    thumbnail_->setMagazine(magazine_);
    // Both sides follow the view's height: a view 400 high gives a cover 300 high and 225 wide.
    const float height = bounds().size.height * 0.75f;
    thumbnail_->setFrame(platform::Rect(0, 0, height * 0.75f, height));
    centerInSuperview(thumbnail_.get());
}

void TSMagazineShowcaseView::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const platform::Rect bounds = this->bounds();
    const platform::Gradient gradient(
        { platform::Color::rgb(0.25f, 0.25f, 0.25f), platform::Color::rgb(0.1f, 0.1f, 0.1f) }, { 0, 1 });
    // The radius is half the longer side, so the corners lie outside the circle: at 300 by 400 it
    // is 200, while a corner is 250 from the centre.
    const platform::Point center(bounds.size.width / 2, bounds.size.height / 2);
    context.drawRadialGradient(gradient, center, 0, center,
        std::max(bounds.size.width, bounds.size.height) / 2,
        platform::GradientDrawingOptions { false, true });
}
