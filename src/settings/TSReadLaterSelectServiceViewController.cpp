/*
 * Lists the device's reading list, where supported, and the read-later services, with a check mark
 * on the one in use. The choice is not stored here: it follows from the current user's read-later
 * accounts, and having none means the reading list. A tap on a service therefore opens its account
 * or starts a sign-in, while a tap on the reading list removes the accounts. Sign-in results come
 * back through the two accountSetup methods, which add the account and return to this list.
 */
#include "settings/TSReadLaterSelectServiceViewController.h"

#include "settings/TSReadLaterScreens.h"
#include "settings/TSSettingsTableViewCell.h"
#include "settings/TSSettingsViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

using platform::Value;

TSReadLaterSelectServiceViewController::TSReadLaterSelectServiceViewController() = default;

std::shared_ptr<TSReadLaterSelectServiceViewController> TSReadLaterSelectServiceViewController::create()
{
    auto controller = std::shared_ptr<TSReadLaterSelectServiceViewController>(
        new TSReadLaterSelectServiceViewController());
    controller->setTitle(TSLocString(QStringLiteral("READ_LATER_SELECT_SERVICE_VC_TITLE")));
    if (const auto manager = TSServiceManager::defaultManager())
        controller->services_ = manager->readLaterServices();
    // Support is asked for once, here, so a provider installed later does not add the row to an
    // existing screen.
    const auto screens = TSReadLaterScreens::shared();
    // The reading list has to go in first, because didSelectRowAtIndexPath() takes row 0 for it.
    // With services A and B the rows are reading list, A, B.
    if (screens && screens->isReadingListSupported())
        controller->serviceIdentifiers_ << kReadingListIdentifier;
    for (const auto& service : controller->services_)
        controller->serviceIdentifiers_ << service->identifier();
    // The observation belongs to the controller, so its handler refers back weakly. The table is
    // also tested, as the notification can arrive before the view is loaded.
    std::weak_ptr<TSReadLaterSelectServiceViewController> weak = controller;
    controller->modified_ = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("readLaterServiceModified"), {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock(); self && self->tableView())
                self->tableView()->reloadData();
        });
    return controller;
}

std::shared_ptr<TSService> TSReadLaterSelectServiceViewController::currentReadLaterService()
{
    const auto user = TSUser::currentUserIfLoaded();
    if (!user || user->readLaterAccounts().empty())
        return nullptr;
    // The last account in the list decides: with accounts for A and then B, B is current. The
    // result is null without a loaded user, without accounts, or when the account's service is not
    // a TSService.
    const auto last = user->readLaterAccounts().back();
    return last ? std::dynamic_pointer_cast<TSService>(last->service()) : nullptr;
}

std::shared_ptr<TSService> TSReadLaterSelectServiceViewController::serviceWithIdentifier(
    const QString& identifier) const
{
    for (const auto& service : services_)
        if (service->identifier() == identifier)
            return service;
    return nullptr;
}

QString TSReadLaterSelectServiceViewController::readLaterServiceIdentifierForIndexPath(
    const platform::IndexPath& indexPath) const
{
    // A row outside the list gives an empty identifier; with three rows, row 3 does. Callers rely
    // on this instead of checking the range themselves.
    return indexPath.row() >= 0 && indexPath.row() < serviceIdentifiers_.size()
        ? serviceIdentifiers_.at(indexPath.row())
        : QString();
}

void TSReadLaterSelectServiceViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

void TSReadLaterSelectServiceViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    // A pushed screen may have signed an account in or out, so the check marks are worked out
    // again on every appearance.
    tableView()->reloadData();
    platform::UserDefaults::standard()->setBool(QStringLiteral("readLaterOptionsHaveBeenPresented"), true);
}

std::int32_t TSReadLaterSelectServiceViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return static_cast<std::int32_t>(serviceIdentifiers_.size());
}

std::shared_ptr<platform::TableViewCell> TSReadLaterSelectServiceViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // A reused cell still carries its previous row's content, so each branch below sets both the
    // text and the accessory.
    auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("readLaterServiceCell")));
    if (!cell) {
        cell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("readLaterServiceCell"));
        cell->setCustomStyle(1);
    }
    using Accessory = platform::TableViewCellAccessoryType;
    const QString identifier = readLaterServiceIdentifierForIndexPath(indexPath);
    const auto current = currentReadLaterService();
    if (identifier == kReadingListIdentifier) {
        cell->textLabel()->setText(
            TSLocString(QStringLiteral("READ_LATER_SELECT_SERVICE_READING_LIST_TITLE")));
        // No current service means the reading list is in use, so it gets the mark exactly when no
        // service does.
        cell->setAccessoryType(current ? Accessory::None : Accessory::Checkmark);
    } else if (const auto service = serviceWithIdentifier(identifier)) {
        cell->textLabel()->setText(service->displayName());
        // The service in use shows a check mark; the others show an arrow, since a tap leads to
        // another screen.
        cell->setAccessoryType(current && current->identifier() == identifier
                ? Accessory::Checkmark
                : Accessory::DisclosureIndicator);
    } else {
        cell->textLabel()->setText(QString());
        cell->setAccessoryType(Accessory::None);
    }
    return cell;
}

std::shared_ptr<platform::ViewController> TSReadLaterSelectServiceViewController::accountScreen(
    const std::shared_ptr<TSAccount>& account)
{
    // An installed provider has the first say; when it is missing or returns null, a plain
    // settings screen with a single sign-out row is built instead.
    if (const auto screens = TSReadLaterScreens::shared())
        if (auto screen = screens->accountScreenForAccount(account))
            return screen;
    // The account's own screen: its service's settings and a way to sign out.
    auto screen = std::make_shared<TSSettingsViewController>();
    screen->setTitle(account->displayName());
    // The screen keeps this action, so capturing the screen strongly would make it own itself. The
    // account is held weakly too, and is only removed if it still exists.
    std::weak_ptr<TSAccount> weakAccount = account;
    std::weak_ptr<TSSettingsViewController> weakScreen = screen;
    screen->registerSettingsAction(QStringLiteral("signOutReadLaterAccount"), [weakAccount, weakScreen] {
        const auto account = weakAccount.lock();
        const auto user = TSUser::currentUserIfLoaded();
        if (account && user)
            user->removeAccount(account);
        // The screen closes even when there was no account or user left to sign out.
        if (const auto screen = weakScreen.lock())
            screen->currentNavStackPopViewControllerAnimated(true);
    });
    Value::Dictionary signOut;
    signOut.set(QStringLiteral("type"), QStringLiteral("action"));
    // This key must match the name registered above, which ties the row to its action.
    signOut.set(QStringLiteral("key"), QStringLiteral("signOutReadLaterAccount"));
    signOut.set(QStringLiteral("titleKey"), QStringLiteral("SETTINGS_SIGN_OUT"));
    Value::Dictionary section;
    section.set(QStringLiteral("items"), Value(Value::Array { signOut.build() }));
    screen->setSections(Value(Value::Array { section.build() }));
    return screen;
}

void TSReadLaterSelectServiceViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const QString identifier = readLaterServiceIdentifierForIndexPath(indexPath);
    const auto user = TSUser::currentUserIfLoaded();
    if (identifier == kReadingListIdentifier) {
        // Removing the read-later accounts is what selects the reading list, since
        // currentReadLaterService() then finds none.
        if (user)
            for (const auto& account : user->readLaterAccounts())
                user->removeAccount(account);
        tableView.deselectRowAtIndexPath(indexPath, true);
        // The visible cells are updated in place, without a reload. Row 0 is the reading list and
        // gets the mark; a service that had it goes back to an arrow.
        for (const auto& cell : tableView.visibleCells())
            cell->setAccessoryType(tableView.indexPathForCell(cell.get()).row() == 0
                    ? platform::TableViewCellAccessoryType::Checkmark
                    : platform::TableViewCellAccessoryType::DisclosureIndicator);
        return;
    }
    const auto service = serviceWithIdentifier(identifier);
    if (!service)
        return;
    // Without a loaded user the list is empty, so the tap goes on to the sign-in.
    const auto accounts
        = user ? user->readLaterAccountsForServiceID(identifier) : std::vector<std::shared_ptr<TSAccount>>();
    // A service that already has an account opens that account's screen, where it can be signed
    // out, instead of a second sign-in.
    if (!accounts.empty()) {
        currentNavStackPushViewController(accountScreen(accounts.front()), true);
        return;
    }
    const auto screens = TSReadLaterScreens::shared();
    // The sign-in can finish after this screen is gone, so both callbacks hold it weakly and then
    // do nothing. Getting the pointer requires the controller to be owned by a shared_ptr, as
    // create() arranges.
    std::weak_ptr<TSReadLaterSelectServiceViewController> weak
        = std::static_pointer_cast<TSReadLaterSelectServiceViewController>(
            sharedFrom(static_cast<platform::Object*>(this)));
    auto signIn = screens ? screens->signInScreenForService(
                      identifier,
                      [weak](const std::shared_ptr<TSAccount>& account) {
                          if (auto self = weak.lock())
                              self->accountSetupDidFetchAccount(account);
                      },
                      [weak](bool withError) {
                          if (auto self = weak.lock())
                              self->accountSetupDidFinish(withError);
                      })
                          : nullptr;
    // Null means either that no provider is installed or that this service cannot be signed in to
    // here; the row is just deselected.
    if (!signIn) {
        tableView.deselectRowAtIndexPath(indexPath, true);
        return;
    }
    currentNavStackPushViewController(signIn, true);
}

void TSReadLaterSelectServiceViewController::accountSetupDidFetchAccount(
    const std::shared_ptr<TSAccount>& account)
{
    // Without a user or an account nothing is added, but the return to this screen below still
    // happens.
    if (const auto user = TSUser::currentUserIfLoaded(); user && account)
        user->tryAddAccount(account);
    // Back to this screen, whatever the sign-in pushed.
    if (auto* navigation = navigationController())
        navigation->popToViewController(this, true);
}

void TSReadLaterSelectServiceViewController::accountSetupDidFinish(bool)
{
    // Cancel and failure are treated alike, and one screen is popped. After a fetched account, by
    // contrast, everything above this list is popped.
    currentNavStackPopViewControllerAnimated(true);
}
