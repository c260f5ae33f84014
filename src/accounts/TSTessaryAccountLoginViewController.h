#pragma once

#include "accounts/TSFacebookConnectTableViewCell.h"
#include "settings/TSSettingsCellDelegate.h"
#include "ui/TSCustomNavTableViewController.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class BarButtonItem;
}
class TSPaperButton;
class TSProgressView;
class TSTessaryAccountLoginViewController;
class TSTessaryAccountRequest;
class TSTextFieldCell;
class TSUser;

// The presenter of the sign-in form: it removes the form on each of these.
class TSTessaryAccountLoginViewControllerDelegate {
public:
    virtual ~TSTessaryAccountLoginViewControllerDelegate() = default;
    virtual void tessaryAccountLoginViewControllerDidCancel(TSTessaryAccountLoginViewController& form) = 0;
    virtual void tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
        TSTessaryAccountLoginViewController& form)
        = 0;
    // The person is signed in as `user` (now the current user); the toast text may be null.
    virtual void tessaryAccountLoginViewControllerDidLoginAsUser(TSTessaryAccountLoginViewController& form,
        const std::shared_ptr<TSUser>& user, const QString& successToastMessage, double successToastDuration)
        = 0;
};

// The form that signs in to an existing account of our own service with a user name (or e-mail) and
// a password: two text rows, a large Sign In button and a help row. It sends the sign-in request,
// blocks the screen with a progress toast while it runs, makes the answer the current user, asks
// before replacing the data of another user kept on the device, and explains failures. It never
// dismisses itself. Main thread.
class TSTessaryAccountLoginViewController : public TSCustomNavTableViewController,
                                            public TSSettingsCellDelegate,
                                            public TSFacebookConnectTableViewCellDelegate {
public:
    static std::shared_ptr<TSTessaryAccountLoginViewController> create();
    ~TSTessaryAccountLoginViewController() override;
    QString className() const override { return QStringLiteral("TSTessaryAccountLoginViewController"); }

    std::shared_ptr<TSTessaryAccountLoginViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSTessaryAccountLoginViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const QString& fromContextString() const { return fromContextString_; }
    void setFromContextString(const QString& context) { fromContextString_ = context; }
    const QString& lightboxContextString() const { return lightboxContextString_; }
    void setLightboxContextString(const QString& context) { lightboxContextString_ = context; }
    bool isUsingFacebookConnect() const { return usingFacebookConnect_; }
    bool usageLoginHasSucceded() const { return usageLoginHasSucceded_; }

    const std::shared_ptr<TSTextFieldCell>& userNameCell();
    const std::shared_ptr<TSTextFieldCell>& passwordCell();
    const std::shared_ptr<TSPaperButton>& loginButton();
    // The Facebook row comes first, where this variant offers Facebook and the service list has it.
    bool shouldShowFacebookConnectCell() const;
    const std::shared_ptr<TSFacebookConnectTableViewCell>& facebookConnectCell();
    const std::shared_ptr<platform::BarButtonItem>& doneButtonItem() const { return doneButtonItem_; }
    const std::shared_ptr<TSTessaryAccountRequest>& loginRequest() const { return loginRequest_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }

    // Both fields hold text.
    bool canSendLoginRequest();
    void updateButtons();
    // Either Sign In button, or Return in the password row.
    void trySendLoginRequest();
    // Cancels a sign-in still running, then sends this one.
    void sendLoginRequest(
        const QString& userName, const QString& password, const platform::Value& extraParameters);
    // Cancel: the sign-in in flight stops (its late answer changes nothing), then the delegate hears.
    void closeButtonTapped();
    void facebookConnectButtonTapped();
    void facebookConnectButtonTapped(TSFacebookConnectTableViewCell&) override
    {
        facebookConnectButtonTapped();
    }
    // Called by the presenter after a Facebook sign-in that this form started.
    void userDidSignInUsingFacebookConnect();
    void showHelp();
    void showLoginConflictAlertWithServerResult(const platform::Value& result);

    void viewDidLoad() override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override
    {
        return shouldShowFacebookConnectCell() ? 3 : 2;
    }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override
    {
        return shouldShowFacebookConnectCell() && section == 0 ? 1 : 2;
    }
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void textFieldValueChanged(TSTextFieldCell& cell) override;
    void textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn) override;

private:
    TSTessaryAccountLoginViewController() = default;
    void didFinishLoginRequest(const std::shared_ptr<TSTessaryAccountRequest>& request);
    void didFailLoginRequest(const std::shared_ptr<TSTessaryAccountRequest>& request);
    void hideProgressView(bool immediately);
    std::shared_ptr<TSSettingsCellDelegate> cellDelegate();
    // The section of the fields (0) and of the buttons (1), past the Facebook row; -1 for that row.
    std::int32_t formSection(const platform::IndexPath& indexPath) const;

    std::weak_ptr<TSTessaryAccountLoginViewControllerDelegate> delegate_;
    QString fromContextString_;
    QString lightboxContextString_;
    bool usingFacebookConnect_ = false;
    bool usageLoginHasSucceded_ = false;
    std::shared_ptr<TSTextFieldCell> userNameCell_;
    std::shared_ptr<TSTextFieldCell> passwordCell_;
    std::shared_ptr<TSFacebookConnectTableViewCell> facebookConnectCell_;
    std::shared_ptr<platform::TableViewCell> loginButtonCell_;
    std::shared_ptr<platform::TableViewCell> needHelpCell_;
    std::shared_ptr<TSPaperButton> loginButton_;
    std::shared_ptr<platform::BarButtonItem> doneButtonItem_;
    std::shared_ptr<TSTessaryAccountRequest> loginRequest_;
    std::shared_ptr<TSProgressView> progressView_;
};
