/*
 * Lays out a page with one picture across the top, a quilt of two rows and three columns across
 * the bottom, and the section's name, update time and reload button in the middle.
 * layoutSubviews() makes the subviews on its first run, and on every run it places the labels and
 * button again and deals the result of quiltItems() to the two quilts. Taps on the quilts and the
 * button come back to this view, which hands them to the grid view's delegate.
 */
#include "TSNanoTimelineSectionPreviewPageView.h"

#include "TSNanoTimelineGridViewDelegate.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/TSSectionPreviewPage.h"
#include "layout/text/FontUtility.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/TSButton.h"
#include "ui/TSMediaGradientView.h"
#include "user/TSUser.h"

#include <cmath>

namespace {
// Joins the handler set in the constructor to the target added in layoutSubviews(); the button
// reaches reloadPressed() because both use this one action.
constexpr platform::ControlAction kNanoPreviewReload { "reloadPressed:" };
} // namespace

TSNanoTimelineSectionPreviewPageView::TSNanoTimelineSectionPreviewPageView()
{
    handle(kNanoPreviewReload, [this](platform::Control*) { reloadPressed(); });
}

TSNanoTimelineSectionPreviewPageView::~TSNanoTimelineSectionPreviewPageView() = default;

// Walks the preview's franchises in order and keeps the items with a content image that is not a
// graphic. A page that is no section preview gives an empty list, and previewed objects that are
// not franchises are passed over. The user's own filter needs both a feed and a current user;
// without either, the image test alone decides.
TSItemList TSNanoTimelineSectionPreviewPageView::quiltItems() const
{
    TSItemList result;
    auto preview = std::dynamic_pointer_cast<TSSectionPreviewPage>(page());
    if (!preview)
        return result;
    auto user = TSUser::currentUser();
    for (const auto& object : preview->previewItems()) {
        auto franchise = std::dynamic_pointer_cast<TSFranchise>(object);
        if (!franchise)
            continue;
        for (const auto& item : franchise->items()) {
            // A null item gives a null image, so the one test below drops it too.
            auto image = item ? item->contentImage() : nullptr;
            if (!image || image->isGraphic())
                continue;
            if (feed() && user && !user->shouldShowItem(item, *feed()))
                continue;
            result.push_back(item);
        }
    }
    return result;
}

void TSNanoTimelineSectionPreviewPageView::layoutSubviews()
{
    TSNanoTimelineGridView::layoutSubviews();
    const platform::Rect g = fullBleedGridFrame();
    const platform::Color background = backgroundColor();
    auto self = sharedFrom(this);

    if (!sectionTitleLabel_) {
        sectionTitleLabel_ = std::make_shared<platform::Label>();
        sectionTitleLabel_->setFont(defaultFontOfSize(36, 2));
        sectionTitleLabel_->setTextColor(TSColorPalette::textColor());
        sectionTitleLabel_->setBackgroundColor(background);
        sectionTitleLabel_->setText(
            feed() && feed()->section() ? feed()->section()->displayName() : QString());
        sectionTitleLabel_->sizeToFit();
        addSubview(sectionTitleLabel_);
    }
    centerHorizontally(sectionTitleLabel_.get());

    // The text is set on every layout, not just when the label is made, because the time is
    // relative and the feed may have been fetched again. The label must be sized after that and
    // before it is centred under the title.
    if (!lastUpdatedLabel_) {
        lastUpdatedLabel_ = std::make_shared<platform::Label>();
        lastUpdatedLabel_->setFont(defaultFontOfSize(18, 1));
        lastUpdatedLabel_->setTextColor(platform::Color::white(0.6f, 1));
        lastUpdatedLabel_->setBackgroundColor(background);
        addSubview(lastUpdatedLabel_);
    }
    const double completed = feed() ? feed()->lastFullFetchCompletionTime() : 0;
    lastUpdatedLabel_->setText(platform::format(
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("LAST_UPDATED_FORMAT")),
        TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(
            platform::Date::fromTimeIntervalSince1970(completed), 2)));
    lastUpdatedLabel_->sizeToFit();
    centerHorizontallyWith(lastUpdatedLabel_.get(), sectionTitleLabel_.get());

    // The two labels are placed as one block. In a grid 480 high with labels of 44 and 22, c is
    // (480 + 4 - 66) / 2 = 209, so the title starts 209 below the grid's top and the second label
    // follows 4 below the title.
    const float block = sectionTitleLabel_->frame().size.height + lastUpdatedLabel_->frame().size.height;
    float c = (g.size.height + 4 - block) / 2;
    c = platform::Screen::mainScreen().scale() > 1.5f ? std::round(c * 2) / 2 : std::round(c);
    setFrameOriginY(sectionTitleLabel_.get(), std::floor(g.origin.y + c));
    setFrameOriginY(lastUpdatedLabel_.get(), sectionTitleLabel_->frame().maxY() + 4);

    if (!reloadButton_) {
        reloadButton_ = std::make_shared<TSButton>();
        reloadButton_->setImageMaskName(QStringLiteral("icon-refresh-mask.png"), 3, false, background);
        reloadButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kNanoPreviewReload,
            platform::ControlEventTouchUpInside);
        reloadButton_->sizeToFit();
        addSubview(reloadButton_);
    }
    // The button hangs on the left edge of the update label, so it can be placed once that label
    // has its final size and position. The 2 moves it slightly below the label's centre line.
    centerVerticallyWith(reloadButton_.get(), lastUpdatedLabel_.get());
    setFrameOriginY(reloadButton_.get(), reloadButton_->frame().origin.y + 2);
    setRightEdge(reloadButton_.get(), lastUpdatedLabel_->frame().origin.x);

    // Each quilt takes 35 percent of the grid's height in whole points: 470 gives 164.5, so 164.
    // That leaves about 30 percent in the middle for the labels.
    const float quiltHeight = std::floor(0.35f * g.size.height);
    if (!topQuiltView_) {
        topQuiltView_
            = std::make_shared<TSQuiltView>(platform::Rect(g.origin.x, g.minY(), g.size.width, quiltHeight));
        topQuiltView_->setGridRows(1);
        topQuiltView_->setGridColumns(1);
        topQuiltView_->setInnerGridPadding(0);
        topQuiltView_->setDelegate(std::shared_ptr<TSQuiltViewDelegate>(self));
        addSubview(topQuiltView_);
        bottomQuiltView_ = std::make_shared<TSQuiltView>(
            platform::Rect(g.origin.x, g.maxY() - quiltHeight, g.size.width, quiltHeight));
        bottomQuiltView_->setGridRows(2);
        bottomQuiltView_->setGridColumns(3);
        bottomQuiltView_->setInnerGridPadding(0);
        bottomQuiltView_->setDelegate(std::shared_ptr<TSQuiltViewDelegate>(self));
        addSubview(bottomQuiltView_);
    }
    // The quilts were added after the labels and the button and would cover them, so both go to
    // the back. The gradient then goes directly above the top quilt, over its picture but still
    // under the title.
    sendSubviewToBack(topQuiltView_.get());
    sendSubviewToBack(bottomQuiltView_.get());
    if (!topGradientView_) {
        topGradientView_ = std::make_shared<TSMediaGradientView>(topQuiltView_->frame());
        topGradientView_->setFromEdge(1);
    }
    insertSubviewAbove(topGradientView_, topQuiltView_.get());

    // The first picture fills the single cell on top and the rest go below. With one item the
    // bottom quilt is emptied, and with none both are, so pictures from an earlier layout do not
    // linger.
    const TSItemList items = quiltItems();
    topQuiltView_->setQuiltItems(items.empty() ? TSItemList() : TSItemList { items.front() });
    bottomQuiltView_->setQuiltItems(
        items.size() > 1 ? TSItemList(items.begin() + 1, items.end()) : TSItemList());
}

void TSNanoTimelineSectionPreviewPageView::reloadPressed()
{
    // The page shows no progress view of its own, yet its button uses the same delegate call as
    // the reload button of one.
    if (auto d = delegate())
        d->gridViewDidTapProgressViewReloadButton(*this);
}

void TSNanoTimelineSectionPreviewPageView::didTapImageForItem(
    TSQuiltView&, const std::shared_ptr<TSItem>& item)
{
    // This view is the delegate of both quilts, and a tap is treated alike whichever quilt it came
    // from.
    if (auto d = delegate())
        d->gridViewDidTapShowPageWithItem(*this, item);
}
