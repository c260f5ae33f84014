#include "settings/TSRootSettingsViewController.h"

#include "settings/TSAboutViewController.h"
#include "settings/TSAddSectionsBatchViewController.h"
#include "settings/TSBrowserChoice.h"
#include "settings/TSHelpshiftProxy.h"
#include "settings/TSMuteViewController.h"
#include "settings/TSPendingCounterCell.h"
#include "settings/TSReadLaterScreens.h"
#include "settings/TSReadLaterSelectServiceViewController.h"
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
#include "platform/ui/NavigationItem.h"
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
    if (key == QLatin1String("EditProfile") || key == QLatin1String("signOut"))
        return hasOwnAccount;
    if (key == QLatin1String("CreateAccount") || key == QLatin1String("SwitchAccounts"))
        return !hasOwnAccount;
    if (key == QLatin1String("SocialAccounts"))
        return preferences->interfaceType() != 0;
    return true;
}

void TSRootSettingsViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    TSSettingsViewController::updateCell(cell, indexPath);
    const Value item = itemAtIndexPath(indexPath);
    if (accountOfItem(item)) {
        cell.setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        cell.textLabel()->setText(TSSettingsString(item, QStringLiteral("title")));
    }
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

void TSRootSettingsViewController::handleHelpshiftCountNotification(const Value& userInfo)
{
    const Value count = userInfo.value(kTSHelpshiftNotificationCountKey);
    if (!count.isNumber() || !tableView())
        return;
    for (const auto& cell : tableView()->visibleCells())
        if (auto* counter = dynamic_cast<TSPendingCounterCell*>(cell.get()))
            counter->setUnreadMessageCount(count.toInt32());
}
