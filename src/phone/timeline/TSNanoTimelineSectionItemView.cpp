/*
 * Shows one section as a single large tile, centred on the idea of one button that is made at the
 * first layout and refilled on later ones. A tap goes through the registered action to
 * didTapSectionButton(), which passes the item's section to the delegate.
 */
#include "TSNanoTimelineSectionItemView.h"

#include "TSNanoTimelineItemViewDelegate.h"

#include "foundation/GeometryUtility.h"
#include "model/TSSectionItem.h"
#include "platform/ui/Control.h"
#include "toc/TSSectionTileButton.h"

#include <limits>

namespace {
constexpr platform::ControlAction kNanoSectionItemTileTapped { "didTapSectionButton:" };
} // namespace

TSNanoTimelineSectionItemView::TSNanoTimelineSectionItemView()
{
    handle(kNanoSectionItemTileTapped, [this](platform::Control*) { didTapSectionButton(); });
}

TSNanoTimelineSectionItemView::~TSNanoTimelineSectionItemView() = default;

std::shared_ptr<TSSectionItem> TSNanoTimelineSectionItemView::sectionItem() const
{
    return std::dynamic_pointer_cast<TSSectionItem>(item());
}

void TSNanoTimelineSectionItemView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    if (!tileButton_) {
        tileButton_ = std::make_shared<TSSectionTileButton>();
        tileButton_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
        tileButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kNanoSectionItemTileTapped, platform::ControlEventTouchUpInside);
        tileButton_->setShouldShowMetricLabel(true);
        tileButton_->setCanShowAddButton(false);
        addSubview(tileButton_);
    }
    auto section = sectionItem();
    // Renewed on each pass, so a reused tile follows the item; an item of another type gives it
    // null.
    tileButton_->setSection(section ? section->section() : nullptr);
    const platform::Rect c = itemContentFrame();
    // A margin of 20 on each side: content of 320 × 440 leaves 280 × 400, in which a 5 : 6 tile
    // can be at most 280 × 336.
    const platform::Rect room(c.origin.x + 20, c.origin.y + 20, c.size.width - 40, c.size.height - 40);
    // Content of 40 or less in either direction leaves no room, and the tile keeps its previous
    // frame.
    if (room.size.width > 0 && room.size.height > 0)
        tileButton_->setFrame(TSRectScaledToFitRect(
            platform::Rect(0, 0, 5, 6), room, std::numeric_limits<float>::max(), true, false));
}

void TSNanoTimelineSectionItemView::didTapSectionButton()
{
    auto section = sectionItem();
    if (auto d = delegate(); d && section && section->section())
        d->timelineItemViewDidTapSection(*this, section->section());
}
