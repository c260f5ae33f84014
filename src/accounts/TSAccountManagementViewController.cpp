/*
 * Sorts the service manager's services into two lists, signed in and still to add, and serves the
 * table from them. updateServices() fills both lists and then derives visibleSections_, through
 * which the table callbacks turn a section index into a section type. Notifications lead to
 * listsChanged(), which rebuilds the lists before it reloads the table, so that counts and rows
 * come from the same state. A picked row pushes either the account's own screen or a sign-in with
 * this screen as its delegate, and the sign-in reports back through the two accountSetup
 * callbacks.
 */
#include "accounts/TSAccountManagementViewController.h"

#include "accounts/TSAccountInfoViewController.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSRemoteImage.h"
#include "net/TSConfigUpdater.h"
#include "net/TSNetworkRetryQueue.h"
#include "settings/TSRemoteImageTableViewCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

// Both sections share this identifier, so a reused cell may last have shown a service of the other
// section.
const QString kAccountManagementCellIdentifier = QStringLiteral("accountCell");

// Null covers several cases alike: no user, no service, no account under the service's identifier,
// or an entry that is not a TSAccount. Callers treat them all as not signed in.
std::shared_ptr<TSAccount> accountManagementAccountFor(const std::shared_ptr<TSService>& service)
{
    const auto user = TSUser::currentUser();
    return user && service
        ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(service->identifier()))
        : nullptr;
}

} // namespace

std::shared_ptr<TSAccountManagementViewController> TSAccountManagementViewController::create()
{
    // The observers need a weak pointer to the screen, which exists only once make_shared has
    // returned, so they are added here and not in the constructor.
    auto screen = std::make_shared<TSAccountManagementViewController>(Key());
    const std::weak_ptr<TSAccountManagementViewController> weak = screen;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The person's own sign-ins and sign-outs count; another user's do not.
    for (const QString& name : { kTSUserDidResetNotification, kTSUserDidSignInAccountNotification,
             kTSUserDidSignOutAccountNotification }) {
        // The screen owns the token while the handler holds the screen only weakly, so the
        // subscription does not keep the screen alive.
        screen->observations_.push_back(
            center.addObserver(name, {}, [weak](const platform::Notification& note) {
                auto self = weak.lock();
                const auto user = TSUser::currentUserIfLoaded();
                if (self && user && note.senderIdentity() == platform::SenderIdentity(user))
                    self->listsChanged();
            }));
    }
    // No sender is compared here, since a new service list matters whoever the user is.
    screen->observations_.push_back(
        center.addObserver(kTSServicesJSONDidUpdateNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->listsChanged();
        }));
    return screen;
}

TSAccountManagementViewController::TSAccountManagementViewController(Key)
{
    // Filled at construction, so the lists can be read straight after create(), before there is a
    // table.
    updateServices();
    setTitle(TSLocString(QStringLiteral("SETTINGS_SOCIAL_ACCOUNTS_TITLE")));
}

// Rebuilds both lists from nothing, in the manager's order. With services A, B and C, where only B
// has an account and C's showSignIn() is false, B is signed in, A is to add and C appears nowhere.
// The table is not reloaded here: with a table on screen the caller must do that, as
// listsChanged() does, or its counts no longer match the lists.
void TSAccountManagementViewController::updateServices()
{
    loggedInServices_.clear();
    loggedOutServices_.clear();
    const auto manager = TSServiceManager::defaultManager();
    if (manager) {
        for (const auto& service : manager->allServices()) {
            const auto account = accountManagementAccountFor(service);
            // The person's own account on our network has screens of its own, signed in or not.
            if ((account && account->isTessaryAccount()) || service->identifier() == kTSServiceTessary)
                continue;
            // An existing account is listed even if showSignIn() is false; that flag only decides
            // whether a service without one is offered.
            if (account)
                loggedInServices_.push_back(service);
            else if (service->showSignIn())
                loggedOutServices_.push_back(service);
        }
    }
    // Comes last because it looks at which lists ended up empty.
    updateVisibleSections();
}

// An empty list gets no section, so a section index is not a section type. With nothing signed in
// and three services to add, visibleSections_ is {ToAdd} and index 0 means ToAdd.
void TSAccountManagementViewController::updateVisibleSections()
{
    visibleSections_.clear();
    if (!loggedInServices_.empty())
        visibleSections_.push_back(SignedIn);
    if (!loggedOutServices_.empty())
        visibleSections_.push_back(ToAdd);
}

void TSAccountManagementViewController::listsChanged()
{
    updateServices();
    if (tableView()) {
        // The section headers are made for the sections shown; the sections have changed.
        reloadCustomHeaderAndFooterViews();
        tableView()->reloadData();
    }
}

// An index outside visibleSections_, negative ones included, falls back to SignedIn. When both
// lists are empty that still gives zero rows.
std::int32_t TSAccountManagementViewController::sectionTypeForSectionIndex(std::int32_t section) const
{
    return section >= 0 && std::size_t(section) < visibleSections_.size()
        ? visibleSections_[std::size_t(section)]
        : SignedIn;
}

std::shared_ptr<TSService> TSAccountManagementViewController::serviceForIndexPath(
    const platform::IndexPath& indexPath) const
{
    const auto& list
        = sectionTypeForSectionIndex(indexPath.section()) == ToAdd ? loggedOutServices_ : loggedInServices_;
    // A negative row turns into a huge unsigned number here, but the signed test in the next line
    // rejects it before the list is indexed.
    const auto row = std::size_t(indexPath.row());
    return indexPath.row() >= 0 && row < list.size() ? list[row] : nullptr;
}

void TSAccountManagementViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

std::int32_t TSAccountManagementViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t section)
{
    switch (sectionTypeForSectionIndex(section)) {
    case SignedIn:
        return std::int32_t(loggedInServices_.size());
    case ToAdd:
        return std::int32_t(loggedOutServices_.size());
    default:
        return 0;
    }
}

QString TSAccountManagementViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    return TSLocString(sectionTypeForSectionIndex(section) == ToAdd
            ? QStringLiteral("ADD_ACCOUNT_SECTION_TITLE")
            : QStringLiteral("YOUR_ACCOUNTS"));
}

std::shared_ptr<platform::TableViewCell> TSAccountManagementViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The cast yields null both when no cell waits for reuse and when the cell is of another
    // class; either way a new one is made below.
    auto cell = std::dynamic_pointer_cast<TSRemoteImageTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kAccountManagementCellIdentifier));
    if (!cell) {
        cell = std::make_shared<TSRemoteImageTableViewCell>(
            platform::TableViewCellStyle::Value1, kAccountManagementCellIdentifier);
        cell->setCustomStyle(1);
    }
    const auto service = serviceForIndexPath(indexPath);
    // Name and picture are set even without a service, to empty and null, so a reused cell does
    // not keep those of its previous row.
    cell->textLabel()->setText(service ? service->displayName() : QString());
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setRemoteImage(service ? service->serviceIconForSize(24, false) : nullptr);
    return cell;
}

void TSAccountManagementViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto service = serviceForIndexPath(indexPath);
    if (!service)
        return;
    // The account is looked up afresh instead of being inferred from the section, so the tap
    // follows the account's present state.
    if (const auto account = accountManagementAccountFor(service)) {
        auto info = TSAccountInfoViewController::create();
        info->setAccount(account);
        info->setShowsSignOutButton(true);
        currentNavStackPushViewController(info, true);
        return;
    }
    auto signIn
        = TSAccountSetupViewController::accountSetupViewControllerForServiceName(service->identifier());
    if (!signIn)
        return;
    // Going through this class lets the compiler adjust the pointer from the Object base to the
    // delegate base.
    signIn->setDelegate(std::static_pointer_cast<TSAccountSetupViewControllerDelegate>(
        std::static_pointer_cast<TSAccountManagementViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    signIn->setShowCustomNavBar(true);
    currentNavStackPushViewController(signIn, true);
}

// Settles the toast text first: the sign-in's own message, else one with the account's screen
// name, else the general success text. An empty message with screen name "ann" gives the format
// filled with "ann"; with a null account it gives the general text.
void TSAccountManagementViewController::accountSetupViewControllerDidFetchAccount(
    TSAccountSetupViewController& screen, const std::shared_ptr<TSAccount>& account,
    bool createdNewTessaryAccount, const QString& successToastMessage, double successToastDuration)
{
    // Holds the screen until the end, as the delegate or the pop could release the last other
    // reference.
    auto self = sharedFrom(this);
    QString message = successToastMessage;
    if (message.isEmpty() && account && !account->screenName().isEmpty())
        message = platform::format(
            TSLocString(QStringLiteral("TS_ACCOUNT_SIGNED_IN_AS_FORMAT")), account->screenName());
    if (message.isEmpty())
        message = TSLocString(QStringLiteral("TS_ACCOUNT_PROGRESS_STOP_SUCCESS"));
    if (auto delegate = this->delegate()) {
        // The delegate gets the settled text but the duration as it came; the default below is not
        // applied for it.
        delegate->accountManagementViewControllerDidFetchAccount(
            *this, screen, account, createdNewTessaryAccount, message, successToastDuration);
        return;
    }
    // Shown by itself: the screen keeps the account, comes back and says so.
    if (auto user = TSUser::currentUser(); user && account)
        user->tryAddAccount(account);
    // Popping to this screen, not by one level, also removes whatever the sign-in pushed on top of
    // itself.
    if (auto* navigation = navigationController())
        navigation->popToViewController(this, true);
    // A duration of 0 or -1 becomes 2.0, while 3.5 is used as it is.
    TSProgressView::showToastMessage(message, nullptr, successToastDuration > 0 ? successToastDuration : 2.0);
}

// Leaves the sign-in without touching the lists. The alert comes after the pop, and only for an
// error; otherwise the return is silent.
void TSAccountManagementViewController::accountSetupViewControllerDidFinish(
    TSAccountSetupViewController&, bool withError)
{
    auto self = sharedFrom(this);
    if (auto* navigation = navigationController())
        navigation->popToViewController(this, true);
    if (withError)
        TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("ACCOUNT_ADD_ERR_TITLE")),
            TSLocString(QStringLiteral("ACCOUNT_ADD_ERR_MSG")));
}
