/*
 * Turns a grid page into a page of a franchise by reading everything through page(), cast to a
 * franchise page. With any other page the franchise is null, and the accessors answer with null,
 * false or an empty string. shouldShowMoreButton steers the footer: footerHeight reserves room
 * when it is true, the base class keeps the items out of that room, and layoutSubviews then fills
 * it. A tap on the button comes back as a control action and goes on to the delegate.
 */
#include "TSNanoTimelineFranchiseView.h"

#include "TSNanoTimelineGridViewDelegate.h"
#include "TSNanoTimelineItemView.h"

#include "foundation/ColorUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/TSFranchisePage.h"
#include "model/TSFranchise.h"
#include "model/TSSectionLink.h"
#include "platform/base/Format.h"
#include "toc/TSFranchiseMoreButton.h"

#include <limits>

namespace {
constexpr platform::ControlAction kNanoFranchiseMore { "moreButtonTapped:" };
// Used above and below the button in footerHeight, and at either side of it when layoutSubviews
// tests whether the long title fits.
constexpr float kNanoFranchiseMoreMargin = 10;
} // namespace

TSNanoTimelineFranchiseView::TSNanoTimelineFranchiseView()
{
    // Registered under the same action that franchiseMoreButton gives the button, which is how its
    // tap reaches moreButtonTapped.
    handle(kNanoFranchiseMore, [this](platform::Control*) { moreButtonTapped(); });
}

TSNanoTimelineFranchiseView::~TSNanoTimelineFranchiseView() = default;

std::shared_ptr<TSFranchisePage> TSNanoTimelineFranchiseView::franchisePage() const
{
    return std::dynamic_pointer_cast<TSFranchisePage>(page());
}

std::shared_ptr<TSFranchise> TSNanoTimelineFranchiseView::franchise() const
{
    auto p = franchisePage();
    return p ? p->franchise() : nullptr;
}

QString TSNanoTimelineFranchiseView::headerViewSubtitle() const
{
    auto f = franchise();
    return f ? f->title() : QString();
}

// Narrows the base answer and never widens it. Prominences 3, 2, 1 give true; 3, 3, 1 give false
// at the second item, because a tie is enough to refuse. A single item has no rival and passes.
bool TSNanoTimelineFranchiseView::shouldUseFullBleedHeaderForFirstItemView()
{
    if (!TSNanoTimelineGridView::shouldUseFullBleedHeaderForFirstItemView())
        return false;
    const auto& pageItems = items();
    if (pageItems.empty())
        return false;
    // Only a first item strictly more prominent than every other runs under the header.
    const float first = pageItems.front()->prominence();
    for (std::size_t i = 1; i < pageItems.size(); ++i)
        if (pageItems[i]->prominence() >= first)
            return false;
    return true;
}

bool TSNanoTimelineFranchiseView::shouldShowItemNumbers() const
{
    auto f = franchise();
    return f && f->isTopTenList();
}

std::shared_ptr<TSSectionLink> TSNanoTimelineFranchiseView::moreSectionLink() const
{
    auto f = franchise();
    return f ? f->fullItemSectionLink() : nullptr;
}

bool TSNanoTimelineFranchiseView::shouldShowMoreButton() const
{
    // The link's name is required because the button's title is built from it, and the last-page
    // test keeps the button off the earlier pages of the franchise.
    auto link = moreSectionLink();
    auto p = franchisePage();
    return link && !link->displayName().isEmpty() && p && p->lastPageOfFranchise();
}

float TSNanoTimelineFranchiseView::footerHeight() const
{
    if (!shouldShowMoreButton())
        return TSNanoTimelineGridView::footerHeight();
    // The height comes from the real button, so this const query may create the button and its
    // container on first use. A button 30 high gives a footer of 30 + 2 * 10 = 50.
    auto* button = const_cast<TSNanoTimelineFranchiseView*>(this)->franchiseMoreButton();
    return button->sizeThatFits(platform::Size()).height + 2 * kNanoFranchiseMoreMargin;
}

TSFranchiseMoreButton* TSNanoTimelineFranchiseView::franchiseMoreButton()
{
    if (!franchiseMoreButton_) {
        // The container has to exist before the button is added to it. layoutSubviews counts on
        // this, using footerView_ without a test once it has asked for the button.
        if (!footerView_) {
            footerView_ = platform::View::create();
            addSubview(footerView_);
        }
        franchiseMoreButton_ = std::make_shared<TSFranchiseMoreButton>();
        franchiseMoreButton_->setFranchise(franchise());
        franchiseMoreButton_->setExclusiveTouch(true);
        franchiseMoreButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kNanoFranchiseMore, platform::ControlEventTouchUpInside);
        footerView_->addSubview(franchiseMoreButton_);
    }
    return franchiseMoreButton_.get();
}

// The last item view borders the footer, so it alone decides. With no item views the footer stays
// light.
bool TSNanoTimelineFranchiseView::shouldUseDarkFooterStyle()
{
    const auto& views = itemViews();
    return !views.empty()
        && (views.back()->shouldUseFullBleedStyleForHeaderAndFooter() || views.back()->isZoomed());
}

void TSNanoTimelineFranchiseView::layoutSubviews()
{
    // The base places the items first, leaving out footerHeight() at the bottom. It returns early
    // when the size is unchanged, but that ends only its own part: the footer below is updated on
    // every pass.
    TSNanoTimelineGridView::layoutSubviews();
    const bool show = shouldShowMoreButton();
    if (show) {
        auto* button = franchiseMoreButton();
        const bool dark = shouldUseDarkFooterStyle();
        const platform::Rect b = bounds();
        const float height = footerHeight();
        footerView_->setBackgroundColor(dark ? platform::Color::white(0, 1) : backgroundColor());
        footerView_->setFrame(platform::Rect(0, b.maxY() - height, b.size.width, height));
        if (!footerSeparatorView_) {
            footerSeparatorView_ = platform::View::create();
            footerView_->addSubview(footerSeparatorView_);
        }
        // On a dark footer the line is translucent white. Otherwise black at 0.2 is blended into
        // the background colour, with plain translucent black as the fallback when no blended
        // colour comes back.
        footerSeparatorView_->setBackgroundColor(dark
                ? platform::Color::white(1, 0.4f)
                : colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
                      .value_or(platform::Color::white(0, 0.2f)));
        footerSeparatorView_->setFrame(platform::Rect(12, 0, b.size.width - 24, dividerLineHeight()));
        auto strings = TSStringManager::defaultManager();
        QString title = platform::format(strings->locStringForKey(QStringLiteral("MORE_FROM_SECTION_FORMAT")),
            moreSectionLink()->displayName());
        button->setTranslucent(dark);
        button->setTitle(title, platform::ControlStateNormal);
        // Measured without limits to learn the width the full title would like, whatever the page
        // offers.
        const float wanted = button
                                 ->sizeThatFits(platform::Size(
                                     std::numeric_limits<float>::max(), std::numeric_limits<float>::max()))
                                 .width;
        // A page 320 wide leaves 300 between the margins: a button wanting 310 falls back to the
        // short title, one wanting exactly 300 keeps the long one.
        if (b.size.width - 2 * kNanoFranchiseMoreMargin < wanted)
            button->setTitle(
                strings->locStringForKey(QStringLiteral("MORE_BUTTON")), platform::ControlStateNormal);
        // Sizing waits for the final title, and centring and the hit insets below both need the
        // final size.
        button->sizeToFit();
        centerInSuperview(button);
        const platform::Size size = button->frame().size;
        // Negative insets push the touch area outwards until it fills the footer. For a button of
        // 120 by 30 in a footer of 320 by 50 they are -100 at the sides and -10 above and below.
        button->setHitInsets(platform::EdgeInsets(-(height - size.height) / 2,
            -(b.size.width - size.width) / 2, -(height - size.height) / 2, -(b.size.width - size.width) / 2));
    }
    // Tests the member instead of calling the getter, which would create a button merely to hide
    // it.
    if (franchiseMoreButton_)
        franchiseMoreButton_->setHidden(!show);
}

void TSNanoTimelineFranchiseView::moreButtonTapped()
{
    // No item view was tapped, so the last argument is null.
    if (auto d = delegate())
        d->gridViewDidTapSection(*this, moreSectionLink(), nullptr);
}

void TSNanoTimelineFranchiseView::prepareToDisplayItemView(
    TSNanoTimelineItemView& view, std::size_t index, bool fullBleedHeader)
{
    TSNanoTimelineGridView::prepareToDisplayItemView(view, index, fullBleedHeader);
    view.setCanUseHighDensityLayout(true);
}
