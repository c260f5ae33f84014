/*
 * Offers sharing of a magazine through toggles and passes the chosen services, or a cancel, to a
 * weakly held delegate. The static service lookup feeds both the test for showing the screen and
 * the toggles themselves. A tap on a toggle asks for a new layout, and that layout reads the
 * selection back and enables or disables Done. The screen is to be built through create, and given
 * its magazine and item count before its view loads, because viewDidLoad reads both once.
 */
#include "magazines/TSPromoteMagazineViewController.h"

#include "magazines/TSMagazineShowcaseView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSSection.h"
#include "model/TSServiceDescription.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

#include <cmath>

namespace {
constexpr platform::ControlAction kPromoteDone { "doneButtonPressed:" };
constexpr platform::ControlAction kPromoteCancel { "cancelButtonPressed:" };
} // namespace

std::shared_ptr<TSPromoteMagazineViewController> TSPromoteMagazineViewController::create()
{
    // Done's bar button is made only here, yet viewDidLayoutSubviews uses it without a check, so a
    // screen constructed directly would not survive its first layout. The handlers capture a raw
    // pointer because they are registered on the screen itself; a shared pointer there would have
    // the screen own itself.
    auto screen = std::make_shared<TSPromoteMagazineViewController>();
    const auto self = std::static_pointer_cast<platform::Responder>(screen);
    screen->handle(kPromoteDone, [raw = screen.get()](platform::Control*) { raw->doneButtonPressed(); });
    screen->handle(kPromoteCancel, [raw = screen.get()](platform::Control*) { raw->cancelButtonPressed(); });
    screen->doneButtonItem_ = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("DONE_BUTTON")), platform::BarButtonItemStyle::Done);
    screen->doneButtonItem_->setTarget(self);
    screen->doneButtonItem_->setAction(kPromoteDone);
    screen->setContentSizeForViewInPopover(platform::Size(292, 432));
    return screen;
}

std::vector<std::shared_ptr<TSServiceDescription>>
TSPromoteMagazineViewController::promoteMagazineAvailableServiceIdentifiers()
{
    const platform::Value configured = platform::UserDefaults::standard()->objectForKey(
        QStringLiteral("PromoteMagazineAvailableServices"));
    const auto catalogue = TSServiceManager::defaultManager();
    const auto user = TSUser::currentUser();
    std::vector<std::shared_ptr<TSServiceDescription>> services;
    // The configured order is kept, and entries that are not strings or not in the catalogue are
    // skipped. With three services configured and accounts on the first and third, the result is
    // those two in that order.
    for (const auto& entry : configured.elements()) {
        const auto service
            = entry.isString() && catalogue ? catalogue->serviceWithId(entry.toString()) : nullptr;
        if (service && user->accountWithName(service->identifier()))
            services.push_back(service);
    }
    return services;
}

bool TSPromoteMagazineViewController::shouldShowPromoteForMagazine(const std::shared_ptr<TSSection>& magazine)
{
    return magazine && magazine->canShare() && !promoteMagazineAvailableServiceIdentifiers().empty();
}

void TSPromoteMagazineViewController::doneButtonPressed()
{
    const QStringList targets
        = crossPostButtonView_ ? crossPostButtonView_->selectedServiceIdentifiers() : QStringList();
    // The button's enabled state is refreshed only at layout, so this check is what keeps an empty
    // list from reaching the delegate. It also covers a call made before the view has loaded.
    if (targets.isEmpty())
        return;
    // The delegate may let go of the screen during the call; this reference keeps it alive until
    // the method returns.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->promoteMagazineViewControllerDidTapShare(*this, targets);
}

void TSPromoteMagazineViewController::cancelButtonPressed()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->promoteMagazineViewControllerDidTapCancel(*this);
}

void TSPromoteMagazineViewController::viewDidLoad()
{
    // Set before the base viewDidLoad runs; customNavBar() is used without a check right after it,
    // so the bar must exist by then.
    setShowCustomNavBar(true);
    TSCustomNavViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("PROMOTE_MAGAZINE_TITLE")));
    customNavBar()->setShowBottomLine(false);
    contentView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    navigationItem()->setRightBarButtonItem(doneButtonItem_);
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Plain);
    cancel->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
    cancel->setAction(kPromoteCancel);
    navigationItem()->setLeftBarButtonItem(cancel);

    crossPostButtonView_ = std::make_shared<TSCrossPostButtonView>();
    crossPostButtonView_->setBackgroundColor(platform::Color::clear());
    crossPostButtonView_->setDelegate(
        std::static_pointer_cast<TSCrossPostButtonViewDelegate>(sharedFrom(this)));
    crossPostButtonView_->setStyle(1);
    view()->addSubview(crossPostButtonView_);
    dividerLineView_ = std::make_shared<platform::View>();
    dividerLineView_->setBackgroundColor(platform::Color::white(221.0f / 255.0f));
    dividerLineView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    view()->addSubview(dividerLineView_);
    textLabel_ = std::make_shared<TSLabel>();
    // The count is put into the sentence here and nowhere else, so a later setNumberOfItems leaves
    // the text as it was.
    textLabel_->setText(
        platform::format(TSLocString(QStringLiteral("PROMOTE_MAGAZINE_DESCRIPTION_FORMAT")), numberOfItems_));
    textLabel_->setBackgroundColor(platform::Color::clear());
    textLabel_->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 16 : 18, 1));
    textLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    textLabel_->setTextAlignment(TSTextAlignment::Center);
    view()->addSubview(textLabel_);
    showcase_ = std::make_shared<TSMagazineShowcaseView>();
    showcase_->setMagazine(magazine_);
    view()->addSubview(showcase_);
}

void TSPromoteMagazineViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    // The toggles stand in for the other subviews, which viewDidLoad creates in the same pass.
    if (!crossPostButtonView_)
        return;
    const platform::Rect bounds = view()->bounds();
    const float width = bounds.size.width;
    doneButtonItem_->setEnabled(!crossPostButtonView_->selectedServiceIdentifiers().isEmpty());
    // Placed from the bottom up, each piece measured from the one below. In a view 292 by 432 the
    // toggles start at 352 and the divider lies on that edge; a text 40 high then starts at 352 -
    // 24 - 40 = 288. With a bar ending at 44, the showcase gets 288 - 44 - 24 = 220.
    crossPostButtonView_->setFrame(platform::Rect(0, bounds.maxY() - 80, width, 80));
    crossPostButtonView_->setUserInteractionEnabled(true);
    dividerLineView_->setFrame(
        platform::Rect(24, crossPostButtonView_->frame().origin.y, width - 48, TSHairlineThickness()));
    const float textWidth = TSIsPhoneIdiom() ? width - 48 : width - 240;
    const platform::Size fitted = textLabel_->sizeThatFits(platform::Size(textWidth, 1000));
    textLabel_->setFrame(platform::Rect(std::floor((width - fitted.width) / 2),
        crossPostButtonView_->frame().origin.y - 24 - fitted.height, fitted.width, fitted.height));
    const float top = customNavBar()->frame().maxY();
    // A long text or a low view could make the remaining height negative, so it stops at zero.
    showcase_->setFrame(
        platform::Rect(0, top, width, std::max(0.0f, textLabel_->frame().origin.y - top - 24)));
}

std::vector<std::shared_ptr<TSServiceDescription>>
TSPromoteMagazineViewController::servicesToShowForCrossPostButtonView(TSCrossPostButtonView&)
{
    return promoteMagazineAvailableServiceIdentifiers();
}

void TSPromoteMagazineViewController::crossPostButtonWasTappedForService(
    const std::shared_ptr<TSServiceDescription>&, bool)
{
    // The arguments are not needed: the next layout asks the toggles for the whole selection and
    // sets Done from it.
    view()->setNeedsLayout();
}
