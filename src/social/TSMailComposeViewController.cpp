/*
 * Turns pills, typed text and a note into one share request, and reports how the screen ended to a
 * delegate. The pills in the To field are the recipient list once the view is loaded; until then a
 * stored list of addresses stands in for them. Suggestions take a separate path: the address book
 * and the fetched friends go through updateContactsFromSources, are gathered on or off the main
 * thread, and come back to publishContacts, which feeds the type-ahead. Address book access passes
 * through tryShowAddressBookAccessPrompt, whose callbacks start either a gathering or the contact
 * picker. Network and alert callbacks hold the controller weakly, so an answer that arrives after
 * it is gone does nothing.
 */
#include "social/TSMailComposeViewController.h"

#include "social/TSEmailShare.h"
#include "social/TSEmailShareContacts.h"

#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/TSUsageLogging.h"
#include "model/TSAuthor.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionItem.h"
#include "net/TSAddressBookAccess.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "net/TSReachability.h"
#include "net/TSSectionManager.h"
#include "platform/base/Date.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MailComposer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "ui/TSTableViewController.h"
#include "ui/TSTextView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kContactPickerCancelTapped { "cancelButtonTapped:" };

// The address book's people with an address each, one row per address; a tap picks it.
class TSMailContactPickerViewController : public TSTableViewController {
public:
    using Pick = std::function<void(std::shared_ptr<TSSection>)>;
    TSMailContactPickerViewController(std::vector<std::shared_ptr<TSSection>> people, Pick pick)
        : people_(std::move(people))
        , pick_(std::move(pick))
    {
        // Cancel reports through the same callback as a tap, with a null section. The picker does
        // not dismiss itself in either case; whoever supplies the callback has to do it.
        handle(kContactPickerCancelTapped, [this](platform::Control*) {
            // Calls a copy of the callback, because the call may lead to this controller being
            // released, and pick_ with it, while the callback is still running.
            if (auto pick = pick_)
                pick(nullptr);
        });
    }
    QString className() const override { return QStringLiteral("TSMailContactPickerViewController"); }
    void viewDidLoad() override
    {
        TSTableViewController::viewDidLoad();
        setTitle(TSLocString(QStringLiteral("EMAIL_TO_FIELD")));
        auto cancel = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Plain);
        cancel->setAction(kContactPickerCancelTapped);
        navigationItem()->setLeftBarButtonItem(cancel);
    }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override
    {
        // The section index is ignored: the rows map one to one onto people_, which is not changed
        // after construction, so a row number is directly an index into it.
        return std::int32_t(people_.size());
    }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& table, const platform::IndexPath& indexPath) override
    {
        // Cells are reused between rows, so both labels are set on every pass; a label left unset
        // would show the text of the row that used the cell before.
        auto cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("person"));
        if (!cell)
            cell = platform::TableViewCell::create(
                platform::TableViewCellStyle::Subtitle, QStringLiteral("person"));
        // Dereferenced without a null check: showContactPicker removes null sections before it
        // hands the list over, and any other caller must do the same.
        const auto& person = people_[std::size_t(indexPath.row())];
        cell->textLabel()->setText(person->displayName());
        cell->detailTextLabel()->setText(person->summary());
        return cell;
    }
    void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) override
    {
        if (auto pick = pick_)
            pick(people_[std::size_t(indexPath.row())]);
    }
    const std::vector<std::shared_ptr<TSSection>>& people() const { return people_; }

private:
    std::vector<std::shared_ptr<TSSection>> people_;
    Pick pick_;
};

std::shared_ptr<TSAccount> mailOwnAccount()
{
    // Null when there is no current user, so callers have to check the result before reading the
    // account.
    const auto user = TSUser::currentUser();
    return user ? user->tessaryAccount() : nullptr;
}

// Strips outer white space first and then commas at both ends, so that an address can be
// recognised as soon as its separator is typed: "x, " becomes "x," and then "x". Commas in the
// middle stay: ",a,b," gives "a,b".
QString mailTrimmed(const QString& text)
{
    QString trimmed = text.trimmed();
    while (trimmed.startsWith(QLatin1Char(',')))
        trimmed.remove(0, 1);
    while (trimmed.endsWith(QLatin1Char(',')))
        trimmed.chop(1);
    return trimmed;
}

// Decides which of the two recipient lists a pill belongs to. A section whose author has an
// identifier is sent as a user of the service; any other non-null section is sent by the address
// in its summary. emailAddresses and tessaryUserIdentifiers both rely on this test, so a pill is
// not counted twice.
bool mailIsServiceUser(const std::shared_ptr<TSSection>& section)
{
    return section && section->author() && !section->author()->identifier().isEmpty();
}

} // namespace

TSMailComposeViewController::TSMailComposeViewController() = default;
TSMailComposeViewController::~TSMailComposeViewController()
{
    // The friends and verification requests serve only this screen and are cancelled with it. The
    // send request is deliberately not in the list, so closing the screen does not call cancel on
    // a message under way.
    for (const auto& request : { friendsRequest_, verifyRequest_ })
        if (request)
            request->cancel();
}

bool TSMailComposeViewController::canSendMail()
{
    const auto account = mailOwnAccount();
    return account && !account->email().isEmpty()
        && !platform::UserDefaults::standard()->boolForKey(kDisablePeerToPeerSharingKey);
}

bool TSMailComposeViewController::canSendMailForItem(const ItemPtr& item)
{
    // The cast also yields null for a null item, so for that the answer is the same as
    // canSendMail().
    return canSendMail() && !std::dynamic_pointer_cast<TSSectionItem>(item);
}

// --- Recipients -----------------------------------------------------------------------------------------

QStringList TSMailComposeViewController::emailAddresses() const
{
    // The pill container is the sign that the view has loaded. Before that the preset list is
    // returned as it was given, without the filtering done below.
    if (!pillContainerView())
        return presetAddresses_;
    QStringList addresses;
    for (const auto& section : pillContainerView()->sections())
        if (section && !mailIsServiceUser(section))
            addresses << section->summary();
    return addresses;
}

// Before loading, the list is only remembered and viewDidLoad turns it into pills. Afterwards it
// replaces the pills.
void TSMailComposeViewController::setEmailAddresses(const QStringList& addresses)
{
    if (!pillContainerView()) {
        presetAddresses_ = addresses;
        return;
    }
    // The comparison leaves out the service's people. With the same addresses in the same order
    // nothing is touched and their pills stay; with a different list every pill goes, theirs
    // included.
    if (addresses == emailAddresses())
        return;
    pillContainerView()->removeAllPills();
    for (const QString& address : addresses)
        addPillForSection(TSSection::sectionForEmailAddress(address));
}

QStringList TSMailComposeViewController::tessaryUserIdentifiers() const
{
    QStringList identifiers;
    if (!pillContainerView())
        return identifiers;
    for (const auto& section : pillContainerView()->sections())
        if (mailIsServiceUser(section))
            identifiers << section->author()->identifier();
    return identifiers;
}

// --- The compose base -----------------------------------------------------------------------------------

QString TSMailComposeViewController::toFieldPlaceholderText() const
{
    return TSLocString(QStringLiteral("EMAIL_TO_FIELD_PLACEHOLDER"));
}

QString TSMailComposeViewController::doneActionTitle() const
{
    return TSLocString(QStringLiteral("SEND_BUTTON"));
}

bool TSMailComposeViewController::shouldInitiallyShowKeyboard() const
{
    // The access prompt comes first when the address book has not been asked yet.
    const auto book = TSAddressBookAccess::shared();
    // False only while both conditions hold: access is undetermined and our own prompt has not
    // been shown. Focusing the To field is what triggers that prompt, through
    // pillContainerViewWillBeginEditing. Without an address book object the keyboard may show at
    // once.
    return !(book && book->authorizationStatus() == TSAddressBookAccess::Authorization::NotDetermined
        && !platform::UserDefaults::standard()->boolForKey(kAccessPromptShownKey));
}

std::vector<std::int32_t> TSMailComposeViewController::visibleTypes() const
{
    return { RowTo, RowFrom, RowSpacer, RowBody, RowPreview };
}

void TSMailComposeViewController::viewDidLoad()
{
    // Both values are read before the base class loads its view and are applied after it, so
    // recipients and text given before the screen appeared end up in the loaded fields.
    const QStringList presetAddresses = presetAddresses_;
    const QString presetBody = bodyText();
    TSComposeViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("SEND_TO_FRIENDS_TITLE")));
    pillContainerView()->setShouldShowContactsButton(true);
    if (const auto own = TSMailComposeContacts::sectionForOwnAccount(mailOwnAccount())) {
        // The From pill is a new section made from the address alone, with just the picture
        // carried over from the account's section. Without an own section the From field gets no
        // pill.
        auto from = TSSection::sectionForEmailAddress(own->summary());
        from->setSectionImage(own->sectionImage());
        fromFieldPlaceholderPillContainerView()->addPillWithSection(from);
    }
    for (const QString& address : presetAddresses)
        if (!address.isEmpty())
            addPillForSection(TSSection::sectionForEmailAddress(address));
    setBodyText(presetBody);
    mentionSectionPickerViewController()->setOverrideNoResultsTitle(
        TSLocString(QStringLiteral("NO_RESULTS_FOUND_SEND_TO_FRIEND")));
    contacts_->setInstallIdentifier(
        TSUser::currentUser() ? TSUser::currentUser()->tenaciousUUID() : QString());
    // Comes last, when the pills and the type-ahead have been set up. The request's completion
    // publishes into that type-ahead.
    tryGetFriends();
}

void TSMailComposeViewController::updateTypeaheadsFromSource()
{
    // Passes no address book override and no friends answer, and does not request access, so
    // refreshing the type-ahead does not by itself bring up a permission prompt.
    updateContactsFromSources(std::nullopt, platform::Value(), false, gathersInBackground_);
}

void TSMailComposeViewController::updateSendButton()
{
    // A complete address that is still plain text is enough to enable Send, because sendMail turns
    // it into a pill before it collects the recipients. An empty note does not block sending.
    const auto& field = pillContainerView();
    setDoneButtonEnabled(
        field && (!field->pillViews().empty() || ts_isValidEmailAddress(field->text().trimmed())));
}

// --- The To field ---------------------------------------------------------------------------------------

bool TSMailComposeViewController::pillContainerViewShouldUpdateWithText(
    TSPillContainerView& view, const QString& text)
{
    // Three outcomes follow. A separator after a valid address makes a pill; other text without a
    // line break is ordinary typing and returns true; a line break acts as the Return key. The
    // first and last fall through to the common ending, which resets the search, hides the
    // suggestions and returns false.
    const QString trimmed = mailTrimmed(text);
    const auto& picker = mentionSectionPickerViewController();
    // A separator alone does not end an entry: a name with a space in it is not a valid address,
    // so it goes on to the type-ahead as a search.
    const bool separated = text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t'))
        || text.contains(QLatin1Char(','));
    if (separated && ts_isValidEmailAddress(trimmed)) {
        addPillForSection(TSSection::sectionForEmailAddress(trimmed));
    } else if (!text.contains(QLatin1Char('\n'))) {
        picker->didUpdateWithText(text);
        if (pickerShouldBeVisibleForTrimmedText(trimmed))
            showMentionSectionPickerViewControllerAnimated(false);
        else
            hideMentionSectionPickerViewControllerAnimated(false);
        return true;
    } else {
        // On Return the first suggestion wins over the literal text, and a typed address becomes a
        // pill only when nothing could be picked. With an empty field no pick is tried, so Return
        // on an empty line moves on to the note.
        const bool picked = !trimmed.isEmpty() && picker->pickFirstSectionAndFinish();
        if (!picked) {
            if (ts_isValidEmailAddress(trimmed)) {
                addPillForSection(TSSection::sectionForEmailAddress(trimmed));
            } else {
                view.resignFirstResponder();
                bodyTextView()->becomeFirstResponder();
            }
        }
    }
    picker->didUpdateWithText(QString());
    hideMentionSectionPickerViewControllerAnimated(false);
    updateSendButton();
    return false;
}

void TSMailComposeViewController::pillContainerViewTextDidChange(TSPillContainerView&)
{
    updateSendButton();
}

void TSMailComposeViewController::pillContainerViewWillBeginEditing(TSPillContainerView& view)
{
    TSComposeViewController::pillContainerViewWillBeginEditing(view);
    // Once access has been attempted, focusing the field again neither prompts nor gathers. Until
    // then each focus comes back here, and the stored "already shown" flag is what keeps the
    // prompt from repeating.
    if (hasAttemptedToAccessAddressBook_)
        return;
    // Both flags are false because the user only tapped a field: no alert about denied access, and
    // no second prompt if one was shown before. If access is there or gets accepted, the
    // completion gathers with permission to request the system's access.
    tryShowAddressBookAccessPrompt(
        false, false,
        [weak = std::weak_ptr<TSMailComposeViewController>(
             std::static_pointer_cast<TSMailComposeViewController>(
                 sharedFrom(static_cast<platform::Object*>(this))))] {
            if (const auto self = weak.lock())
                self->updateContactsFromSources(
                    std::nullopt, platform::Value(), true, self->gathersInBackground_);
        },
        nullptr);
}

void TSMailComposeViewController::pillContainerViewWillEndEditing(TSPillContainerView& view)
{
    TSComposeViewController::pillContainerViewWillEndEditing(view);
    // An address left in the field when focus moves away becomes a pill, and the search is reset
    // to empty text to match. Text that is not a valid address is not turned into anything.
    const QString typed = view.text().trimmed();
    if (ts_isValidEmailAddress(typed)) {
        addPillForSection(TSSection::sectionForEmailAddress(typed));
        mentionSectionPickerViewController()->didUpdateWithText(QString());
    }
    updateSendButton();
}

void TSMailComposeViewController::pillContainerViewContactsButtonPressed(TSPillContainerView&)
{
    // Both flags are true because the button is an explicit request for contacts: the user gets
    // the prompt or the denied alert each time, even if it was shown before.
    tryShowAddressBookAccessPrompt(
        true, true,
        [weak = weakFrom(this)] {
            if (const auto self = weak.lock())
                self->showContactPicker();
        },
        nullptr);
}

// --- The address book -----------------------------------------------------------------------------------

void TSMailComposeViewController::tryShowAddressBookAccessPrompt(bool showDeniedPromptIfNotGranted,
    bool showPromptMultipleTimes, std::function<void()> completion, std::function<void()> notGranted)
{
    const auto book = TSAddressBookAccess::shared();
    // A missing address book object is treated as denied, so the switch below needs no separate
    // case for it.
    const auto status = book ? book->authorizationStatus() : TSAddressBookAccess::Authorization::Denied;
    const auto defaults = platform::UserDefaults::standard();
    switch (status) {
    case TSAddressBookAccess::Authorization::Granted:
        if (completion)
            completion();
        return;
    case TSAddressBookAccess::Authorization::Denied:
        // The alert needs the caller's consent first; after that, either it has not been shown
        // before or repeats are allowed. For example, (true, false) shows it once across launches,
        // while (true, true) shows it on every call.
        if (showDeniedPromptIfNotGranted
            && (!defaults->boolForKey(kDeniedPromptShownKey) || showPromptMultipleTimes)) {
            auto alert
                = TSAlertView::create(TSLocString(QStringLiteral("EMAIL_DENIED_ADDRESS_BOOK_ALERT_TITLE")),
                    TSLocString(QStringLiteral("EMAIL_DENIED_ADDRESS_BOOK_ALERT_MESSAGE")),
                    TSLocString(QStringLiteral("OK_BUTTON")));
            alert->showWithCompletionBlock([weak = weakFrom(this)](const QString&, bool) {
                if (const auto self = weak.lock())
                    self->logUsage(QStringLiteral("p2pTessaryAddressPermissionDeniedPromptShown"));
            });
            defaults->setBool(kDeniedPromptShownKey, true);
            defaults->synchronize();
        }
        if (notGranted)
            notGranted();
        return;
    case TSAddressBookAccess::Authorization::NotDetermined:
        // Already asked once and repeats are not wanted: this returns without running either
        // callback, so a caller must not wait for one.
        if (defaults->boolForKey(kAccessPromptShownKey) && !showPromptMultipleTimes)
            return;
        // Set when the question is put, not when it is answered, so that focusing the field again
        // while the alert is up does not ask a second time.
        hasAttemptedToAccessAddressBook_ = true;
        {
            auto alert = TSAlertView::create(QString(),
                TSLocString(QStringLiteral("EMAIL_ACCESS_ADDRESS_BOOK_ALERT_MESSAGE")),
                TSLocString(QStringLiteral("NO_THANKS_BUTTON")),
                { TSLocString(QStringLiteral("OK_BUTTON")) });
            alert->showWithCompletionBlock(
                [weak = weakFrom(this), completion, notGranted](const QString&, bool cancelled) {
                    const auto self = weak.lock();
                    if (!self)
                        return;
                    self->logUsage(cancelled ? QStringLiteral("p2pTessaryAddressPermissionPromptNoTapped")
                                             : QStringLiteral("p2pTessaryAddressPermissionPromptYesTapped"));
                    if (cancelled && notGranted)
                        notGranted();
                    else if (!cancelled && completion)
                        completion();
                });
        }
        // Recorded as soon as the alert is shown, whatever the answer. shouldInitiallyShowKeyboard
        // reads the same key, so the next composer may open with the keyboard.
        defaults->setBool(kAccessPromptShownKey, true);
        defaults->synchronize();
        return;
    }
}

void TSMailComposeViewController::showContactPicker()
{
    const auto book = TSAddressBookAccess::shared();
    auto people = book ? book->sectionsOfAllPeople() : std::vector<std::shared_ptr<TSSection>>();
    // Entries that are null or have no address are dropped, as they could not become a recipient
    // and the picker reads each section without checking it.
    people.erase(std::remove_if(people.begin(), people.end(),
                     [](const auto& section) { return !section || section->summary().isEmpty(); }),
        people.end());
    // Has to be read before the picker is presented, since presenting another screen can take the
    // focus away. addContactFromPicker uses it to put the focus back.
    pillContainerWasFocusedBeforeContactPicker_ = pillContainerView()->isFirstResponder();
    auto picker = std::make_shared<TSMailContactPickerViewController>(
        std::move(people), [weak = weakFrom(this)](std::shared_ptr<TSSection> section) {
            if (const auto self = weak.lock())
                self->addContactFromPicker(section);
        });
    presentViewController(platform::NavigationController::create(picker), true);
}

void TSMailComposeViewController::addContactFromPicker(const std::shared_ptr<TSSection>& section)
{
    // Handles both a tap and Cancel, for which the section is null. Focus returns only after the
    // dismissal has finished, and only if the field had it when the picker was opened.
    addPillForSection(section);
    updateSendButton();
    dismissViewController(true, [weak = weakFrom(this)] {
        const auto self = weak.lock();
        if (self && self->pillContainerWasFocusedBeforeContactPicker_)
            self->pillContainerView()->becomeFirstResponder();
    });
}

// --- Contacts -------------------------------------------------------------------------------------------

void TSMailComposeViewController::tryGetFriends()
{
    if (friendsRequest_)
        return;
    const auto defaults = platform::UserDefaults::standard();
    const platform::Value last = defaults->objectForKey(TSUser::kLastContactFetchTimeKey);
    const double minimum = defaults->doubleForKey(TSMailComposeContacts::kMinTimeToRefetchContactsListKey);
    if (last.isDate() && platform::Date::now().timeIntervalSince(last.toDate()) <= minimum)
        return;
    friendsRequest_ = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/getFriends")),
        platform::Value(platform::Value::Dictionary { { "service", "tessary" } }.build()));
    friendsRequest_->setCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        if (!self)
            return;
        // Cleared before the checks below, so that a failed fetch does not block a later one
        // through the guard at the top of tryGetFriends.
        self->friendsRequest_.reset();
        if (!finished || finished->error() || !finished->result().isDictionary())
            return;
        const platform::Value answer = finished->result();
        // The type-ahead is fed straight from the answer and does not wait for the file to be
        // written.
        self->updateContactsFromSources(std::nullopt, answer, false, self->gathersInBackground_);
        // Only what completion needs is kept, private to the user.
        const auto write = [answer] { (void)TSEmailShareContacts::writeFriendsAnswer(answer); };
        if (self->gathersInBackground_)
            platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background)->async(write);
        else
            write();
        // Stored only after a usable answer. A failure leaves the old time in place, so the next
        // composer tries again instead of waiting out the interval.
        platform::UserDefaults::standard()->setObject(
            TSUser::kLastContactFetchTimeKey, platform::Value(platform::Date::now()));
    });
    friendsRequest_->begin();
}

// Finds the address book sections, gathers them with the friends on the chosen thread, and
// publishes the result on the main thread. The sections come from the override if there is one,
// otherwise from the section manager, and may be missing altogether; the gathering goes ahead in
// each case.
void TSMailComposeViewController::updateContactsFromSources(
    const std::optional<TSMailComposeContacts::Sections>& overrideContactBookSections,
    const platform::Value& overrideGrayListDictionary, bool shouldRequestAddressBookAccess, bool async)
{
    TS_ASSERT_MAIN_THREAD();
    std::optional<TSMailComposeContacts::Sections> book = overrideContactBookSections;
    if (book) {
        hasAttemptedToAccessAddressBook_ = true;
    } else if (const auto manager = TSSectionManager::defaultManager()) {
        const auto weak = weakFrom(this);
        // The return value is what can be used right now, and the callback brings the answer to an
        // access request. When access is granted, the callback calls this method again with the
        // sections as the override. That second pass takes the branch above and does not ask the
        // manager again, so the two cannot loop.
        book = manager->getAddressBookSections(
            [weak, async](bool granted, std::vector<std::shared_ptr<TSSection>> sections) {
                const auto self = weak.lock();
                if (!self)
                    return;
                self->logUsage(granted ? QStringLiteral("p2pSystemAddressPermissionPromptYesTapped")
                                       : QStringLiteral("p2pSystemAddressPermissionPromptNoTapped"));
                if (granted)
                    self->updateContactsFromSources(sections, platform::Value(), false, async);
            },
            shouldRequestAddressBookAccess);
        if (book || shouldRequestAddressBookAccess)
            hasAttemptedToAccessAddressBook_ = true;
    }
    // The contacts object is held strongly and the controller only weakly: a background gathering
    // can finish after the screen has closed without keeping the screen alive.
    const auto contacts = contacts_;
    const auto own = mailOwnAccount();
    const auto weak = weakFrom(this);
    auto work = [contacts, book, friends = overrideGrayListDictionary, own, weak] {
        const auto recent = contacts->gather(book, friends, own);
        // The weak pointer is locked inside the main thread block. If that lock turns out to be
        // the last reference, the controller is then destroyed on the main thread and not on the
        // background queue.
        platform::performOnMainThreadSync([weak, recent] {
            if (const auto self = weak.lock())
                self->publishContacts(recent);
        });
    };
    if (async)
        platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background)
            ->async(std::move(work));
    else
        work();
}

void TSMailComposeViewController::publishContacts(const std::shared_ptr<TSSectionGroupList>& recent)
{
    const auto& picker = mentionSectionPickerViewController();
    if (!picker)
        return;
    // The new sections and the recent list are set before the search is redone, so that the rows
    // shown for the current text come from the new contacts.
    picker->setOverrideLocalSections(contacts_->allLoadedContactSections());
    picker->setSectionGroupListToShowWhenEmpty(recent);
    picker->uncacheCellsReloadDataAndRedoSearch();
    const auto& field = pillContainerView();
    // Suggestions open by themselves only for an untouched, focused To field with recent
    // recipients to offer. Once there is text or a pill, a gathering that ends late does not pop
    // the list up over the user's work.
    if (field && field->isFirstResponder() && field->text().isEmpty() && field->pillViews().empty() && recent
        && !recent->allSections().empty())
        showMentionSectionPickerViewControllerAnimated(true);
}

// --- Ending ---------------------------------------------------------------------------------------------

void TSMailComposeViewController::finish(std::int32_t result)
{
    // Holds the controller for the length of the call, since the delegate may drop its last other
    // reference when told that the screen is finished.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->mailComposeControllerDidFinish(*this, result);
}

void TSMailComposeViewController::logUsage(const QString& identifier, const platform::Value::Dictionary& data)
{
    if (const auto logger = TSUsageLogging::sharedLogger()) {
        TSUsageEventDescription event;
        event.debugIdentifier = identifier;
        event.interactionData = data;
        logger->tryAddUsageEvent(event);
    }
}

void TSMailComposeViewController::cancelButtonTapped()
{
    const auto discard = [weak = weakFrom(this)] {
        if (const auto self = weak.lock()) {
            self->logUsage(QStringLiteral("p2pCancel"));
            self->finish(Delegate::Cancelled);
        }
    };
    // With no note and no pills there is nothing to lose, so the screen closes without asking.
    // Otherwise the alert's Cancel button keeps the draft, and only its delete button runs
    // discard.
    if (bodyText().isEmpty() && pillContainerView()->pillViews().empty()) {
        discard();
        return;
    }
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("EMAIL_CANCEL_ALERT_TITLE")),
        TSLocString(QStringLiteral("EMAIL_CANCEL_ALERT_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { TSLocString(QStringLiteral("DELETE_DRAFT_BUTTON")) });
    alert->showWithCompletionBlock([discard](const QString&, bool cancelled) {
        if (!cancelled)
            discard();
    });
}

void TSMailComposeViewController::placeholderFromFieldTapped()
{
    // The From address is not editable here; the tap offers the system's mail composer instead,
    // and cancelling leaves the draft as it is.
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("EMAIL_FROM_FIELD_CHANGE_ALERT_TITLE")),
        TSLocString(QStringLiteral("EMAIL_FROM_FIELD_CHANGE_ALERT_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")),
        { TSLocString(QStringLiteral("USE_MAIL_APP_ALERT_BUTTON")) });
    alert->showWithCompletionBlock([weak = weakFrom(this)](const QString&, bool cancelled) {
        if (const auto self = weak.lock(); self && !cancelled)
            self->useSystemMailComposer();
    });
}

void TSMailComposeViewController::useSystemMailComposer()
{
    // Only passes the wish on: the delegate has to present the system composer and deal with this
    // screen. The strong reference covers a delegate that releases the controller during the call.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->mailComposeControllerDidRequestSystemMailComposer(*this);
}

// --- Sending --------------------------------------------------------------------------------------------

void TSMailComposeViewController::doneButtonTapped()
{
    sendMail();
}

void TSMailComposeViewController::sendMail()
{
    // One send at a time: a second tap while a request is running is ignored. The completion
    // clears the member before it reports a failure, so the Try Again button gets past this check.
    if (sendRequest_)
        return;
    // Must come before the request is built, because the recipients are collected from the pills
    // alone; an address still in the field would be left out.
    const QString typed = pillContainerView()->text();
    if (ts_isValidEmailAddress(typed))
        addPillForSection(TSSection::sectionForEmailAddress(typed));
    // The addresses go in the request's body; the retry queue keeps the request only until it is sent.
    sendRequest_
        = TSEmailShare::requestForItem(item(), emailAddresses(), tessaryUserIdentifiers(), bodyText());
    // Lets a failed send stay queued. sendDidFail then asks the request whether that happened and
    // ends the screen as saved.
    sendRequest_->setCanQueueForRetry(true);
    progress_ = TSProgressView::create(TSLocString(QStringLiteral("SENDING")));
    progress_->startShowingInFullscreenOverlayView();
    sendRequest_->setCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        if (!self)
            return;
        // Moved out of the member, not just cleared, because sendDidFail still needs the request
        // to ask whether it was queued.
        const auto request = std::exchange(self->sendRequest_, nullptr);
        if (finished && finished->error())
            self->sendDidFail(request, finished->error());
        else
            self->sendDidFinish(request);
    });
    sendRequest_->begin();
}

void TSMailComposeViewController::sendDidFinish(const std::shared_ptr<TSJSONRequest>&)
{
    if (const auto progress = std::exchange(progress_, nullptr))
        progress->stopShowingWithResult(1, TSLocString(QStringLiteral("SENT")), 2, true);
    // Reads the pills, as do the counts below, so it has to come before finish, after which the
    // delegate may take the screen down.
    TSMailComposeContacts::updateRecentContactSectionIdentifiers(pillContainerView()->sections());
    platform::Value::Dictionary counts;
    counts.set(QStringLiteral("emailAddressCount"), platform::Value(std::int64_t(emailAddresses().size())));
    counts.set(
        QStringLiteral("tessaryUserCount"), platform::Value(std::int64_t(tessaryUserIdentifiers().size())));
    // The two counts are nested under one key: two address pills and one user of the service are
    // logged as from = { emailAddressCount: 2, tessaryUserCount: 1 }.
    platform::Value::Dictionary data;
    data.set(QStringLiteral("from"), std::move(counts).build());
    logUsage(QStringLiteral("p2pMessageSent"), data);
    if (const auto logger = TSUsageLogging::sharedLogger())
        logger->logMetricEvent(QStringLiteral("p2pMessageSent"), 0, 1.0f);
    finish(Delegate::Sent);
}

// Shows one alert suited to the failure, logs it, and ends the screen only if the request was
// queued. After any other failure the composer stays open with its pills and note, so the user can
// correct them or send again.
void TSMailComposeViewController::sendDidFail(
    const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error)
{
    if (const auto progress = std::exchange(progress_, nullptr))
        progress->stopShowingImmediately(true);
    const bool queued = request && request->isQueuedForRetry();
    const bool offline = TSReachability::isOffline();
    // Zero stands for a missing error object; it matches neither of the two known codes, so such a
    // failure gets the general treatment.
    const std::int64_t code = error ? error->code() : 0;
    std::shared_ptr<TSAlertView> alert;
    // A queued message gets no retry or mail app button, only OK: sending it again by hand could
    // deliver it twice.
    if (queued) {
        alert = TSAlertView::create(TSLocString(QStringLiteral("EMAIL_SEND_QUEUED_ALERT_TITLE")),
            TSLocString(QStringLiteral("EMAIL_SEND_QUEUED_ALERT_MESSAGE")));
    } else {
        QString message;
        // The first match wins: offline, unverified address, the error's own description, then the
        // general text. Online with code 1111, the user sees the error's description if it has
        // one.
        if (offline)
            message = TSLocString(QStringLiteral("EMAIL_SEND_ERROR_ALERT_OFFLINE_MESSAGE"));
        else if (code == kErrorAddressNotVerified)
            message = TSLocString(QStringLiteral("EMAIL_SEND_ERROR_ALERT_VERIFICATION_REQUIRED_MESSAGE"));
        else if (error && !error->localizedDescription().isEmpty())
            message = error->localizedDescription();
        else
            message = TSLocString(QStringLiteral("EMAIL_SEND_ERROR_ALERT_MESSAGE"));
        alert = TSAlertView::create(TSLocString(QStringLiteral("EMAIL_SEND_ERROR_ALERT_TITLE")), message);
        const auto weak = weakFrom(this);
        // Depends on the code alone. Trying again would not help an unverified address, so that
        // case offers the verification mail in place of a retry.
        if (code == kErrorAddressNotVerified) {
            alert->addButtonWithTitle(TSLocString(QStringLiteral("VERIFY_EMAIL")), [weak] {
                if (const auto self = weak.lock()) {
                    self->logUsage(QStringLiteral("p2pVerifyEmailButtonTapped"));
                    self->sendVerificationEmail();
                }
            });
        } else {
            alert->addButtonWithTitle(TSLocString(QStringLiteral("TRY_AGAIN_BUTTON")), [weak] {
                if (const auto self = weak.lock())
                    self->sendMail();
            });
        }
        // The mail app is offered only where the device can send mail, and it is added next to
        // either button above.
        if (const auto system = platform::MailComposer::shared(); system && system->canSendMail())
            alert->addButtonWithTitle(TSLocString(QStringLiteral("USE_MAIL_APP_ALERT_BUTTON")), [weak] {
                if (const auto self = weak.lock()) {
                    platform::Value::Dictionary from;
                    from.set(QStringLiteral("from"), QStringLiteral("errorDialog"));
                    self->logUsage(QStringLiteral("p2pUseMailApp"), from);
                    self->useSystemMailComposer();
                }
            });
    }
    alert->addButtonWithTitle(TSLocString(QStringLiteral("OK_BUTTON")));
    alert->show();

    platform::Value::Dictionary data;
    // The reason follows the same order as the message: being offline hides the verification code.
    // The invalid address flag is independent and can be logged along with either reason or with
    // none.
    if (offline)
        data.set(QStringLiteral("from"), QStringLiteral("offline"));
    else if (code == kErrorAddressNotVerified)
        data.set(QStringLiteral("from"), QStringLiteral("needsVerification"));
    if (code == kErrorInvalidAddress)
        data.set(QStringLiteral("invalidEmail"), platform::Value(true));
    logUsage(QStringLiteral("p2pErrorSending"), data);
    if (const auto logger = TSUsageLogging::sharedLogger())
        logger->logMetricEvent(QStringLiteral("p2pErrorSending"), 0, 1.0f);
    // The last step, because finish may lead the delegate to close the screen. Saved tells the
    // delegate that the message is waiting for a retry and has not been sent.
    if (queued)
        finish(Delegate::Saved);
}

// Asks the service to mail the confirmation again and shows the outcome in an alert. The message
// itself is not sent again from here; once the address is confirmed, the user has to press Send in
// the composer, which is still open.
void TSMailComposeViewController::sendVerificationEmail()
{
    verifyRequest_
        = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(TSHTTPRequest::methodNameWithUserIdAppended(
            QStringLiteral("v1/tessary/resendLastEmailConfirmation")));
    verifyRequest_->setCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        if (!self)
            return;
        self->verifyRequest_.reset();
        const bool failed = !finished || finished->error();
        if (failed)
            TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("EMAIL_VERIFY_ERROR_ALERT_TITLE")),
                TSLocString(TSReachability::isOffline()
                        ? QStringLiteral("EMAIL_VERIFY_ERROR_ALERT_OFFLINE_MESSAGE")
                        : QStringLiteral("EMAIL_VERIFY_ERROR_ALERT_MESSAGE")));
        else
            TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("EMAIL_VERIFY_ALERT_TITLE")),
                TSLocString(QStringLiteral("EMAIL_VERIFY_ALERT_MESSAGE")));
    });
    verifyRequest_->begin();
}
