/*
 * Adds a franchise's subtitle, item numbers and "more" button to a grid view. The facts are read
 * afresh from the current page, so a page of another type simply gets none of the three. One test,
 * shouldShowMoreButton, decides both the button and the scrubber, so the two are never wanted
 * together. Each layout pass updates the button, and a tap on it hands the section link to the
 * grid's delegate.
 */
#include "pad/pages/TSFranchisePageView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/StringFormatting.h"
#include "layout/TSFranchisePage.h"
#include "model/TSFranchise.h"
#include "model/TSSectionLink.h"
#include "pad/items/TSGridViewDelegate.h"
#include "platform/base/Format.h"
#include "toc/TSFranchiseMoreButton.h"

namespace {

constexpr platform::ControlAction kMoreButtonTapped { "moreButtonTapped:" };

} // namespace

TSFranchisePageView::TSFranchisePageView(Key key, const platform::Rect& frame)
    : TSGridView(key, frame)
{
    handle(kMoreButtonTapped, [this](platform::Control*) { moreButtonTapped(); });
}

TSFranchisePageView::~TSFranchisePageView() = default;

std::shared_ptr<TSFranchisePage> TSFranchisePageView::franchisePage() const
{
    return std::dynamic_pointer_cast<TSFranchisePage>(page());
}

std::shared_ptr<TSFranchise> TSFranchisePageView::franchise() const
{
    const auto page = franchisePage();
    return page ? page->franchise() : nullptr;
}

bool TSFranchisePageView::hasMoreLink() const
{
    const auto f = franchise();
    const auto link = f ? f->fullItemSectionLink() : nullptr;
    // A link without a display name counts as no link, because the name fills the button's title.
    return link && !link->displayName().isEmpty();
}

QString TSFranchisePageView::headerViewSubtitle() const
{
    const auto f = franchise();
    return f ? f->title() : QString();
}

bool TSFranchisePageView::shouldShowItemNumbers() const
{
    const auto f = franchise();
    return f && f->isTopTenList();
}

bool TSFranchisePageView::shouldShowMoreButton() const
{
    const auto page = franchisePage();
    // For a franchise of three pages with a named link, this is true on the third page only; the
    // first two keep the scrubber.
    return hasMoreLink() && page && page->lastPageOfFranchise();
}

bool TSFranchisePageView::shouldShowScrubberView() const
{
    return !shouldShowMoreButton();
}

void TSFranchisePageView::layoutSubviews()
{
    // The grid is laid out first because the button is placed by the footer and the bottom
    // accessory frame.
    TSGridView::layoutSubviews();
    layoutMoreButton();
}

void TSFranchisePageView::layoutMoreButton()
{
    if (!shouldShowMoreButton()) {
        // Hidden and not removed, so the same button can be shown again by a later pass.
        if (franchiseMoreButton_)
            franchiseMoreButton_->setHidden(true);
        return;
    }
    const auto& footer = footerView();
    // The button is a child of the footer, so its slot is converted from this view's coordinates
    // to the footer's.
    const platform::Rect slot = convertRectToView(frameForBottomAccessoryView(), footer.get());
    if (!franchiseMoreButton_) {
        franchiseMoreButton_ = std::make_shared<TSFranchiseMoreButton>();
        franchiseMoreButton_->setFranchise(franchise());
        franchiseMoreButton_->setExclusiveTouch(true);
        franchiseMoreButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kMoreButtonTapped, platform::ControlEventTouchUpInside);
        footer->addSubview(franchiseMoreButton_);
    }
    // The franchise and its link are used unchecked here because shouldShowMoreButton was true
    // only with both present. The title must be set before sizeToFit, which measures it.
    franchiseMoreButton_->setTitle(
        platform::format(TSLocalizedStringForKey(QStringLiteral("MORE_FROM_SECTION_FORMAT")),
            franchise()->fullItemSectionLink()->displayName()),
        platform::ControlStateNormal);
    franchiseMoreButton_->setTranslucent(isFullBleedToBottom());
    franchiseMoreButton_->sizeToFit();
    // A button of 120 by 30 in a slot of 400 by 50 lands 140 from the slot's left and 10 from its
    // top.
    franchiseMoreButton_->setFrame(TSRectCenteredInRect(franchiseMoreButton_->frame(), slot));
    franchiseMoreButton_->setHidden(false);
}

void TSFranchisePageView::moreButtonTapped()
{
    // Choosing a section may make the delegate discard this page, so the view holds itself until
    // the call returns.
    auto self = sharedFrom(this);
    const auto f = franchise();
    if (const auto d = delegate(); d && f)
        d->gridViewDidSelectSection(*this, f->fullItemSectionLink(), nullptr);
}
