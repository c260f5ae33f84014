/*
 * Keeps a row of toggles in step with the services its delegate offers, and reports taps back to
 * that delegate. Each layout pass runs updateButtons first, which asks the delegate for the
 * current services, reuses matching toggles and creates the others; only then are frames assigned.
 * The selection lives in the toggles themselves, so selectedServiceIdentifiers reads it from them
 * and a removed toggle takes its state along. A tap travels from the toggle through the shared
 * action to buttonWasTapped, which flips the toggle and then calls the delegate.
 */
#include "social/TSCrossPostButtonView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"
#include "model/TSServiceDescription.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "user/TSService.h"

#include <algorithm>
#include <cmath>

namespace {

// The row registers its handler under this action and each toggle sends it, so both ends have to
// use the same constant for a tap to arrive.
constexpr platform::ControlAction kCrossPostButtonTapped { "buttonWasTapped:" };

bool crossPostSameService(
    const std::shared_ptr<TSServiceDescription>& a, const std::shared_ptr<TSServiceDescription>& b)
{
    // Two separate objects with the same identifier count as one service, so a freshly built list
    // from the delegate still matches existing toggles. Two nulls are equal; a null and a service
    // are not.
    return a == b || (a && b && a->identifier() == b->identifier());
}

} // namespace

TSCrossPostButton::TSCrossPostButton(const platform::Rect& frame)
    : TSImageButton(frame)
{
}

void TSCrossPostButton::setService(const std::shared_ptr<TSServiceDescription>& service)
{
    if (crossPostSameService(service, service_))
        return;
    service_ = service;
    updateImage();
}

void TSCrossPostButton::setSelected(bool selected)
{
    // The old state has to be read before the base class overwrites it, and updateImage has to run
    // after, because it picks icon and title colour from isSelected().
    const bool changed = selected != isSelected();
    TSImageButton::setSelected(selected);
    if (changed)
        updateImage();
}

void TSCrossPostButton::updateImage()
{
    // A description that is not a TSService has no icon to offer: the image is then set to null
    // and the initial below stands for the service.
    const auto service = std::dynamic_pointer_cast<TSService>(service_);
    std::shared_ptr<TSRemoteImage> icon;
    if (service)
        icon = isSelected() ? service->serviceIconForSize(32, false) : service->crossPostGrayServiceIcon();
    TSImageButton::setImage(std::static_pointer_cast<platform::Object>(icon));
    // Until (or unless) the icon arrives, the service's initial tells the toggles apart.
    const QString name = service_ ? service_->displayName() : QString();
    setAccessibilityLabel(name);
    // A display name of "example" gives the title "E"; without a service the name, and so the
    // title, is empty.
    setTitle(name.left(1).toUpper(), platform::ControlStateNormal);
    titleLabel()->setFont(defaultFontOfSize(15, 2));
    setTitleColor(isSelected() ? TSColorPalette::tessaryLinkColor() : TSColorPalette::secondaryTextColor(),
        platform::ControlStateNormal);
}

void TSCrossPostButton::layoutSubviews()
{
    TSImageButton::layoutSubviews();
    // The frame image is created at the first layout, so innerShadowView() returns null before
    // that. It takes no touches, since it covers the whole button and would otherwise catch the
    // taps meant for it.
    if (!innerShadowView_) {
        innerShadowView_ = std::make_shared<platform::ImageView>();
        innerShadowView_->setImage(ts_imageNamed(QStringLiteral("share-service-frame.png")));
        innerShadowView_->setUserInteractionEnabled(false);
        addSubview(innerShadowView_);
    }
    innerShadowView_->setFrame(bounds());
}

TSCrossPostButtonView::TSCrossPostButtonView(const platform::Rect& frame)
    : TSView(frame)
{
    handle(kCrossPostButtonTapped, [this](platform::Control* sender) { buttonWasTapped(sender); });
}

TSCrossPostButtonView::~TSCrossPostButtonView() = default;

void TSCrossPostButtonView::setStyle(std::int32_t style)
{
    style_ = style;
    setNeedsLayout();
}

void TSCrossPostButtonView::updateButtons()
{
    TS_ASSERT_MAIN_THREAD();
    std::vector<std::shared_ptr<TSServiceDescription>> services;
    // A delegate that is unset or gone leaves the list empty, which ends in the same assertion as
    // a delegate that offers nothing.
    if (auto delegate = delegate_.lock())
        services = delegate->servicesToShowForCrossPostButtonView(*this);
    if (services.empty())
        TS_ASSERTION_FAILURE(
            QStringLiteral("Attempted to layout a TSCrossPostButtonView without any services"));
    // Toggles of services still offered stay, in place and in their state; the rest go.
    std::vector<std::shared_ptr<TSServiceDescription>> remaining = services;
    // With toggles C, A and an offer of A, B, C, both are kept in the order C, A, and B is added
    // behind them. The row's order can therefore differ from the delegate's.
    std::vector<std::shared_ptr<TSCrossPostButton>> kept;
    for (const auto& button : buttons_) {
        const auto it = std::find_if(remaining.begin(), remaining.end(),
            [&](const auto& service) { return crossPostSameService(service, button->service()); });
        if (it == remaining.end()) {
            button->removeFromSuperview();
            continue;
        }
        // Each kept toggle uses up one entry of the offer, so what is left over afterwards is
        // exactly the services that still need a toggle.
        remaining.erase(it);
        kept.push_back(button);
    }
    buttons_ = std::move(kept);
    for (const auto& service : remaining) {
        auto button = std::make_shared<TSCrossPostButton>();
        button->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kCrossPostButtonTapped,
            platform::ControlEventTouchUpInside);
        addSubview(button);
        button->setService(service);
        // setService returns early when the service equals the one already held, as a null one
        // does on a new toggle, so the look is built here in any case.
        button->updateImage();
        buttons_.push_back(button);
    }
}

void TSCrossPostButtonView::setSelectedServiceIdentifiers(const QStringList& identifiers)
{
    // The toggles must exist before they can be switched on, and before the first layout there may
    // be none. An identifier without a toggle is dropped and not remembered for later.
    updateButtons();
    for (const auto& button : buttons_)
        button->setSelected(button->service() && identifiers.contains(button->service()->identifier()));
    setNeedsLayout();
}

QStringList TSCrossPostButtonView::selectedServiceIdentifiers() const
{
    QStringList identifiers;
    for (const auto& button : buttons_)
        if (button->isSelected() && button->service())
            identifiers << button->service()->identifier();
    return identifiers;
}

void TSCrossPostButtonView::buttonWasTapped(platform::Control* sender)
{
    // A null sender or a control of another class fails the cast and is ignored.
    auto* button = dynamic_cast<TSCrossPostButton*>(sender);
    if (!button)
        return;
    // Holds a reference to the row until the method returns, so a delegate that lets go of the row
    // in its callback does not destroy it midway.
    auto self = sharedFrom(this);
    // The flip comes before the callback, so a delegate that calls selectedServiceIdentifiers from
    // there already gets the new selection.
    button->setSelected(!button->isSelected());
    if (auto delegate = delegate_.lock())
        delegate->crossPostButtonWasTappedForService(button->service(), button->isSelected());
}

void TSCrossPostButtonView::layoutSubviews()
{
    TSView::layoutSubviews();
    updateButtons();
    const platform::Rect b = bounds();
    const float n = float(buttons_.size());
    // Three toggles take 3 * 32 + 2 * 12 = 120. In a row 200 wide they start at 12 for style 0, at
    // 40 for style 1 and at 68 for style 2. The max keeps an empty row from getting a negative
    // width.
    const float rowWidth = n * kButtonSide + std::max(0.f, n - 1) * kButtonSpacing;
    float x = kButtonSpacing;
    if (style_ == 1)
        x = std::floor((b.size.width - rowWidth) / 2);
    else if (style_ == 2)
        x = b.size.width - rowWidth - kButtonSpacing;
    const float y = TSRoundToScreenGrid((b.size.height - kButtonSide) / 2);
    // The fit is tested after a toggle is placed, so the first one gets a frame however narrow the
    // row is. In a width of 120 from the left, toggles land at 12 and 56; a third at 100 would end
    // at 132, past 108, and the loop stops.
    for (const auto& button : buttons_) {
        button->setFrame(platform::Rect(x, y, kButtonSide, kButtonSide));
        x += kButtonSide + kButtonSpacing;
        // The next toggle would run past the row's right margin: it keeps where it was.
        if (x + kButtonSide > b.size.width - kButtonSpacing)
            break;
    }
}
