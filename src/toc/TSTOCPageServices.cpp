/*
 * Gives the built-in answers for the page's controls and keeps the process-wide registrations. The
 * service object and the account button's maker sit in two separate installed slots; the service
 * is created on first request, while the maker's slot may stay empty. The maker is consulted
 * inside the base makeAccountButton, so a subclass that overrides that method bypasses it too.
 */
#include "toc/TSTOCPageServices.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "platform/base/InstalledSlot.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

namespace {

using TSTOCPageServicesSlot = std::shared_ptr<TSTOCPageServices>;
// Tagged: another slot may hold a function of the same type.
struct TSTOCAccountButtonMakerTag;

} // namespace

TSTOCPageServices::~TSTOCPageServices() = default;

std::shared_ptr<TSTOCPageServices> TSTOCPageServices::shared()
{
    return platform::installedSlot<TSTOCPageServicesSlot>().getOrInstall(
        [] { return std::make_shared<TSTOCPageServices>(); });
}

void TSTOCPageServices::setShared(std::shared_ptr<TSTOCPageServices> services)
{
    platform::installedSlot<TSTOCPageServicesSlot>().set(std::move(services));
}

bool TSTOCPageServices::hasAudioItem()
{
    return false;
}

std::shared_ptr<platform::ViewController> TSTOCPageServices::makePlaybackViewController()
{
    return nullptr;
}

std::uint32_t TSTOCPageServices::supportNotificationCount()
{
    return 0;
}

void TSTOCPageServices::setAccountButtonMaker(AccountButtonMaker maker)
{
    platform::installedSlot<TSTOCPageServices::AccountButtonMaker, TSTOCAccountButtonMakerTag>().set(
        std::move(maker));
}

std::shared_ptr<TSButton> TSTOCPageServices::makeAccountButton()
{
    // The function is copied out of its slot before the call, so a maker that installs another one
    // while it runs does not destroy itself. An empty maker falls through to the plain button.
    if (const auto maker
        = platform::installedSlot<TSTOCPageServices::AccountButtonMaker, TSTOCAccountButtonMakerTag>().get())
        return maker();
    const auto user = TSUser::currentUserIfLoaded();
    const auto account = user ? user->tessaryAccount() : nullptr;
    // No loaded user, no account and an empty display name all lead to the same localized sign-in
    // title.
    const QString title = account && !account->displayName().isEmpty()
        ? account->displayName()
        : TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_ACCOUNT_BUTTON_SIGN_IN"));
    auto button = TSButton::buttonWithTitle(title);
    button->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
    button->titleLabel()->setFont(defaultFontOfSize(16, 2));
    return button;
}
