/*
 * Shows one account as a settings screen: its picture and name in the table header, its service's
 * settings as the rows, and optionally a sign-out button in the navigation bar. Setting the
 * account refreshes title and rows at once, while the header waits until the view is loaded.
 * Signing out goes through a confirming alert, and only its second button removes the account from
 * the current user and leaves the screen.
 */
#include "accounts/TSAccountInfoViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"
#include "ui/TSAlertView.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kAccountInfoSignOut { "signOutPressed:" };
constexpr float kAccountInfoHeaderHeight = 64;
constexpr float kAccountInfoPictureSide = 36;
constexpr float kAccountInfoGap = 10;

// Gives a null string when there is no account or no service, so title and alert need no tests of
// their own.
QString accountInfoServiceName(const std::shared_ptr<TSAccount>& account)
{
    const auto service = account ? account->service() : nullptr;
    return service ? service->displayName() : QString();
}

} // namespace

std::shared_ptr<TSAccountInfoViewController> TSAccountInfoViewController::create()
{
    auto screen = std::make_shared<TSAccountInfoViewController>();
    // A raw pointer, because the screen itself keeps this handler: a shared one would hold the
    // screen alive through its own member.
    screen->handle(kAccountInfoSignOut, [raw = screen.get()](platform::Control*) { raw->signOutPressed(); });
    return screen;
}

void TSAccountInfoViewController::setAccount(std::shared_ptr<TSAccount> account)
{
    // Compares the pointers, so setting the same object again refreshes nothing, even if its
    // contents have changed.
    if (account == account_)
        return;
    account_ = std::move(account);
    setTitle(accountInfoServiceName(account_));
    reloadSettings();
    // Before loading there is no header to replace; viewDidLoad builds it from the account stored
    // here.
    if (isViewLoaded())
        updateTableHeaderView();
}

void TSAccountInfoViewController::setShowsSignOutButton(bool shows)
{
    if (shows == showsSignOutButton_)
        return;
    showsSignOutButton_ = shows;
    if (!shows) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    auto button = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("ACCOUNT_INFO_SIGN_OUT_SECTION_TITLE")),
        platform::BarButtonItemStyle::Plain);
    button->setTarget(
        std::static_pointer_cast<platform::Responder>(sharedFrom(static_cast<platform::Object*>(this))));
    // The action is matched to the handler registered in create(), so a screen made without
    // create() has none for this button.
    button->setAction(kAccountInfoSignOut);
    button->setTintColor(TSColorPalette::tessaryRedColor());
    navigationItem()->setRightBarButtonItem(button);
}

platform::Value TSAccountInfoViewController::unfilteredSections()
{
    // A missing account, or a service that is not a TSService, ends up as no settings rather than
    // an error.
    const auto service = account_ ? std::dynamic_pointer_cast<TSService>(account_->service()) : nullptr;
    const platform::Value settings = service ? service->settings() : platform::Value();
    // With nothing to list, no section is returned at all, instead of one without rows. Three
    // settings give one section whose "items" holds all three.
    if (!settings.isArray() || settings.elements().empty())
        return platform::Value(platform::Value::Array());
    platform::Value::Dictionary section;
    section.set(QStringLiteral("items"), settings);
    return platform::Value(platform::Value::Array { section.build() });
}

void TSAccountInfoViewController::viewDidLoad()
{
    // The base class goes first, since the header takes its width and background from the table.
    TSSettingsViewController::viewDidLoad();
    updateTableHeaderView();
}

// Builds the header from scratch each time, so nothing of the previous account, such as its
// picture, can remain. Without a table it does nothing.
void TSAccountInfoViewController::updateTableHeaderView()
{
    const auto& table = tableView();
    if (!table)
        return;
    const float width = table->bounds().size.width;
    const platform::Color background = table->backgroundColor();
    auto header = platform::View::create(platform::Rect(0, 0, width, kAccountInfoHeaderHeight));
    header->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    header->setBackgroundColor(background);
    auto container = platform::View::create();
    // The width is read only once, here. When the table is resized later, the header stretches and
    // the flexible margins keep the container centred.
    container->setAutoresizingMask(
        platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin);
    header->addSubview(container);

    std::shared_ptr<TSImageView> picture;
    // Any other kind of image, or none, leaves the picture out and selects the layout with the
    // name alone.
    if (auto remote
        = account_ ? std::dynamic_pointer_cast<TSRemoteImage>(account_->profileImage()) : nullptr) {
        picture = std::make_shared<TSImageView>(
            platform::Rect(0, 0, kAccountInfoPictureSide, kAccountInfoPictureSide));
        picture->setImage(remote);
        container->addSubview(picture);
    }
    auto label = platform::Label::create();
    label->setText(account_ ? account_->displayName() : QString());
    label->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 20 : 24, 1));
    label->setTextColor(TSColorPalette::textColor());
    label->setBackgroundColor(background);
    // Measured after the text and font are set, because the fitted size depends on both and all
    // the frames below are derived from it.
    label->sizeToFit();
    container->addSubview(label);

    const auto fitted = label->frame().size;
    // Leaves 10 points free on each side, as the container is centred.
    const float available = width - 20;
    float contentWidth = 0;
    float height = 0;
    if (picture) {
        // For a table 320 wide and a name fitted to 100 by 24, the height is 36 + 6 = 42, the
        // picture sits at y 9 and the label at x 46, y 15, so both are centred on y 27. The name
        // may take up to 300 - 46 = 254, and the content is 146 wide.
        height = std::max(kAccountInfoPictureSide, fitted.height) + 6;
        const float pictureY = (height - kAccountInfoPictureSide) / 2 + 6;
        picture->setFrame(platform::Rect(0, pictureY, kAccountInfoPictureSide, kAccountInfoPictureSide));
        const float labelWidth
            = std::min(fitted.width, available - (kAccountInfoPictureSide + kAccountInfoGap));
        label->setFrame(platform::Rect(kAccountInfoPictureSide + kAccountInfoGap,
            pictureY + (kAccountInfoPictureSide - fitted.height) / 2, labelWidth, fitted.height));
        contentWidth = kAccountInfoPictureSide + kAccountInfoGap + labelWidth;
    } else {
        // The same name without a picture gives a height of 30 and a label at x 0, which may use
        // all 300 points.
        height = fitted.height + 6;
        const float labelWidth = std::min(fitted.width, available);
        label->setFrame(platform::Rect(0, 6, labelWidth, fitted.height));
        contentWidth = labelWidth;
    }
    const float containerWidth = std::min(contentWidth, available);
    // In the example with a picture, this puts the container at x (320 - 146) / 2 = 87 and y (64 -
    // 42) / 2 = 11.
    container->setFrame(platform::Rect(
        (width - containerWidth) / 2, (kAccountInfoHeaderHeight - height) / 2, containerWidth, height));
    table->setTableHeaderView(header);
}

void TSAccountInfoViewController::signOutPressed()
{
    const QString name = accountInfoServiceName(account_);
    auto alert = TSAlertView::create(
        platform::format(TSLocString(QStringLiteral("CONFIRM_SIGN_OUT_TITLE_FORMAT")), name),
        platform::format(TSLocString(QStringLiteral("CONFIRM_SIGN_OUT_MSG_FORMAT")), name),
        TSLocString(QStringLiteral("CANCEL_BUTTON")));
    // The alert can outlast the screen, so it holds the screen weakly; if the screen is gone,
    // confirming does nothing.
    alert->addButtonWithTitle(TSLocString(QStringLiteral("SIGN_OUT")), [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->reallySignOutAccount();
    });
    alert->show();
}

void TSAccountInfoViewController::reallySignOutAccount()
{
    // Keeps the screen alive until the end, since removing the account or popping may release its
    // last other owner.
    auto self = sharedFrom(this);
    if (auto user = TSUser::currentUser(); user && account_)
        user->removeAccount(account_);
    // Pops even when there was no user or account to remove, so a confirmed sign-out does not stay
    // on this screen.
    currentNavStackPopViewControllerAnimated(true);
}
