#pragma once

#include "accounts/TSFacebookConnectTableViewCell.h"
#include "accounts/TSTessaryAccountTableViewController.h"

#include "platform/base/Value.h"
#include "platform/ui/TextFieldDelegate.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class BarButtonItem;
class TableViewCell;
} // namespace platform
class TSAttributedText;
class TSLabel;
class TSPaperButton;
class TSProgressView;
class TSTessaryAccountLoginViewController;
class TSTessaryAccountRequest;
class TSTessaryAccountTextFieldCell;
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
// a password, on the own-account form base: the Facebook row where Facebook is offered, the two
// form lines, a row with the large Sign In button and a row with the help link. It sends the
// sign-in request, blocks the screen with a progress toast while it runs, makes the answer the
// current user (with the answer's push settings), asks before replacing the data of another user
// kept on the device, explains failures and records when the screen is entered and left. It never
// dismisses itself. Main thread.
class TSTessaryAccountLoginViewController : public TSTessaryAccountTableViewController,
                                            public TSFacebookConnectTableViewCellDelegate,
                                            public platform::TextFieldDelegate {
public:
    static constexpr float kButtonRowPadding = 20;
    static constexpr float kHelpLabelTop = 16;
    inline static const QString kFirstLaunchContext = QStringLiteral("getStarted");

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

    // The rows, made when the view loads.
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& userNameCell() const { return userNameCell_; }
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& passwordCell() const { return passwordCell_; }
    const std::shared_ptr<TSFacebookConnectTableViewCell>& facebookConnectCell() const
    {
        return facebookConnectCell_;
    }
    const std::shared_ptr<platform::TableViewCell>& loginButtonCell() const { return loginButtonCell_; }
    const std::shared_ptr<platform::TableViewCell>& needHelpCell() const { return needHelpCell_; }
    const std::shared_ptr<TSPaperButton>& loginButton() const { return loginButton_; }
    const std::shared_ptr<TSLabel>& needHelpLabel() const { return needHelpLabel_; }
    const std::shared_ptr<platform::BarButtonItem>& doneButtonItem() const { return doneButtonItem_; }
    const std::shared_ptr<TSTessaryAccountRequest>& loginRequest() const { return loginRequest_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }
    // The help link: the whole text is one link, and every tap on it shows the help page.
    static std::shared_ptr<TSAttributedText> needHelpAttributedString();

    // Both fields hold text.
    bool canSendLoginRequest() const;
    void updateButtons();
    // Either Sign In button, or Return in the password row.
    void trySendLoginRequest();
    // Cancels a sign-in still running, then sends this one.
    void sendLoginRequestWithUsername(
        const QString& userName, const QString& password, const platform::Value& extraParameters);
    // Cancel: the keyboard goes and the delegate hears; the form going away ends a sign-in in flight.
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
    void hideProgressView();

    void viewDidLoad() override;
    void didBecomeActiveViewController() override;
    void willResignActiveViewController() override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // The form conventions of the own-account forms.
    std::shared_ptr<TSTessaryAccountTextFieldCell> tessaryAccountTableViewCellWithTextField(
        const platform::TextField& field) const;
    void tessaryAccountCellDidEndEditing(
        const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, bool didReturn);
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

private:
    TSTessaryAccountLoginViewController();
    void didFinishLoginRequest(const std::shared_ptr<TSTessaryAccountRequest>& request);
    void didFailLoginRequest(const std::shared_ptr<TSTessaryAccountRequest>& request);
    std::shared_ptr<TSTessaryAccountTextFieldCell> makeTextRow(const QString& placeholderKey);
    void tryLogScreenEnter();
    void tryLogScreenExit();

    std::weak_ptr<TSTessaryAccountLoginViewControllerDelegate> delegate_;
    QString fromContextString_;
    QString lightboxContextString_;
    bool usingFacebookConnect_ = false;
    bool usageLoginHasSucceded_ = false;
    std::shared_ptr<TSTessaryAccountTextFieldCell> userNameCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> passwordCell_;
    std::shared_ptr<TSFacebookConnectTableViewCell> facebookConnectCell_;
    std::shared_ptr<platform::TableViewCell> loginButtonCell_;
    std::shared_ptr<platform::TableViewCell> needHelpCell_;
    std::shared_ptr<TSPaperButton> loginButton_;
    std::shared_ptr<TSLabel> needHelpLabel_;
    std::shared_ptr<platform::BarButtonItem> doneButtonItem_;
    std::shared_ptr<TSTessaryAccountRequest> loginRequest_;
    std::shared_ptr<TSProgressView> progressView_;
};
