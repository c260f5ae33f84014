// TSUser, part of: the signed-in service accounts.

#include "user/TSUser.h"

#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"

#include "foundation/SharedUserDefaults.h"
#include "foundation/TSPreferences.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>

namespace {

// Keeps a user's accounts in four places: the single tessaryAccount_, the single deviceAccount_, a
// list of ordinary accounts and a list of read-later ones. Lookups by service name pick the right
// place, and the read-later list has a lookup of its own. Additions enter through tryAddAccount
// and removals through the one-argument removeAccount; both send tessaryAccount_ down a separate
// path and refuse the device account. List removals meet in signOutAccount, which also drops the
// private sections of the account's service. Adding and removing must happen on the main thread,
// and shouldSaveAndNotify decides whether a change is saved and announced.
const QString kUserHasTessaryAccountKey = QStringLiteral("UserHasTessaryAccount");

// Identity is the identifier, not the pointer, so two objects loaded separately for one account
// match. A null on either side never matches, not even another null.
bool sameAccount(const std::shared_ptr<TSAccount>& a, const std::shared_ptr<TSAccount>& b)
{
    return a && b && a->identifier() == b->identifier();
}

bool holdsAccount(const TSUser::AccountList& list, const std::shared_ptr<TSAccount>& account)
{
    return std::any_of(
        list.begin(), list.end(), [&](const auto& held) { return sameAccount(held, account); });
}

// Payload for the sign-in and sign-out notifications. signOutAccount builds its own because it
// adds a second key, so observers can't count on finding shouldRemoveServerAuthToken in every
// sign-out.
platform::Value accountInfo(const std::shared_ptr<TSAccount>& account)
{
    return platform::Value::Dictionary { { QStringLiteral("account"), platform::Value(account) } }.build();
}

} // namespace

// --- Lookups ---------------------------------------------------------------------------------------

TSUser::AccountList TSUser::orderedAccounts() const
{
    // The order comes from the service manager, not from the order of sign-in, and a service
    // contributes at most one account. Read-later accounts are not looked up here.
    AccountList ordered;
    for (const auto& service : TSServiceManager::defaultManager()->allServices()) {
        if (!service || service->identifier() == kTSServiceTessary)
            continue;
        if (auto account = accountForServiceID(service->identifier()))
            ordered.push_back(std::move(account));
    }
    return ordered;
}

TSUser::AccountList TSUser::accountsForServiceID(const QString& serviceName) const
{
    // These two services live in single fields rather than in mutableAccounts_, so they are
    // answered before the list is searched. The result then holds one account or none, never a
    // null entry.
    if (serviceName == kTSServiceTessary)
        return tessaryAccount_ ? AccountList { tessaryAccount_ } : AccountList {};
    if (serviceName == kTSServiceDevice)
        return deviceAccount_ ? AccountList { deviceAccount_ } : AccountList {};
    AccountList found;
    for (const auto& account : mutableAccounts_)
        if (account && account->serviceName() == serviceName)
            found.push_back(account);
    return found;
}

std::shared_ptr<TSAccount> TSUser::accountForServiceID(const QString& serviceName) const
{
    const AccountList found = accountsForServiceID(serviceName);
    // With several accounts on one service, the one added to the list first wins.
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<TSUserAccount> TSUser::accountWithName(const QString& serviceName) const
{
    return accountForServiceID(serviceName);
}

TSUser::AccountList TSUser::readLaterAccountsForServiceID(const QString& serviceName) const
{
    AccountList found;
    for (const auto& account : mutableReadLaterAccounts_)
        if (account && account->serviceName() == serviceName)
            found.push_back(account);
    return found;
}

bool TSUser::isLoggedIntoServiceNamed(const QString& serviceName) const
{
    if (accountForServiceID(serviceName))
        return true;
    // Read-later sign-ins count as service sign-ins only for internal testers.
    return TSPreferences::sharedInstance()->isInternalTesting()
        && !readLaterAccountsForServiceID(serviceName).empty();
}

TSUser::SectionList TSUser::privateTOCSectionsForAccount(const std::shared_ptr<TSAccount>& account) const
{
    // Sections are matched by service name, not by account identifier. The result is a separate
    // list, which lets signOutAccount remove sections from mutableTOCSections_ while looping over
    // it.
    SectionList found;
    if (!account)
        return found;
    for (const auto& section : mutableTOCSections_)
        if (section && section->isPrivate() && section->serviceName() == account->serviceName())
            found.push_back(section);
    return found;
}

namespace {
// Whether the section is a profile of the service itself, and whose: the current user's or another's.
std::optional<bool> tessaryProfileOwnedByCurrentUser(const std::shared_ptr<TSSection>& section)
{
    // The empty optional means "not a profile at all". It keeps the two public checks from being
    // plain opposites: for an ordinary section both answer false.
    if (!section || !section->isTessaryProfile())
        return std::nullopt;
    const auto author = section->author();
    // toUInt gives 0 for text that is not a number, the same value as for a missing author. Such a
    // profile counts as another user's whenever the current user's id is not 0.
    const std::uint32_t authorId = author ? author->identifier().toUInt() : 0;
    return authorId == TSUser::currentUser()->userId();
}
} // namespace

bool TSUser::isTessaryProfileSectionForCurrentUser(const std::shared_ptr<TSSection>& section)
{
    return tessaryProfileOwnedByCurrentUser(section).value_or(false);
}

bool TSUser::isTessaryProfileSectionForOtherUser(const std::shared_ptr<TSSection>& section)
{
    const auto owned = tessaryProfileOwnedByCurrentUser(section);
    return owned.has_value() && !*owned;
}

QString TSUser::internalTestingEmailAddress()
{
    const auto account = currentUser()->tessaryAccount();
    return account ? account->email() : QString();
}

// --- Changes ---------------------------------------------------------------------------------------

void TSUser::setTessaryAccount(const std::shared_ptr<TSAccount>& account)
{
    TS_ASSERT_MAIN_THREAD();
    // The same account again keeps the held record (and its state) as it is.
    if (tessaryAccount_ && sameAccount(tessaryAccount_, account))
        return;
    // Holds a strong reference for the rest of the call, so the user outlives observers that let
    // go of it while a notification is being handled.
    const auto self = sharedFrom(this);
    // Posted before the field changes, so observers still find the outgoing account on the user.
    // Replacing A by B therefore gives sign-out of A, then the assignment, then sign-in of B;
    // passing null gives only the sign-out.
    if (tessaryAccount_ && shouldSaveAndNotify())
        postNotification(kTSUserDidSignOutAccountNotification, accountInfo(tessaryAccount_));
    tessaryAccount_ = account;
    // The flag is written whatever shouldSaveAndNotify says, so it follows the field even during
    // silent changes. It is skipped when no shared defaults are available.
    if (const auto shared = sharedUserDefaults()) {
        shared->setBool(kUserHasTessaryAccountKey, account != nullptr);
        shared->synchronize();
    }
    if (account && shouldSaveAndNotify())
        postNotification(kTSUserDidSignInAccountNotification, accountInfo(account));
    if (shouldSaveAndNotify())
        tryDeferredSave();
}

void TSUser::tryAddAccount(const std::shared_ptr<TSAccount>& account)
{
    TS_ASSERT_MAIN_THREAD();
    // The service descriptor decides which list the account goes to; an account without a
    // descriptor is treated as an ordinary one.
    const auto service = account ? account->serviceDescriptor() : nullptr;
    tryAddAccount(account, service && service->isReadLaterService());
}

void TSUser::tryAddAccount(const std::shared_ptr<TSAccount>& account, bool isReadLaterAccount)
{
    TS_ASSERT_MAIN_THREAD();
    // Both lists are checked whichever one is the target, so an account can't sit in the two at
    // once. A null account matches nothing here and falls through to the quiet return below.
    if (holdsAccount(mutableAccounts_, account) || holdsAccount(mutableReadLaterAccounts_, account)) {
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Trying to add account multiple times account=%@"), account->description()));
        return;
    }
    if (account && account->isTessaryAccount()) {
        setTessaryAccount(account);
        return;
    }
    // The device account has its own field, and accountsForServiceID never searches the list for
    // that service, so a list entry would not be found by lookup.
    if (account && account->serviceName() == kTSServiceDevice) {
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Trying to add device account via %@. This should never happen."),
                QStringLiteral("tryAddAccount")));
        return;
    }
    if (!account)
        return;
    const auto self = sharedFrom(this);
    // The loop runs over a copy because signOutAccount erases from mutableReadLaterAccounts_; the
    // copy also keeps each held account alive during its own sign-out. Example: with an account of
    // service X held, adding one of service Y signs X out, while adding a second X account leaves
    // the first in place.
    if (isReadLaterAccount) {
        // One read-later service at a time: the others are signed out (and forgotten by the server).
        for (const auto& held : AccountList(mutableReadLaterAccounts_))
            if (held && held->serviceName() != account->serviceName())
                signOutAccount(held);
        mutableReadLaterAccounts_.push_back(account);
    } else {
        mutableAccounts_.push_back(account);
    }
    // The save is requested only after the list holds the account, and observers are told last.
    if (shouldSaveAndNotify()) {
        tryDeferredSave();
        postNotification(kTSUserDidSignInAccountNotification, accountInfo(account));
    }
}

// Takes the account out of both lists by identifier and removes its sections, but leaves
// tessaryAccount_ alone and does not request a save. Callers do that themselves: removeAccount and
// tryAddAccount each call tryDeferredSave afterwards.
void TSUser::signOutAccount(const std::shared_ptr<TSAccount>& account, bool removeServerAuthToken)
{
    TS_ASSERT_MAIN_THREAD();
    if (!account)
        return;
    const auto self = sharedFrom(this);
    const auto matches = [&](const std::shared_ptr<TSAccount>& held) { return sameAccount(held, account); };
    std::erase_if(mutableAccounts_, matches);
    std::erase_if(mutableReadLaterAccounts_, matches);
    for (const auto& section : privateTOCSectionsForAccount(account))
        removeTOCSection(section);
    // Posted once the lists and sections are up to date, so observers see the state without the
    // account. The flag is passed on for them to act on; no token is touched here.
    if (shouldSaveAndNotify())
        postNotification(kTSUserDidSignOutAccountNotification,
            platform::Value::Dictionary { { QStringLiteral("account"), platform::Value(account) },
                { QStringLiteral("shouldRemoveServerAuthToken"), removeServerAuthToken } }
                .build());
}

void TSUser::removeAccount(const std::shared_ptr<TSAccount>& account, bool removeServerAuthToken)
{
    TS_ASSERT_MAIN_THREAD();
    const auto self = sharedFrom(this);
    signOutAccount(account, removeServerAuthToken);
    // Besides the private sections already dropped by signOutAccount, the section whose identifier
    // is the service name itself goes too.
    if (account)
        removeTOCSectionWithIdentifier(account->serviceName());
    if (shouldSaveAndNotify())
        tryDeferredSave();
}

void TSUser::removeAccount(const std::shared_ptr<TSAccount>& account)
{
    TS_ASSERT_MAIN_THREAD();
    if (!account) {
        TS_LOG_ERROR(QStringLiteral("Called -removeAccount: with nil account"));
        return;
    }
    // tessaryAccount_ is in neither list, so the general path at the end would not clear it. For a
    // user who is not the current one, only the account is cleared and the sections stay.
    if (account == tessaryAccount_) {
        // Signing out of the service itself starts the user over, keeping the other services'
        // authorizations on the server.
        if (isCurrentUser())
            resetUserAndTOCSections(true, false, true, account);
        else
            setTessaryAccount(nullptr);
        return;
    }
    if (account == deviceAccount_) {
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Trying to remove device account via %@. This should never happen."),
            QStringLiteral("removeAccount")));
        return;
    }
    removeAccount(account, true);
}

void TSUser::clearAccountSubsectionLists()
{
    // Setting an empty Value drops the stored lists of the ordinary accounts; the accounts stay
    // signed in. Read-later, device and tessaryAccount_ records are not touched.
    for (const auto& account : mutableAccounts_)
        if (account)
            account->setListDicts(platform::Value());
}

QString TSUser::description() const
{
    // Null entries become empty strings, so the joined text keeps one position per list entry.
    // Read-later accounts do not appear in the output.
    QStringList accountIdentifiers;
    for (const auto& account : mutableAccounts_)
        accountIdentifiers.append(account ? account->identifier() : QString());
    QStringList sectionIdentifiers;
    for (const auto& section : mutableTOCSections_)
        sectionIdentifiers.append(section ? section->identifier() : QString());
    return platform::Object::description()
        + platform::format(
            QStringLiteral(" userId=%u; tenaciousUUID=%@; tessaryAccount=%@; accounts=%@; tocSections=%@;"),
            userId_, tenaciousUUID_,
            tessaryAccount_ ? tessaryAccount_->description() : QStringLiteral("(null)"),
            accountIdentifiers.join(QStringLiteral(", ")), sectionIdentifiers.join(QStringLiteral(", ")));
}
