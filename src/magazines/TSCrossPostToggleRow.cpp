/*
 * Builds a button for each service the delegate offers, keeps the choice in the buttons' selected
 * state and lays them out in one row. services_ and toggles_ run in parallel, so an index in one
 * belongs to the same index in the other. A new delegate only marks the row as unbuilt; the next
 * layout, or setSelectedServiceIdentifiers, makes the buttons.
 */
#include "magazines/TSCrossPostToggleRow.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSServiceDescription.h"
#include "ui/TSButton.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr platform::ControlAction kCrossPostToggleTapped { "crossPostToggleTapped:" };
constexpr float kCrossPostToggleMargin = 10;
} // namespace

TSCrossPostToggleRow::TSCrossPostToggleRow(const platform::Rect& frame)
    : platform::View(frame)
{
    handle(kCrossPostToggleTapped, [this](platform::Control* sender) {
        for (std::size_t i = 0; i < toggles_.size(); ++i)
            if (toggles_[i].get() == sender)
                toggleAtIndex(i);
    });
}

TSCrossPostToggleRow::~TSCrossPostToggleRow() = default;

void TSCrossPostToggleRow::setDelegate(std::weak_ptr<TSCrossPostToggleRowDelegate> delegate)
{
    delegate_ = std::move(delegate);
    // Another delegate may offer other services. The old toggles stay until the next layout
    // replaces them.
    built_ = false;
    setNeedsLayout();
}

void TSCrossPostToggleRow::setStyle(std::int32_t style)
{
    style_ = style;
    setNeedsLayout();
}

void TSCrossPostToggleRow::rebuild()
{
    for (const auto& toggle : toggles_)
        toggle->removeFromSuperview();
    toggles_.clear();
    services_.clear();
    // Set before the delegate is checked, so a row without one stays empty instead of rebuilding
    // at every layout.
    built_ = true;
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    services_ = delegate->servicesToShowForCrossPostButtonView(*this);
    if (services_.empty())
        TS_ASSERTION_FAILURE(QStringLiteral("The cross-post row was given no services to show"));
    for (const auto& service : services_) {
        auto toggle = std::make_shared<TSButton>();
        toggle->setTitle(service->displayName(), platform::ControlStateNormal);
        toggle->setTitleColor(TSColorPalette::secondaryTextColor(), platform::ControlStateNormal);
        toggle->setTitleColor(platform::Color::white(1), platform::ControlStateSelected);
        if (const auto& label = toggle->titleLabel())
            label->setFont(defaultFontOfSize(14, 2));
        toggle->layer()->setCornerRadius(4);
        toggle->layer()->setBorderWidth(1);
        toggle->layer()->setBorderColor(TSColorPalette::gridDividerColor());
        toggle->setAccessibilityLabel(service->displayName());
        // No target is named here; the handler registered in the constructor answers this action
        // and finds the index by the sender's pointer.
        toggle->addTarget(nullptr, kCrossPostToggleTapped, platform::ControlEventTouchUpInside);
        addSubview(toggle);
        toggles_.push_back(std::move(toggle));
    }
}

void TSCrossPostToggleRow::setSelectedServiceIdentifiers(const QStringList& identifiers)
{
    TS_ASSERT_MAIN_THREAD();
    // The rebuild drops the earlier selection. A listed identifier that matches no offered service
    // has no toggle and is left out of later answers.
    rebuild();
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        toggles_[i]->setSelected(identifiers.contains(services_[i]->identifier()));
    setNeedsLayout();
}

QStringList TSCrossPostToggleRow::selectedServiceIdentifiers() const
{
    QStringList selected;
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i]->isSelected())
            selected << services_[i]->identifier();
    return selected;
}

void TSCrossPostToggleRow::toggleAtIndex(std::size_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (index >= toggles_.size())
        return;
    // Keeps the row alive while the delegate runs, should the delegate let go of it.
    auto self = sharedFrom(this);
    const auto& toggle = toggles_[index];
    toggle->setSelected(!toggle->isSelected());
    // The background colour is chosen in layoutSubviews, so the flipped state needs a layout to
    // show fully. The delegate is told last and sees the new state.
    setNeedsLayout();
    if (const auto delegate = delegate_.lock())
        delegate->crossPostButtonWasTappedForService(services_[index], toggle->isSelected());
}

void TSCrossPostToggleRow::layoutSubviews()
{
    platform::View::layoutSubviews();
    if (!built_)
        rebuild();
    float width = 0;
    std::vector<float> widths;
    for (const auto& toggle : toggles_) {
        toggle->sizeToFit();
        // A title 5 points wide would give 25, so the toggle takes the minimum of 32; a title of
        // 60 gives 80.
        const float w = std::max(kToggleHeight, toggle->frame().size.width + 2 * kCrossPostToggleMargin);
        widths.push_back(w);
        width += w;
    }
    // Three toggles have two gaps, 24 points. The check for empty keeps the unsigned size from
    // wrapping below zero.
    if (!toggles_.empty())
        width += kToggleSpacing * float(toggles_.size() - 1);
    // In style 1, toggles of 80 and 100 in a row 320 wide take 192 with their gap and start at 64.
    // Other styles start at the left margin.
    float x = style_ == 1 ? std::floor((bounds().size.width - width) / 2) : kCrossPostToggleMargin;
    const float y = std::floor((bounds().size.height - kToggleHeight) / 2);
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        const auto& toggle = toggles_[i];
        toggle->setFrame(platform::Rect(x, y, widths[i], kToggleHeight));
        toggle->setBackgroundColor(
            toggle->isSelected() ? TSColorPalette::tessaryLinkColor() : platform::Color::clear());
        x += widths[i] + kToggleSpacing;
    }
}
