/*
 * Switches a service section's tile between a sign-in tile and a live one. The service and the
 * user's login are looked up afresh for each question and nothing is cached here, so a sign-in
 * shows the next time the tile asks. isAddServiceButton() decides, and fillColor() and subtitle()
 * follow it.
 */
#include "toc/TSTOCServiceButton.h"

#include "foundation/ColorUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "toc/TSTOCSectionContentView.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

namespace {

std::shared_ptr<TSService> serviceFor(const QString& identifier)
{
    return identifier.isEmpty() ? nullptr : TSServiceManager::defaultManager()->service(identifier);
}

} // namespace

TSTOCServiceButton::~TSTOCServiceButton() = default;

bool TSTOCServiceButton::isAddServiceButton() const
{
    if (TSPreferences::sharedInstance()->shouldUseFakeContent())
        return true;
    const auto service = serviceFor(sectionIdentifier());
    const auto user = TSUser::currentUserIfLoaded();
    // An unknown service or a user not yet loaded counts as not signed in.
    return !(service && user && user->isLoggedIntoServiceNamed(service->identifier()));
}

std::optional<platform::Color> TSTOCServiceButton::fillColor()
{
    const auto service = serviceFor(sectionIdentifier());
    // A signed-in tile, or one without a known service, is coloured by the base class.
    if (!isAddServiceButton() || !service)
        return TSTOCSectionButton::fillColor();
    const QString hex = service->tocServiceTileColor();
    // An unreadable colour gives no fill rather than a wrong one.
    return hex.isEmpty() ? std::optional<platform::Color>(platform::Color::white(0.5f))
                         : colorWithRGBHexString(hex);
}

QString TSTOCServiceButton::subtitle() const
{
    if (!isAddServiceButton())
        return QString();
    const auto service = serviceFor(sectionIdentifier());
    const QString text = service ? service->tocSignInText() : QString();
    // A service without a text of its own gets the general sign-in phrase.
    return text.isEmpty()
        ? TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_SIGN_IN_BUTTON_DESCRIPTION"))
        : text;
}

QString TSTOCServiceButton::serviceText() const
{
    return bottomHalfView() ? bottomHalfView()->subtitle() : QString();
}
