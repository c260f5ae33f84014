/*
 * Builds the picker's groups from the service manager's list and the current user's accounts, and
 * hands them to the base class through setSectionList(). accountsList() only builds; viewDidLoad()
 * and updateAccountsList() put the result in place. The options are read while building, so one
 * changed after the view has loaded shows only at the next updateAccountsList(). A pick goes
 * either to a callback, for a service without an account, or on to the base class.
 */
#include "accounts/TSAccountPickerViewController.h"

#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSNetworkRetryQueue.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

namespace {

// create() registers the handler under this action and viewDidLoad() gives it to the button; both
// must use the same one for Cancel to arrive.
constexpr platform::ControlAction kAccountPickerCancel { "cancel:" };

std::shared_ptr<TSSectionGroup> accountPickerGroup(const char* titleKey, bool accountsGroup)
{
    auto group = std::make_shared<TSSectionGroup>();
    group->setDisplayName(TSLocString(QString::fromLatin1(titleKey)));
    group->setShowInline(true);
    group->setAccountsGroup(accountsGroup);
    return group;
}

} // namespace

std::shared_ptr<TSAccountPickerViewController> TSAccountPickerViewController::create()
{
    auto picker = std::make_shared<TSAccountPickerViewController>(Key());
    // The handler is registered on the picker itself, so a shared pointer captured here would make
    // the picker keep itself alive.
    picker->handle(kAccountPickerCancel, [raw = picker.get()](platform::Control*) { raw->cancel(); });
    const std::weak_ptr<TSAccountPickerViewController> weak = picker;
    for (const QString& name : { kTSUserDidResetNotification, kTSUserDidSignInAccountNotification,
             kTSUserDidSignOutAccountNotification }) {
        picker->observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [weak](const platform::Notification& note) {
                auto self = weak.lock();
                const auto user = TSUser::currentUserIfLoaded();
                if (self && user && note.senderIdentity() == platform::SenderIdentity(user))
                    self->updateAccountsList();
            }));
    }
    return picker;
}

TSAccountPickerViewController::TSAccountPickerViewController(Key)
{
    setTitle(TSLocString(QStringLiteral("FSS_ACCOUNTS")));
}

// Puts a service in at most one group. With an account it is listed only if it supports
// subsections; without one, only if it shows a sign-in and, where requireCompose_ is set, can
// compose. The compose test does not touch accounts: a signed-in service that cannot compose is
// still listed.
std::shared_ptr<TSSectionGroupList> TSAccountPickerViewController::accountsList() const
{
    auto signedIn = accountPickerGroup("YOUR_ACCOUNTS", !TSIsPhoneIdiom());
    auto toAdd = accountPickerGroup("ADD_ACCOUNT_SECTION_TITLE", true);
    std::vector<std::shared_ptr<TSSection>> signedInSections;
    std::vector<std::shared_ptr<TSSection>> toAddSections;
    const auto user = TSUser::currentUser();
    if (const auto manager = TSServiceManager::defaultManager()) {
        for (const auto& service : manager->allServices()) {
            auto section = TSSection::sectionForService(service);
            if (!section)
                continue;
            // didSelectSection() looks the account up by this name, so sections of both groups
            // need it.
            section->setServiceName(service->identifier());
            // Without a user every service counts as having no account and can only land in the
            // group to add.
            const auto account = user
                ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(service->identifier()))
                : nullptr;
            if (account) {
                if (!service->supportsSubsections())
                    continue;
                section->setSummary(account->displayName());
                section->setSectionImage(account->profileImage());
                // The tablet's list opens an account's own sub-sections in place; the phone's
                // rows lead to screens of their own.
                if (!TSIsPhoneIdiom())
                    section->setSubSectionList(account->subsectionList());
                signedInSections.push_back(section);
            } else if (service->showSignIn() && (!requireCompose_ || service->canCompose())) {
                toAddSections.push_back(section);
            }
        }
    }
    signedIn->setSections(signedInSections);
    toAdd->setSections(toAddSections);
    auto list = std::make_shared<TSSectionGroupList>();
    // A group without sections is left out, heading and all. Both may be missing; the list is then
    // without groups but not null, which viewWillAppear() takes as already built.
    if (showLoggedInAccounts_ && !signedInSections.empty())
        list->addGroup(signedIn);
    if (allowsAccountSetup_ && !toAddSections.empty())
        list->addGroup(toAdd);
    return list;
}

// Rebuilds the whole list, as a sign-in or sign-out can move a service from one group to the
// other.
void TSAccountPickerViewController::updateAccountsList()
{
    setSectionList(nullptr);
    setSectionList(accountsList(), true);
    reloadData();
}

void TSAccountPickerViewController::cancel()
{
    // The callback may let go of the picker, and with it cancelled_ itself while that is still
    // running; this reference holds both until the call returns.
    auto self = sharedFrom(this);
    if (cancelled_)
        cancelled_();
}

void TSAccountPickerViewController::viewDidLoad()
{
    TSSectionPickerViewController::viewDidLoad();
    setSectionList(accountsList(), true);
    // Read only here, so setDisplayCancelButton() must be called before the view loads.
    if (displayCancelButton_) {
        auto button = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Plain);
        button->setTarget(
            std::static_pointer_cast<platform::Responder>(sharedFrom(static_cast<platform::Object*>(this))));
        button->setAction(kAccountPickerCancel);
        navigationItem()->setLeftBarButtonItem(button);
    }
}

void TSAccountPickerViewController::viewWillAppear(bool animated)
{
    // Only a cleared list is rebuilt here; sign-ins and sign-outs are followed by the observers
    // set in create().
    if (!sectionList())
        updateAccountsList();
    TSSectionPickerViewController::viewWillAppear(animated);
}

// The callback gets the pick only when there is a section, a user, no account under the section's
// name and a callback to call. If one of these fails, as with no callback set, the base class
// handles the pick.
void TSAccountPickerViewController::didSelectSection(const std::shared_ptr<TSSection>& section)
{
    const auto user = TSUser::currentUser();
    // A service without an account is signed in to first.
    if (section && user && !user->accountWithName(section->serviceName()) && serviceToAddPicked_) {
        serviceToAddPicked_(section->serviceName());
        return;
    }
    TSSectionPickerViewController::didSelectSection(section);
}
