#pragma once

#include "accounts/TSTessaryAccountSetupViewController.h"
#include "accounts/TSTessaryAccountTableHeaderView.h"
#include "profiles/TSProfileHeaderViews.h"

#include "platform/base/Object.h"

#include <memory>
#include <utility>
#include <vector>

// The head of the person's own profile screen: the own-account band, showing its bio. What the band
// reports goes where the screen sends its own rows: a profile to the screen's delegate as a picked
// section, Sign In and Create Account to the delegate's sign-in and sign-up, and Edit to the account's
// profile form, presented over the screen and taken down when it ends. Installed at start by the roots. Main
// thread.
class TSProfileOwnAccountHeaders : public platform::Object,
                                   public TSProfileHeaderViews,
                                   public TSTessaryAccountTableHeaderViewDelegate,
                                   public TSTessaryAccountSetupViewControllerDelegate {
public:
    static void install();
    static void uninstall();
    QString className() const override { return QStringLiteral("TSProfileOwnAccountHeaders"); }

    std::shared_ptr<platform::View> ownAccountHeaderViewForProfileScreen(
        TSProfileViewController& screen) override;

    void tessaryAccountTableHeaderViewDidPressEdit(TSTessaryAccountTableHeaderView& header) override;
    void tessaryAccountTableHeaderViewDidPressProfileButtonForSection(
        TSTessaryAccountTableHeaderView& header, const std::shared_ptr<TSSection>& section) override;
    void tessaryAccountTableHeaderViewDidPressCreateAccount(TSTessaryAccountTableHeaderView& header) override;
    void tessaryAccountTableHeaderViewDidPressSignIn(TSTessaryAccountTableHeaderView& header) override;
    void tessaryAccountSignUpViewControllerDidFinish(
        TSTessaryAccountSetupViewController& form, bool didCreateNewUser) override;

private:
    std::shared_ptr<TSProfileViewController> screenOf(const TSTessaryAccountTableHeaderView& header);

    // Each band with the screen it heads; a screen rebuilds its head as the person signs in or out.
    std::vector<
        std::pair<std::weak_ptr<TSTessaryAccountTableHeaderView>, std::weak_ptr<TSProfileViewController>>>
        headers_;
    // The profile form open from a band, with the screen that presented it.
    std::vector<
        std::pair<std::weak_ptr<TSTessaryAccountSetupViewController>, std::weak_ptr<TSProfileViewController>>>
        forms_;
};
