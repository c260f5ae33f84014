// TSRootViewController: the settings screens and the issue report form.
#include "TSRootViewController.h"

#include "TSIssueReportQueue.h"
#include "TSRootFlows.h"

#include "platform/base/Logger.h"
#include "platform/ui/NavigationController.h"
#include "settings/TSIssueReport.h"
#include "settings/TSIssueReportViewController.h"
#include "settings/TSRootSettingsViewController.h"

// What the settings screens and the issue report form ask of the root, passed on while it lives.
class TSRootSettingsAnswers : public TSSettingsViewControllerDelegate,
                              public TSOwnAccountScreensOutcome,
                              public TSIssueReportViewControllerDelegate {
public:
    // The root is kept weakly because the root's own slot holds this object; a strong pointer back
    // would keep both alive for good. Every answer locks it first and does nothing once the root
    // is gone.
    explicit TSRootSettingsAnswers(std::weak_ptr<TSRootViewController> root)
        : root_(std::move(root))
    {
    }
    void settingsViewControllerDidFinish(TSSettingsViewController&) override
    {
        if (const auto root = root_.lock())
            root->settingsViewControllerDidFinish();
    }
    void settingsViewControllerDidRequestTessaryAccountLogOut(TSSettingsViewController&) override
    {
        if (const auto root = root_.lock())
            root->settingsViewControllerDidRequestTessaryAccountLogOut();
    }
    // The own-account forms the settings opened, as the root answers its own.
    void ownAccountSignUpDidFinish(const ScreenPtr& form, bool didCreateNewUser) override
    {
        if (const auto root = root_.lock())
            root->tessaryAccountSignUpViewControllerDidFinish(form, didCreateNewUser);
    }
    // Tells the form whether the Facebook sign-in was taken on: false once the root is gone, true
    // after the hand-over. The root stores signedIn as its pending action before it shows the
    // account setup.
    bool ownAccountSignUpNeedsFacebookLogin(const ScreenPtr& form, std::function<void()> signedIn) override
    {
        const auto root = root_.lock();
        if (!root)
            return false;
        root->tessaryAccountSignUpViewControllerNeedsFacebookLogin(
            std::move(signedIn), ownAccountContext(form), QString());
        return true;
    }
    void ownAccountLoginDidCancel(const ScreenPtr& form) override
    {
        if (const auto root = root_.lock())
            root->tessaryAccountLoginViewControllerDidCancel(form);
    }
    // Same hand-over as for sign-up, but with nothing returned, so the form is not told when the
    // root has gone.
    void ownAccountLoginDidTapFacebookSignIn(const ScreenPtr& form, std::function<void()> signedIn) override
    {
        if (const auto root = root_.lock())
            root->tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
                std::move(signedIn), ownAccountContext(form), QString());
    }
    void ownAccountLoginDidLogIn(const ScreenPtr& form, const std::shared_ptr<TSUser>& user,
        const QString& successToastMessage, double successToastDuration) override
    {
        if (const auto root = root_.lock())
            root->tessaryAccountLoginViewControllerDidLogin(
                form, user, successToastMessage, successToastDuration);
    }
    void issueReportViewControllerDidCancel(TSIssueReportViewController&) override
    {
        // Issue report answers go to the root's issue report flow rather than to the root itself.
        if (const auto root = root_.lock())
            root->flows().issueReports().issueReportViewControllerDidCancel();
    }
    void issueReportViewControllerDidFinishComposingIssueReport(
        TSIssueReportViewController&, const std::shared_ptr<TSIssueReport>& report) override
    {
        if (const auto root = root_.lock())
            root->flows().issueReports().issueReportViewControllerDidFinishComposingIssueReport(report);
    }

private:
    // Whichever form asks, the context is the same, as these forms were opened from the settings.
    static QString ownAccountContext(const ScreenPtr&) { return QStringLiteral("settings"); }

    std::weak_ptr<TSRootViewController> root_;
};

namespace {

// Makes the answers object on first use and returns the same one after that, so the settings
// screen and the report form share it. The slot belongs to the root, which keeps the object alive
// between screens.
std::shared_ptr<TSRootSettingsAnswers>& rootSettingsAnswers(
    std::shared_ptr<TSRootSettingsAnswers>& slot, TSRootViewController& root)
{
    // The reference is turned into a shared pointer just for the constructor, which keeps no more
    // than a weak one.
    if (!slot)
        slot = std::make_shared<TSRootSettingsAnswers>(std::static_pointer_cast<TSRootViewController>(
            platform::Object::sharedFrom(static_cast<platform::Object*>(&root))));
    return slot;
}

// Wraps a screen in a form sheet with the navigation bar hidden. Both the settings and the report
// form are presented this way.
std::shared_ptr<platform::NavigationController> rootSettingsSheet(
    const std::shared_ptr<platform::ViewController>& top)
{
    auto navigation = platform::NavigationController::create(top);
    navigation->setNavigationBarHidden(true, false);
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    return navigation;
}

} // namespace

void TSRootViewController::showSettings()
{
    auto settings = TSRootSettingsViewController::create();
    settings->setDelegate(rootSettingsAnswers(settingsAnswers_, *this));
    presentNestedModalViewController(rootSettingsSheet(settings), true);
}

// A null report is logged and nothing is presented, so the form is never shown empty-handed.
void TSRootViewController::presentIssueReportForm(const std::shared_ptr<TSIssueReport>& report)
{
    if (!report) {
        TS_LOG_WARNING(QStringLiteral("No issue report to show in the form"));
        return;
    }
    auto form = TSIssueReportViewController::issueReportViewControllerWithDelegate(
        rootSettingsAnswers(settingsAnswers_, *this));
    // The form gets its report before it is presented, so it has its contents when it appears.
    form->setIssueReport(report);
    auto sheet = rootSettingsSheet(form);
    // What is registered and presented is the navigation controller around the form, not the form
    // itself. Anyone reading it back has to expect the wrapper.
    setIssueReportViewController(sheet);
    presentNestedModalViewController(sheet, true);
}
