#include "toc/TSTOCPageControls.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/base/Format.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "toc/TSRibbonButton.h"
#include "toc/TSTOCView.h"
#include "toc/TSTOCViewDelegate.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

namespace {

QString locString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

float controlOuterMargin()
{
    return TSIsPhoneIdiom() ? 10 : 12;
}

} // namespace

TSTOCPageControls::TSTOCPageControls(TSTOCView& page)
    : page_(page)
{
}

TSTOCPageControls::~TSTOCPageControls() = default;

float TSTOCPageControls::centredInBand(float height) const
{
    const float gridBottom = page_.gridFrame().maxY();
    const float band = page_.bounds().maxY() - gridBottom;
    return gridBottom + TSRoundToScreenGrid((band - height) / 2);
}

void TSTOCPageControls::layoutLogo()
{
    const bool show = !TSIsPhoneIdiom() && page_.tocPageIndex() == TSTOCView::firstTOCPageIndex();
    if (!show) {
        if (logo_)
            logo_->setHidden(true);
        return;
    }
    if (!logo_) {
        logo_ = std::make_shared<platform::ImageView>();
        const auto image = ts_imageNamed(QStringLiteral("tessary-logotype-toc.png"));
        logo_->setImage(image);
        if (image)
            logo_->setFrame(platform::Rect(platform::Point(), image->size()));
        logo_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
        page_.addSubview(logo_);
    }
    const platform::Rect grid = page_.gridFrame();
    if (TSSizeIsPortrait(page_.bounds()))
        setFrameOrigin(logo_.get(), page_.contentFrame().origin);
    else
        setFrameOrigin(
            logo_.get(), platform::Point(grid.maxX() + 34, grid.maxY() - frameHeight(logo_.get())));
    logo_->setHidden(false);
}

void TSTOCPageControls::layoutControlBand()
{
    auto delegate = page_.delegate();
    auto target = platform::Object::sharedFrom(static_cast<platform::Responder*>(&page_));
    const float margin = controlOuterMargin();
    const platform::Rect grid = page_.gridFrame();
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);

    if (!refresh_) {
        refresh_ = TSButton::buttonWithImageMaskName(
            QStringLiteral("icon-refresh-mask.png"), 0, false, page_.backgroundColor());
        refresh_->addTarget(target, TSTOCView::kReloadAllSections, platform::ControlEventTouchUpInside);
        refresh_->setExclusiveTouch(true);
        refresh_->setAccessibilityLabel(locString("TOC_REFRESH_ACCESSIBILITY_LABEL"));
        page_.addSubview(refresh_);
    }
    setFrameOrigin(refresh_.get(), platform::Point(margin, centredInBand(frameHeight(refresh_.get()))));
    // The touch area reaches the view's left edge and 6 points beyond the button elsewhere.
    refresh_->setHitInsets(platform::EdgeInsets(-6, -frameOriginX(refresh_.get()), -6, -6));

    if (!settings_) {
        settings_ = TSButton::buttonWithImageMaskName(
            QStringLiteral("icon-settings-mask.png"), 0, false, page_.backgroundColor());
        settings_->addTarget(target, TSTOCView::kShowSettings, platform::ControlEventTouchUpInside);
        settings_->setExclusiveTouch(true);
        settings_->setAccessibilityLabel(locString("TOC_SETTINGS_ACCESSIBILITY_LABEL"));
        settings_->setHitOutset(8);
        page_.addSubview(settings_);
    }
    const bool firstLandscape
        = page_.tocPageIndex() == TSTOCView::firstTOCPageIndex() && !TSSizeIsPortrait(page_.bounds());
    const float settingsRight
        = TSIsPhoneIdiom() ? page_.bounds().maxX() - margin : grid.maxX() - (firstLandscape ? 0 : margin);
    setRightEdge(settings_.get(), settingsRight);
    setFrameOriginY(settings_.get(), centredInBand(frameHeight(settings_.get())));

    // "Page 2 of 3" under the grid when there is more than one page.
    const std::uint32_t pages = delegate ? delegate->numberOfPagesForTableOfContentsView(page_) : 0;
    const QString text = pages >= 2
        ? platform::format(locString("TOC_PAGE_N_OF_N_FORMAT"), page_.tocPageIndex() + 1, pages)
        : QString();
    if (text.isEmpty()) {
        if (pageLabel_) {
            pageLabel_->removeFromSuperview();
            pageLabel_.reset();
        }
    } else {
        if (!pageLabel_) {
            pageLabel_ = std::make_shared<platform::Label>();
            pageLabel_->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 12 : 16, 1));
            pageLabel_->setTextColor(TSColorPalette::secondaryTextColor());
            pageLabel_->setBackgroundColor(page_.backgroundColor());
            page_.addSubview(pageLabel_);
        }
        if (pageLabel_->text() != text) {
            pageLabel_->setText(text);
            pageLabel_->sizeToFit();
        }
        setFrameOrigin(pageLabel_.get(),
            platform::Point(
                grid.minX() + TSRoundToScreenGrid((grid.size.width - frameWidth(pageLabel_.get())) / 2),
                centredInBand(frameHeight(pageLabel_.get()))));
    }

    // Edit or done, beside the page label (or centred under the grid without one); tablet only.
    const bool editing = delegate && delegate->isEditingForTableOfContentsView(page_);
    if (!TSIsPhoneIdiom()) {
        auto& button = editing ? done_ : edit_;
        if (!button) {
            button = TSButton::buttonWithTitle(locString(editing ? "DONE_BUTTON" : "EDIT_BUTTON"));
            button->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
            button->sizeToFit();
            button->addTarget(target, TSTOCView::kEditTOCButtonTapped, platform::ControlEventTouchUpInside);
            page_.addSubview(button);
        }
        const float x = pageLabel_
            ? rightEdge(pageLabel_.get()) + 12
            : grid.minX() + TSRoundToScreenGrid((grid.size.width - frameWidth(button.get())) / 2);
        setFrameOrigin(button.get(), platform::Point(x, centredInBand(frameHeight(button.get()))));
    }
    platform::View::setAnimationsEnabled(enabled);
    if (done_)
        done_->setAlpha(editing ? 1 : 0);
    if (edit_)
        edit_->setAlpha(editing ? 0 : 1);
    for (const auto& button : { edit_, done_ })
        if (button)
            button->setHidden(TSIsPhoneIdiom());
}

void TSTOCPageControls::layoutRibbon(bool searching)
{
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    if (!ribbon_) {
        ribbon_ = TSRibbonButton::create(platform::Rect(), !page_.nanoIsCoverPage());
        ribbon_->addTarget(platform::Object::sharedFrom(static_cast<platform::Responder*>(&page_)),
            TSTOCView::kContentGuideButtonTapped, platform::ControlEventTouchUpInside);
        ribbon_->setExclusiveTouch(!TSIsPhoneIdiom());
        if (TSIsPhoneIdiom())
            ribbon_->setHitInsets(platform::EdgeInsets(0, -22, -22, -22));
        page_.addSubview(ribbon_);
    }
    ribbon_->sizeToFit();
    const float height = frameHeight(ribbon_.get());
    const bool first = page_.tocPageIndex() == TSTOCView::firstTOCPageIndex();
    if (!TSIsPhoneIdiom()) {
        setFrameOriginY(ribbon_.get(),
            first ? page_.contentFrame().minY()
                  : TSRoundToScreenGrid((page_.contentFrame().minY() - height) / 2));
    } else {
        setRightEdge(ribbon_.get(), page_.bounds().size.width);
        setFrameOriginY(
            ribbon_.get(), first ? 9 : page_.bounds().minY() + TSRoundToScreenGrid((52 - height) / 2));
    }
    ribbon_->setAlpha(1);
    platform::View::setAnimationsEnabled(enabled);
    if (!TSIsPhoneIdiom()) {
        // While searching the ribbon slides out to the right; at rest its last 70 points stay outside.
        const float maxX = page_.bounds().maxX();
        setFrameOriginX(ribbon_.get(), searching ? maxX : maxX - frameWidth(ribbon_.get()) + 70);
    }
    ribbon_->setHidden(false);
}

void TSTOCPageControls::fixStackingOrder()
{
    for (platform::View* view :
        { static_cast<platform::View*>(logo_.get()), static_cast<platform::View*>(pageLabel_.get()),
            static_cast<platform::View*>(settings_.get()), static_cast<platform::View*>(refresh_.get()) })
        if (view)
            page_.sendSubviewToBack(view);
    if (ribbon_)
        page_.bringSubviewToFront(ribbon_.get());
}
