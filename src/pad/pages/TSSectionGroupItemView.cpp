/*
 * Shows a section group's pagebox as one item of a page. Setting an item hands its section group
 * to the pagebox, and each layout pass then gives the pagebox the feed's section to mark, its
 * inset and its frame. Taps come back through the delegate methods and leave up the responder
 * chain, so this view needs no knowledge of who handles them.
 */
#include "pad/pages/TSSectionGroupItemView.h"

#include "foundation/Trampolines.h"
#include "model/TSFeed.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "pad/items/TSItemViewFactory.h"
#include "pad/items/TSSectionItemView.h"

TSSectionGroupItemView::TSSectionGroupItemView(const platform::Rect& frame)
    : TSItemView(frame)
    , pageboxView_(std::make_shared<TSPageboxView>())
{
    addSubview(pageboxView_);
}

TSSectionGroupItemView::~TSSectionGroupItemView() = default;

void TSSectionGroupItemView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSSectionGroupItemView"),
        [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            auto view = std::make_shared<TSSectionGroupItemView>(frame);
            // The constructor cannot do this, because no shared pointer owns the view until
            // make_shared returns. The reference is weak since the view already owns the pagebox.
            view->pagebox()->setDelegate(std::weak_ptr<TSPageboxViewDelegate>(view));
            return view;
        });
}

void TSSectionGroupItemView::setItem(const std::shared_ptr<TSItem>& item)
{
    TSItemView::setItem(item);
    // The delegate needs a shared owner, which a view made outside the factory has only by now.
    pageboxView_->setDelegate(std::weak_ptr<TSPageboxViewDelegate>(sharedFrom(this)));
    const auto groupItem = std::dynamic_pointer_cast<TSSectionGroupItem>(item);
    // An item of another type, or none, gives the pagebox a null group, so it does not go on
    // showing an earlier one.
    pageboxView_->setSectionGroup(groupItem ? groupItem->sectionGroup() : nullptr);
}

std::shared_ptr<platform::Object> TSSectionGroupItemView::pageboxSectionGroup() const
{
    return pageboxView_->sectionGroup();
}

void TSSectionGroupItemView::setPageboxPortraitTiles(std::uint32_t columns, std::uint32_t rows)
{
    pageboxView_->setPortraitTileColumnCount(columns);
    pageboxView_->setPortraitTileRowCount(rows);
    pageboxView_->setNeedsLayout();
}

void TSSectionGroupItemView::layoutSubviews()
{
    TSItemView::layoutSubviews();
    // Read at each pass, so the mark follows the feed the view has now; without a feed the
    // selected section is null.
    pageboxView_->setSelectedSection(feed() ? feed()->section() : nullptr);
    pageboxView_->setContentInset(kPageboxContentInset);
    pageboxView_->setFrame(contentFrame());
}

void TSSectionGroupItemView::didTapShowSection(TSPageboxView&, const std::shared_ptr<TSSection>& section)
{
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSItemViewDidTapShowSection, section);
}

void TSSectionGroupItemView::didTapMoreButton(TSPageboxView&)
{
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSItemViewDidTapShowSidebar,
        static_cast<TSItemView*>(this));
}

void TSSectionGroupItemView::didTapShowProfileSection(
    TSPageboxView&, const std::shared_ptr<TSSectionLink>& link)
{
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSItemViewDidTapShowProfileSection,
        static_cast<TSItemView*>(this), link);
}
