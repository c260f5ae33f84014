// TSPhoneRootViewController: the own-account sign-in and sign-up forms, presented full screen over
// the root.
#include "phone/shell/TSPhoneRootViewController.h"

#include "phone/shell/TSPhoneOwnAccountScreens.h"

// Makes the forms' helper on first use and returns the same one afterwards. The helper reaches the
// root only through the callbacks filled in here.
TSPhoneOwnAccountScreens& TSPhoneRootViewController::ownAccountScreens()
{
    if (!ownAccountScreens_) {
        // The root owns the helper and the helper is given these callbacks, so a strong handle
        // inside them would form a cycle and keep both alive. Each callback locks the weak handle
        // when it runs and does nothing once the root has gone.
        const auto weak = std::weak_ptr<TSPhoneRootViewController>(std::static_pointer_cast<TSPhoneRootViewController>(
            sharedFrom(static_cast<platform::Object*>(this))));
        TSPhoneOwnAccountScreens::Host host;
        host.present = [weak](const std::shared_ptr<platform::ViewController>& screen) {
            if (const auto root = weak.lock())
                root->presentViewController(screen, true);
        };
        host.loginCancelled = [weak](const std::shared_ptr<platform::ViewController>& form) {
            if (const auto root = weak.lock())
                root->tessaryAccountLoginViewControllerDidCancel(form);
        };
        host.loggedIn = [weak](const std::shared_ptr<platform::ViewController>& form, const std::shared_ptr<TSUser>& user,
                            const QString& toast, double duration) {
            if (const auto root = weak.lock())
                root->tessaryAccountLoginViewControllerDidLogin(form, user, toast, duration);
        };
        host.signUpFinished = [weak](const std::shared_ptr<platform::ViewController>& form, bool created) {
            if (const auto root = weak.lock())
                root->tessaryAccountSignUpViewControllerDidFinish(form, created);
        };
        host.needsFacebook = [weak](std::function<void()> signedIn, const QString& context, const QString& lightbox) {
            // The signedIn continuation is handed on and not run here; if the root has gone it is
            // dropped without being called.
            if (const auto root = weak.lock())
                root->tessaryAccountSignUpViewControllerNeedsFacebookLogin(std::move(signedIn), context, lightbox);
        };
        // The host is moved away, so all its callbacks have to be set before this line.
        ownAccountScreens_ = std::make_shared<TSPhoneOwnAccountScreens>(std::move(host));
    }
    return *ownAccountScreens_;
}

void TSPhoneRootViewController::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    ownAccountScreens().presentSignUp(context, lightboxIdentifier);
}

void TSPhoneRootViewController::presentTessaryAccountLoginViewWithContextString(const QString& context)
{
    ownAccountScreens().presentLogin(context);
}
