/*
 * Shows the sign-in form in a sheet and turns its reports into calls on the host and the account
 * setup. The presented form is held in form_, and a report from another form is ignored.
 * Cancelling or logging in lets go of the form and dismisses the sheet; a Facebook request
 * dismisses it and goes on to the account setup.
 */
#include "pad/root/TSPadOwnAccountSignIn.h"

#include "pad/root/TSPadAccountSetup.h"
#include "pad/root/TSPadAccountSetupHost.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<TSPadOwnAccountSignIn> TSPadOwnAccountSignIn::create(
    TSPadAccountSetupHost& host, TSPadAccountSetup& accountSetup, ToastHook showToast)
{
    return std::make_shared<TSPadOwnAccountSignIn>(host, accountSetup, std::move(showToast));
}

TSPadOwnAccountSignIn::TSPadOwnAccountSignIn(
    TSPadAccountSetupHost& host, TSPadAccountSetup& accountSetup, ToastHook showToast)
    : host_(host)
    , accountSetup_(accountSetup)
    , showToast_(std::move(showToast))
{
}

void TSPadOwnAccountSignIn::presentLoginWithContextString(const QString& context)
{
    TS_ASSERT_MAIN_THREAD();
    // In demo mode the info screen takes the place of the form, and form_ is left as it was.
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfoViewController();
        return;
    }
    form_ = TSTessaryAccountLoginViewController::create();
    // The object bases and the delegate interface are unrelated types, so the pointer is cast down
    // to this class first and then up to the delegate. The object must already be owned by a
    // shared_ptr, as it is when made by create().
    form_->setDelegate(std::static_pointer_cast<TSTessaryAccountLoginViewControllerDelegate>(
        std::static_pointer_cast<TSPadOwnAccountSignIn>(sharedFrom(static_cast<platform::Object*>(this)))));
    form_->setFromContextString(context);
    auto navigation = platform::NavigationController::create();
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    navigation->pushViewController(form_, false);
    host_.presentNestedModalViewController(navigation, true);
}

void TSPadOwnAccountSignIn::tessaryAccountLoginViewControllerDidCancel(
    TSTessaryAccountLoginViewController& form)
{
    if (!isOwnForm(form))
        return;
    // Holds this object until the method returns, in case the host lets go of it during the calls
    // below.
    auto self = sharedFrom(this);
    // Emptied before the dismissal, so a second report from the same form fails isOwnForm().
    // `form` is not used past this point, as this may have been its last owner.
    form_.reset();
    host_.dismissModalViewControllerAnimated(true, {});
}

void TSPadOwnAccountSignIn::tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
    TSTessaryAccountLoginViewController& form)
{
    if (!isOwnForm(form))
        return;
    auto self = sharedFrom(this);
    // Both strings are copied before the dismissal, so the account setup gets them even if the
    // form does not outlive it.
    const QString context = form.fromContextString();
    const QString lightbox = form.lightboxContextString();
    host_.dismissModalViewControllerAnimated(false, {});
    accountSetup_.presentAccountSetupControllerWithServiceNamed(
        QStringLiteral("facebook"), nullptr, TSPadAccountSetup::kFacebookSettingsLoginSSO, context, lightbox);
}

void TSPadOwnAccountSignIn::tessaryAccountLoginViewControllerDidLoginAsUser(
    TSTessaryAccountLoginViewController& form, const std::shared_ptr<TSUser>&,
    const QString& successToastMessage, double successToastDuration)
{
    if (!isOwnForm(form))
        return;
    auto self = sharedFrom(this);
    form_.reset();
    host_.dismissModalViewControllerAnimated(true, {});
    // A sign-in from the first launch's cover or picker ends the first launch: the person's own
    // contents come, not the picker again.
    host_.handleTessaryAccountLoginSuccess();
    host_.tryReloadingTOCSections();
    // An empty message or an unset hook shows no toast. A duration of 3.5 is kept, while 0 or a
    // negative one becomes 2 seconds.
    if (!successToastMessage.isEmpty() && showToast_)
        showToast_(successToastMessage, successToastDuration > 0 ? successToastDuration : 2.0);
}
