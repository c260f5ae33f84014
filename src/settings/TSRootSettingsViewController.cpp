#include "settings/TSRootSettingsViewController.h"

#include "settings/TSAboutViewController.h"
#include "settings/TSAccountScreens.h"
#include "settings/TSAddSectionsBatchViewController.h"
#include "settings/TSBrowserChoice.h"
#include "settings/TSHelpshiftProxy.h"
#include "settings/TSMuteViewController.h"
#include "settings/TSPendingCounterCell.h"
#include "settings/TSReadLaterScreens.h"
#include "settings/TSReadLaterSelectServiceViewController.h"
#include "settings/TSRemoteImageTableViewCell.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSSupportDesk.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSServiceDescription.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSSectionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

using platform::Value;

namespace {

constexpr platform::ControlAction kRootSettingsDone { "doneButtonPressed:" };

QString rootSettingsIdentifier(const Value& section)
{
    return TSSettingsString(section, QStringLiteral("identifier"));
}

} // namespace

TSRootSettingsViewController::TSRootSettingsViewController() = default;

std::shared_ptr<TSRootSettingsViewController> TSRootSettingsViewController::create()
{
    auto controller = std::shared_ptr<TSRootSettingsViewController>(new TSRootSettingsViewController());
    controller->attach();
    return controller;
}

void TSRootSettingsViewController::attach()
{
    setTitle(TSLocString(QStringLiteral("SETTINGS_VC_TITLE")));
    setFilename(QStringLiteral("settings-root"));
    auto done = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("DONE_BUTTON")), platform::BarButtonItemStyle::Done);
    done->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    done->setAction(kRootSettingsDone);
    handle(kRootSettingsDone, [this](platform::Control*) { doneButtonPressed(); });
    navigationItem()->setRightBarButtonItem(done);
    registerSettingsAction(QStringLiteral("signOut"), [this] { signOut(); });
    registerSettingsProperty(QStringLiteral("currentReadLaterServiceDisplayName"), [] {
        // No service: the device's reading list where it has one, else nothing chosen.
        const auto service = TSReadLaterSelectServiceViewController::currentReadLaterService();
        const auto screens = TSReadLaterScreens::shared();
        if (service)
            return Value(service->displayName());
        return screens && screens->isReadingListSupported()
            ? Value(TSLocString(QStringLiteral("READ_LATER_SELECT_SERVICE_READING_LIST_TITLE")))
            : Value(QString());
    });
    registerSettingsProperty(QStringLiteral("selectedContentGuideEditionDisplayName"), [] {
        const auto manager = TSSectionManager::defaultManager();
        return manager ? Value(manager->selectedContentGuideEditionDisplayName()) : Value();
    });
    registerSettingsProperty(QStringLiteral("selectedBrowserDisplayName"), [] {
        const auto choice = TSBrowserChoice::shared();
        return choice ? Value(choice->currentBrowserDisplayName()) : Value();
    });

    std::weak_ptr<TSRootSettingsViewController> weak = std::static_pointer_cast<TSRootSettingsViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto reload = [weak](const platform::Notification&) {
        if (const auto self = weak.lock())
            self->reloadSettings();
    };
    observations_.push_back(center.addObserver(kTSUserDidResetNotification, {}, reload));
    observations_.push_back(center.addObserver(kTSUserDidSignOutAccountNotification, {}, reload));
    observations_.push_back(center.addObserver(
        QStringLiteral("readLaterServiceModified"), {}, [weak](const platform::Notification&) {
            if (const auto self = weak.lock(); self && self->tableView())
                self->tableView()->reloadData();
        }));
    observations_.push_back(center.addObserver(
        kTSHelpshiftNotificationCountNotification, {}, [weak](const platform::Notification& notification) {
            if (const auto self = weak.lock())
                self->handleHelpshiftCountNotification(notification.userInfo());
        }));
}

std::shared_ptr<TSAccount> TSRootSettingsViewController::accountOfItem(const Value& item)
{
    return item.value(QStringLiteral("account")).objectAs<TSAccount>();
}

Value TSRootSettingsViewController::unfilteredSections()
{
    const Value sections = TSSettingsViewController::unfilteredSections();
    const auto& list = sections.elements();
    std::size_t accountsIndex = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (rootSettingsIdentifier(list[i]) == QLatin1String("accounts")) {
            accountsIndex = i;
            break;
        }
    }
    if (accountsIndex == list.size())
        return sections;
    platform::Value::Array rows;
    if (const auto user = TSUser::currentUserIfLoaded()) {
        for (const auto& account : user->orderedAccounts()) {
            const auto service = account ? std::dynamic_pointer_cast<TSService>(account->service()) : nullptr;
            if (!service)
                continue;
            // An account gets a row when its service has at least one setting to show here.
            for (const Value& setting : service->settings().elements()) {
                if (!setting.isDictionary() || !TSSettingsViewController::shouldShowItem(setting))
                    continue;
                platform::Value::Dictionary row;
                row.set(QStringLiteral("type"), Value(kTSSettingsTypeSubsection));
                row.set(QStringLiteral("title"),
                    Value(QStringLiteral("%1 (%2)").arg(service->displayName(), account->displayName())));
                row.set(
                    QStringLiteral("account"), Value(std::static_pointer_cast<platform::Object>(account)));
                rows.append(row.build());
                break;
            }
        }
    }
    platform::Value::Array result(sections);
    platform::Value::Dictionary accounts(list[accountsIndex]);
    accounts.set(QStringLiteral("items"), rows.build());
    result[accountsIndex] = accounts.build();
    return result.build();
}

bool TSRootSettingsViewController::shouldShowSection(const Value& section)
{
    if (!TSSettingsViewController::shouldShowSection(section))
        return false;
    const QString identifier = rootSettingsIdentifier(section);
    const auto preferences = TSPreferences::sharedInstance();
    if (identifier == QLatin1String("internal"))
        return preferences->isInternalTesting();
    if (identifier == QLatin1String("accounts"))
        return preferences->interfaceType() == 0;
    return true;
}

bool TSRootSettingsViewController::shouldShowItem(const Value& item)
{
    if (!TSSettingsViewController::shouldShowItem(item))
        return false;
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    const auto preferences = TSPreferences::sharedInstance();
    const auto user = TSUser::currentUserIfLoaded();
    const bool hasOwnAccount = user && user->tessaryAccount();
    if (key == QLatin1String("ContentGuideEdition")) {
        const auto manager = TSSectionManager::defaultManager();
        return !appVariantIsChina() && manager && manager->contentGuideEditions().size() > 1;
    }
    if (key == QLatin1String("Browser")) {
        const auto choice = TSBrowserChoice::shared();
        return choice && choice->availableBrowserCount() > 1;
    }
    if (const auto account = accountOfItem(item))
        return !(account->serviceName() == QLatin1String("googlereader")
            && platform::UserDefaults::standard()->boolForKey(QStringLiteral("GoogleReaderDisabled")));
    if (key == QLatin1String("Notifications"))
        return !preferences->shouldHideMagazines();
    if ((key == QLatin1String("EditProfile") || key == QLatin1String("CreateAccount")
            || key == QLatin1String("SwitchAccounts"))
        && !TSAccountScreens::shared())
        return false;
    if (key == QLatin1String("EditProfile") || key == QLatin1String("signOut"))
        return hasOwnAccount;
    if (key == QLatin1String("CreateAccount") || key == QLatin1String("SwitchAccounts"))
        return !hasOwnAccount;
    if (key == QLatin1String("SocialAccounts"))
        return preferences->interfaceType() != 0 && TSAccountScreens::shared();
    return true;
}

std::shared_ptr<platform::TableViewCell> TSRootSettingsViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (!accountOfItem(itemAtIndexPath(indexPath)))
        return TSSettingsViewController::cellForRowAtIndexPath(tableView, indexPath);
    auto cell = std::dynamic_pointer_cast<TSRemoteImageTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kAccountCellIdentifier));
    if (!cell)
        cell = std::make_shared<TSRemoteImageTableViewCell>(
            platform::TableViewCellStyle::Value1, kAccountCellIdentifier);
    updateCell(*cell, indexPath);
    return cell;
}

void TSRootSettingsViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    TSSettingsViewController::updateCell(cell, indexPath);
    const Value item = itemAtIndexPath(indexPath);
    const auto account = accountOfItem(item);
    if (!account)
        return;
    cell.setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    if (auto* remote = dynamic_cast<TSRemoteImageTableViewCell*>(&cell)) {
        const auto service = std::dynamic_pointer_cast<TSService>(account->service());
        remote->setRemoteImage(service ? service->serviceIconForSize(24, false) : nullptr);
        remote->setCustomStyle(1);
    }
    cell.textLabel()->setText(TSSettingsString(item, QStringLiteral("title")));
}

std::shared_ptr<platform::ViewController> TSRootSettingsViewController::viewControllerForSettingsItem(
    const Value& item)
{
    const QString type = TSSettingsString(item, QStringLiteral("type"));
    if (type == kTSSettingsTypeCustomerSupport) {
        TSSupportDesk::shared()->showFAQs(std::static_pointer_cast<platform::ViewController>(
            sharedFrom(static_cast<platform::Object*>(this))));
        return nullptr;
    }
    if (type != kTSSettingsTypeSubsection)
        return TSSettingsViewController::viewControllerForSettingsItem(item);
    if (const auto account = accountOfItem(item)) {
        if (const auto screens = TSAccountScreens::shared())
            return screens->accountInfoScreen(account);
        // The account's own settings, as its service describes them.
        auto controller = std::make_shared<TSSettingsViewController>();
        const auto service = std::dynamic_pointer_cast<TSService>(account->service());
        platform::Value::Dictionary section;
        section.set(QStringLiteral("items"), service ? service->settings() : Value(platform::Value::Array()));
        controller->setTitle(TSSettingsString(item, QStringLiteral("title")));
        controller->setSections(Value(platform::Value::Array { section.build() }));
        return controller;
    }
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    if (key == QLatin1String("SocialAccounts")) {
        const auto screens = TSAccountScreens::shared();
        return screens ? screens->accountManagementScreen() : nullptr;
    }
    if (key == QLatin1String("EditProfile") || key == QLatin1String("CreateAccount")
        || key == QLatin1String("SwitchAccounts")) {
        const auto screens = TSAccountScreens::shared();
        if (!screens)
            return nullptr;
        const std::weak_ptr<TSOwnAccountScreensOutcome> outcome
            = std::static_pointer_cast<TSRootSettingsViewController>(
                sharedFrom(static_cast<platform::Object*>(this)));
        if (key == QLatin1String("SwitchAccounts"))
            return screens->ownAccountSignInScreen(outcome);
        if (key == QLatin1String("CreateAccount"))
            return screens->ownAccountScreen(nullptr, outcome);
        const auto user = TSUser::currentUserIfLoaded();
        auto profile = screens->ownAccountScreen(user ? user->tessaryAccount() : nullptr, outcome);
        profileForm_ = profile;
        return profile;
    }
    if (key == QLatin1String("Muting"))
        return TSMuteViewController::create();
    if (key == QLatin1String("About"))
        return TSAboutNavWrapperViewController::create();
    if (key == QLatin1String("Read Later"))
        return TSReadLaterSelectServiceViewController::create();
    if (key == QLatin1String("AddSectionsBatch"))
        return std::make_shared<TSAddSectionsBatchViewController>();
    if (key == QLatin1String("ContentGuideEdition")) {
        // The guide's editions list, which the layer above registers under its class name; it
        // tells the edition's change as coming from here.
        if (auto picker = makeControllerOfClass(kTSContentGuideEditionPickerClass))
            return picker;
    }
    if (key == QLatin1String("Browser")) {
        if (const auto choice = TSBrowserChoice::shared())
            return choice->makeBrowserPicker();
    }
    return TSSettingsViewController::viewControllerForSettingsItem(item);
}

void TSRootSettingsViewController::doneButtonPressed()
{
    if (const auto d = delegate())
        d->settingsViewControllerDidFinish(*this);
}

void TSRootSettingsViewController::signOut()
{
    if (const auto d = delegate())
        d->settingsViewControllerDidRequestTessaryAccountLogOut(*this);
}

void TSRootSettingsViewController::popBackHere()
{
    if (auto* navigation = navigationController())
        navigation->popToViewController(this, true);
}

std::shared_ptr<TSOwnAccountScreensOutcome> TSRootSettingsViewController::outcomeDelegate() const
{
    return std::dynamic_pointer_cast<TSOwnAccountScreensOutcome>(delegate());
}

void TSRootSettingsViewController::ownAccountSignUpDidFinish(const ScreenPtr& form, bool didCreateNewUser)
{
    auto self = sharedFrom(this);
    popBackHere();
    // The profile form is done when it comes off the stack; a sign-up is news for the root.
    if (form && form == profileForm_.lock())
        return;
    if (const auto d = outcomeDelegate())
        d->ownAccountSignUpDidFinish(form, didCreateNewUser);
}

bool TSRootSettingsViewController::ownAccountSignUpNeedsFacebookLogin(
    const ScreenPtr& form, std::function<void()> signedIn)
{
    const auto d = outcomeDelegate();
    return d && d->ownAccountSignUpNeedsFacebookLogin(form, std::move(signedIn));
}

void TSRootSettingsViewController::ownAccountLoginDidCancel(const ScreenPtr&)
{
    popBackHere();
}

void TSRootSettingsViewController::ownAccountLoginDidTapFacebookSignIn(
    const ScreenPtr& form, std::function<void()> signedIn)
{
    if (const auto d = outcomeDelegate())
        d->ownAccountLoginDidTapFacebookSignIn(form, std::move(signedIn));
}

void TSRootSettingsViewController::ownAccountLoginDidLogIn(const ScreenPtr& form,
    const std::shared_ptr<TSUser>& user, const QString& successToastMessage, double successToastDuration)
{
    auto self = sharedFrom(this);
    popBackHere();
    if (const auto d = outcomeDelegate())
        d->ownAccountLoginDidLogIn(form, user, successToastMessage, successToastDuration);
}

void TSRootSettingsViewController::handleHelpshiftCountNotification(const Value& userInfo)
{
    const Value count = userInfo.value(kTSHelpshiftNotificationCountKey);
    if (!count.isNumber() || !tableView())
        return;
    for (const auto& cell : tableView()->visibleCells())
        if (auto* counter = dynamic_cast<TSPendingCounterCell*>(cell.get()))
            counter->setUnreadMessageCount(count.toInt32());
}
