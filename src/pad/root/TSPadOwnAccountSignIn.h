#pragma once

#include "accounts/TSTessaryAccountLoginViewController.h"

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSPadAccountSetup;
class TSPadAccountSetupHost;

// Signing in to the person's own account on the tablet: the sign-in form in a form sheet over the
// root, removed again when it reports; a Facebook sign-in it asks for runs through the account
// setup, and a finished sign-in reloads the contents and shows the server's welcome toast. The root
// owns it. Main thread.
class TSPadOwnAccountSignIn : public platform::Object, public TSTessaryAccountLoginViewControllerDelegate {
public:
    using ToastHook = std::function<void(const QString& text, double duration)>;
    static std::shared_ptr<TSPadOwnAccountSignIn> create(
        TSPadAccountSetupHost& host, TSPadAccountSetup& accountSetup, ToastHook showToast);
    TSPadOwnAccountSignIn(TSPadAccountSetupHost& host, TSPadAccountSetup& accountSetup, ToastHook showToast);
    QString className() const override { return QStringLiteral("TSPadOwnAccountSignIn"); }

    // `context` says where the person asked ("getStarted", "content-guide", …).
    void presentLoginWithContextString(const QString& context);
    // The form on screen, or null.
    const std::shared_ptr<TSTessaryAccountLoginViewController>& loginForm() const { return form_; }

    void tessaryAccountLoginViewControllerDidCancel(TSTessaryAccountLoginViewController& form) override;
    void tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        TSTessaryAccountLoginViewController& form) override;
    void tessaryAccountLoginViewControllerDidLoginAsUser(TSTessaryAccountLoginViewController& form,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage,
        double successToastDuration) override;

private:
    bool isOwnForm(const TSTessaryAccountLoginViewController& form) const { return form_.get() == &form; }

    TSPadAccountSetupHost& host_;
    TSPadAccountSetup& accountSetup_;
    ToastHook showToast_;
    std::shared_ptr<TSTessaryAccountLoginViewController> form_;
};
