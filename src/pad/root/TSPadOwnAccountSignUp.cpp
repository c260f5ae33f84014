/*
 * Shows the account form in a sheet and passes its reports to two callbacks given at creation. A
 * finished form is released here, but dismissing the sheet is left to the callback. A Facebook
 * request is handed on together with a continuation that leads back to the form.
 */
#include "pad/root/TSPadOwnAccountSignUp.h"

#include "pad/root/TSPadAccountSetupHost.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<TSPadOwnAccountSignUp> TSPadOwnAccountSignUp::create(
    TSPadAccountSetupHost& host, Finished finished, NeedsFacebook needsFacebook)
{
    return std::make_shared<TSPadOwnAccountSignUp>(host, std::move(finished), std::move(needsFacebook));
}

TSPadOwnAccountSignUp::TSPadOwnAccountSignUp(
    TSPadAccountSetupHost& host, Finished finished, NeedsFacebook needsFacebook)
    : host_(host)
    , finished_(std::move(finished))
    , needsFacebook_(std::move(needsFacebook))
{
}

void TSPadOwnAccountSignUp::presentWithContextString(
    const QString& context, const QString& lightboxIdentifier, const std::shared_ptr<TSAccount>& account)
{
    TS_ASSERT_MAIN_THREAD();
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfoViewController();
        return;
    }
    form_ = TSTessaryAccountSetupViewController::create();
    form_->setDelegate(std::static_pointer_cast<TSTessaryAccountSetupViewControllerDelegate>(
        std::static_pointer_cast<TSPadOwnAccountSignUp>(sharedFrom(static_cast<platform::Object*>(this)))));
    // The context, lightbox and account are set before the push, so the form has them by the time
    // its view is wanted.
    form_->setFromContextString(context);
    form_->setLightboxContextString(lightboxIdentifier);
    form_->setExistingAccount(account);
    auto navigation = platform::NavigationController::create();
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    navigation->pushViewController(form_, false);
    host_.presentNestedModalViewController(navigation, true);
}

void TSPadOwnAccountSignUp::tessaryAccountSignUpViewControllerDidFinish(
    TSTessaryAccountSetupViewController& form, bool didCreateNewUser)
{
    if (&form != form_.get())
        return;
    auto self = sharedFrom(this);
    // form_ is emptied before the callback runs, so a repeated report is ignored and a new form
    // presented from inside finished_ is not wiped afterwards. `keep` holds the old form alive for
    // the reference that finished_ receives.
    auto keep = std::exchange(form_, nullptr);
    if (finished_)
        finished_(form, didCreateNewUser);
}

bool TSPadOwnAccountSignUp::tessaryAccountSignUpViewControllerNeedsFacebookLogin(
    TSTessaryAccountSetupViewController& form)
{
    // False tells the form that nobody took the request. True below means only that it was passed
    // on, not that the Facebook sign-in succeeded.
    if (&form != form_.get() || !needsFacebook_)
        return false;
    // A weak pointer, so a pending Facebook sign-in does not keep a closed form alive; if the form
    // is gone, the continuation does nothing.
    std::weak_ptr<TSTessaryAccountSetupViewController> weakForm = form_;
    needsFacebook_(
        [weakForm] {
            if (auto waiting = weakForm.lock())
                waiting->userDidSignInToFacebook();
        },
        form.fromContextString(), form.lightboxContextString());
    return true;
}
