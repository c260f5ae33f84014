#pragma once

#include "social/TSComposeViewController.h"
#include "social/TSMailComposeContacts.h"

#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TSJSONRequest;
class TSMailComposeViewController;
class TSProgressView;

// What the owner of the in-app mail composer hears; both optional.
class TSMailComposeViewControllerDelegate {
public:
    // The system mail composer's results: the draft was discarded, the send was queued for a later
    // retry, the message went.
    enum Result : std::int32_t { Cancelled = 0, Saved = 1, Sent = 2 };
    virtual ~TSMailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinish(
        TSMailComposeViewController& /*composer*/, std::int32_t /*result*/)
    {
    }
    virtual void mailComposeControllerDidRequestSystemMailComposer(TSMailComposeViewController& /*composer*/)
    {
    }
};

// The in-app screen for sending an item to friends through the service ("v1/social/shareWithFriend"):
// e-mail addresses and the service's people as pills in the To field, the person's own address as a
// fixed From pill, a note, and a type-ahead of the address book, the friends on the service and the
// recent recipients. Main thread; the contacts are gathered partly on a background queue.
class TSMailComposeViewController : public TSComposeViewController {
public:
    using Delegate = TSMailComposeViewControllerDelegate;
    inline static const QString kDisablePeerToPeerSharingKey = QStringLiteral("DisablePeerToPeerSharing");
    inline static const QString kAccessPromptShownKey
        = QStringLiteral("userHasAlreadyBeenShownAddressBookAccessPrompt");
    inline static const QString kDeniedPromptShownKey
        = QStringLiteral("userHasAlreadyBeenShownAddressBookDeniedPrompt");
    static constexpr std::int64_t kErrorAddressNotVerified = 1109;
    static constexpr std::int64_t kErrorInvalidAddress = 1111;

    TSMailComposeViewController();
    ~TSMailComposeViewController() override;
    QString className() const override { return QStringLiteral("TSMailComposeViewController"); }

    // Whether the in-app path can send: the own account has an address and peer-to-peer sharing is
    // not turned off; never for a section.
    static bool canSendMail();
    static bool canSendMailForItem(const ItemPtr& item);

    void setDelegate(std::weak_ptr<Delegate> delegate) { delegate_ = std::move(delegate); }
    // The addresses of the pills that are not the service's people (the preset ones before loading).
    QStringList emailAddresses() const;
    void setEmailAddresses(const QStringList& addresses);
    // The service's people among the pills.
    QStringList tessaryUserIdentifiers() const;
    const std::shared_ptr<TSMailComposeContacts>& contacts() const { return contacts_; }
    // Whether gatherings run on a background queue (tests gather at once).
    void setGathersInBackground(bool background) { gathersInBackground_ = background; }
    bool isFetchingFriends() const { return friendsRequest_ != nullptr; }
    const std::shared_ptr<TSJSONRequest>& sendRequest() const { return sendRequest_; }
    bool hasAttemptedToAccessAddressBook() const { return hasAttemptedToAccessAddressBook_; }

    // The compose base.
    QString toFieldPlaceholderText() const override;
    QString doneActionTitle() const override;
    bool shouldInitiallyShowKeyboard() const override;
    std::vector<std::int32_t> visibleTypes() const override;
    void updateTypeaheadsFromSource() override;
    void updateSendButton() override;
    void cancelButtonTapped() override;
    void doneButtonTapped() override;
    void placeholderFromFieldTapped() override;
    void viewDidLoad() override;

    bool pillContainerViewShouldUpdateWithText(TSPillContainerView& view, const QString& text) override;
    void pillContainerViewTextDidChange(TSPillContainerView& view) override;
    void pillContainerViewWillBeginEditing(TSPillContainerView& view) override;
    void pillContainerViewWillEndEditing(TSPillContainerView& view) override;
    void pillContainerViewContactsButtonPressed(TSPillContainerView& view) override;

    // The friends list, when the last fetch is older than the refetch interval.
    void tryGetFriends();
    // Gathers the contacts (17.113) and hands them to the type-ahead.
    void updateContactsFromSources(
        const std::optional<TSMailComposeContacts::Sections>& overrideContactBookSections,
        const platform::Value& overrideGrayListDictionary, bool shouldRequestAddressBookAccess, bool async);
    // Asks for the address book when needed: completion when access is granted, notGranted otherwise.
    void tryShowAddressBookAccessPrompt(bool showDeniedPromptIfNotGranted, bool showPromptMultipleTimes,
        std::function<void()> completion, std::function<void()> notGranted);
    // The address book's people to pick one from.
    void showContactPicker();
    void addContactFromPicker(const std::shared_ptr<TSSection>& section);
    void sendMail();
    void sendVerificationEmail();
    void useSystemMailComposer();

private:
    void publishContacts(const std::shared_ptr<TSSectionGroupList>& recent);
    void sendDidFinish(const std::shared_ptr<TSJSONRequest>& request);
    void sendDidFail(const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error);
    void finish(std::int32_t result);
    void logUsage(const QString& identifier, const platform::Value::Dictionary& data = {});

    std::weak_ptr<Delegate> delegate_;
    QStringList presetAddresses_;
    QString presetBody_;
    std::shared_ptr<TSMailComposeContacts> contacts_ = std::make_shared<TSMailComposeContacts>();
    bool gathersInBackground_ = true;
    bool hasAttemptedToAccessAddressBook_ = false;
    bool pillContainerWasFocusedBeforeContactPicker_ = false;
    std::shared_ptr<TSJSONRequest> friendsRequest_;
    std::shared_ptr<TSJSONRequest> sendRequest_;
    std::shared_ptr<TSJSONRequest> verifyRequest_;
    std::shared_ptr<TSProgressView> progress_;
};
