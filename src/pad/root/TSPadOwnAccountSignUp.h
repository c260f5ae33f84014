#pragma once

#include "accounts/TSTessaryAccountSetupViewController.h"

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSAccount;
class TSPadAccountSetupHost;

// The person's own account on the tablet: the sign-up form (or, given the account, the profile
// form) in a form sheet over the root. When the form is done the root hears it (`finished`, which
// removes the sheet and goes on with a first launch); a Facebook sign-up it asks for goes through
// `needsFacebook`, which runs the form's continuation once the Facebook account is there. The root
// owns it. Main thread.
class TSPadOwnAccountSignUp : public platform::Object, public TSTessaryAccountSetupViewControllerDelegate {
public:
    using Finished = std::function<void(TSTessaryAccountSetupViewController& form, bool didCreateNewUser)>;
    using NeedsFacebook = std::function<void(
        std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext)>;
    static std::shared_ptr<TSPadOwnAccountSignUp> create(
        TSPadAccountSetupHost& host, Finished finished, NeedsFacebook needsFacebook);
    TSPadOwnAccountSignUp(TSPadAccountSetupHost& host, Finished finished, NeedsFacebook needsFacebook);
    QString className() const override { return QStringLiteral("TSPadOwnAccountSignUp"); }

    // Sign-up (`account` null) or the profile of the person's own account.
    void presentWithContextString(const QString& context, const QString& lightboxIdentifier,
        const std::shared_ptr<TSAccount>& account = nullptr);
    // The form on screen, or null.
    const std::shared_ptr<TSTessaryAccountSetupViewController>& form() const { return form_; }

    void tessaryAccountSignUpViewControllerDidFinish(
        TSTessaryAccountSetupViewController& form, bool didCreateNewUser) override;
    bool tessaryAccountSignUpViewControllerNeedsFacebookLogin(
        TSTessaryAccountSetupViewController& form) override;

private:
    TSPadAccountSetupHost& host_;
    Finished finished_;
    NeedsFacebook needsFacebook_;
    std::shared_ptr<TSTessaryAccountSetupViewController> form_;
};
