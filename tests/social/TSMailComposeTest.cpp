// The in-app mail composer against a loopback service: addresses typed into pills, Send's state and
// what it sends, its failures, Cancel, when the in-app path is allowed, the contact store (one contact
// per address, the named form kept, friends, the recent recipients) and the friends fetch's interval.
#include "support/SocialTestSupport.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSAuthor.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionItem.h"
#include "net/TSNetworkRetryQueue.h"
#include "platform/base/Date.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "social/TSEmailShareContacts.h"
#include "social/TSMailComposeContacts.h"
#include "social/TSMailComposeViewController.h"
#include "social/TSSocialScreens.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSTextView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include <QtCore/QTemporaryDir>

using namespace socialtest;

namespace {

// Drives the mail composer with a fixture that plays the service, the signed-in user and the
// delegate. A test opens a screen, which waits until the friends fetch is over, feeds it text or
// pills, sends or cancels, and then compares the recorded bodies, the delegate's results and the
// visible alerts. The recent recipients and the time of the last friends fetch live in the
// standard user defaults, so they are cleared around each test. Some tests use the contact store
// without a screen, and the last one posts retry queue notifications to the social screens object.
class MailOwner : public TSMailComposeViewControllerDelegate {
public:
    void mailComposeControllerDidFinish(TSMailComposeViewController&, std::int32_t result) override
    {
        results.push_back(result);
    }
    void mailComposeControllerDidRequestSystemMailComposer(TSMailComposeViewController&) override
    {
        ++systemAsked;
    }
    // One entry per finish, so comparing the whole list also proves that the screen finished
    // exactly once, or not at all when it is empty.
    std::vector<std::int32_t> results;
    int systemAsked = 0;
};

// Gives the named form of an address: the section is made from the address alone and its display
// name is replaced afterwards. A section straight from sectionForEmailAddress is the bare form.
std::shared_ptr<TSSection> contact(const QString& name, const QString& address)
{
    auto section = TSSection::sectionForEmailAddress(address);
    section->setDisplayName(name);
    return section;
}

// Keeps the order and any duplicates, so comparing the result with a list checks the count and the
// order too.
QStringList names(const std::vector<std::shared_ptr<TSSection>>& sections)
{
    QStringList list;
    for (const auto& section : sections)
        list << section->displayName();
    return list;
}

class TSMailComposeTest : public LoopbackSocialTest {
protected:
    void SetUp() override
    {
        LoopbackSocialTest::SetUp();
        // The fonts the pills measure with are named by the standard defaults.
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The real user: the composer reads the own account and the install's identifier from it.
        TSCurrentUser::setCurrent(nullptr);
        user = TSUser::currentUser();
        user->setUserId(7);
        // The own account opens the in-app path and fills the From field. Its name comes back
        // among the contacts as "Ann Lee (me)", and taking the account away makes canSendMail()
        // false.
        user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
            { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" }, { "name", "Ann Lee" },
            { "email", "ann@example.com" } }.build()));
        // A fetch time left by an earlier test could hold back the friends request that the tests
        // count, and old recent recipients would turn up among the contacts.
        platform::UserDefaults::standard()->removeObjectForKey(
            TSMailComposeContacts::kRecentContactSectionIdentifiersKey);
        platform::UserDefaults::standard()->removeObjectForKey(TSUser::kLastContactFetchTimeKey);
        // The handler reads shareAnswer when a request arrives, not when it is registered, so a
        // test can change the answer between two sends.
        server.server().Post(R"(/v1/social/shareWithFriend/(\d+))",
            whileRunning([this](const httplib::Request& request, httplib::Response& response) {
                sentBodies.push_back(request.body);
                response.set_content(shareAnswer, "application/json");
            }));
        server.server().Get(R"(/v1/social/getFriends/(\d+))",
            whileRunning([this](const httplib::Request&, httplib::Response& response) {
                ++friendsRequests;
                // Bo comes with a plain address and Cy with only a hash and a user name, so both
                // kinds of friend pass through the store. The password is there to be missed later
                // in the cache.
                response.set_content(R"({"success": true, "friends": [
                    {"id": "101", "email": "bo@example.com", "realname": "Bo Carr", "password": "never kept"},
                    {"id": "103", "emhash": "0a1b2c3d4", "username": "cydunn", "realname": "Cy Dunn"}]})",
                    "application/json");
            }));
    }
    void TearDown() override
    {
        composer.reset();
        window.reset();
        platform::UserDefaults::standard()->removeObjectForKey(
            TSMailComposeContacts::kRecentContactSectionIdentifiersKey);
        platform::UserDefaults::standard()->removeObjectForKey(TSUser::kLastContactFetchTimeKey);
        // Only one test sets this switch, but it is removed here as well so that it cannot outlive
        // a test that ends early.
        platform::UserDefaults::standard()->removeObjectForKey(
            TSMailComposeViewController::kDisablePeerToPeerSharingKey);
        LoopbackSocialTest::TearDown();
    }
    // Each call makes a new composer while the window, the owner and the counters stay. Results of
    // an earlier screen therefore remain in the owner until the test clears them.
    void open(const QStringList& addresses = {}, const QString& note = QString())
    {
        composer = std::make_shared<TSMailComposeViewController>();
        // With background gathering off, the contacts can be read as soon as open() returns, as
        // the friends test does.
        composer->setGathersInBackground(false);
        auto item = sharedPost();
        item->setTitle(QStringLiteral("Flood defences at Brackwater pass their first real test"));
        composer->setItem(item);
        composer->setEmailAddresses(addresses);
        composer->setBodyText(note);
        composer->setDelegate(owner);
        window->setRootViewController(composer);
        window->makeKeyAndVisible();
        // The appearance calls are made by hand in their usual order, with a layout in between so
        // that the views have frames before the screen counts as shown.
        composer->viewWillAppear(false);
        composer->view()->layoutIfNeeded();
        composer->viewDidAppear(false);
        // When no fetch is due this is true at once, which is how a second screen within the day
        // gets through without a request.
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !composer->isFetchingFriends(); }));
    }
    // What the To field does with the whole text after a key.
    bool type(const QString& text)
    {
        // True leaves the text in the field as typed. False means the composer has dealt with it,
        // by making a pill, finding a duplicate or picking a contact.
        return composer->pillContainerViewShouldUpdateWithText(*composer->pillContainerView(), text);
    }
    // Returns void because a failing ASSERT leaves the function with a plain return.
    void sendAndWait()
    {
        composer->doneButtonTapped();
        // The request has to exist right after the tap, otherwise the wait below would succeed at
        // once without anything having been sent. It is dropped after success and after failure
        // alike.
        ASSERT_TRUE(composer->sendRequest());
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !composer->sendRequest(); }));
    }

    std::shared_ptr<TSUser> user;
    std::string shareAnswer = R"({"success": true})";
    std::vector<std::string> sentBodies;
    int friendsRequests = 0;
    std::shared_ptr<MailOwner> owner = std::make_shared<MailOwner>();
    std::shared_ptr<platform::Window> window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
    std::shared_ptr<TSMailComposeViewController> composer;
};

TEST_F(TSMailComposeTest, AnAddressAndASpaceBecomeAPillAndSendFollowsWhatIsTyped)
{
    open();
    EXPECT_EQ(composer->fromFieldPlaceholderPillContainerView()->sections().size(), 1u) << "the own address";
    EXPECT_FALSE(composer->isDoneButtonEnabled());
    // The trailing space ends the address. The comma further down does the same, so either one can
    // close an entry.
    EXPECT_FALSE(type(QStringLiteral("bo@example.com ")));
    ASSERT_EQ(composer->pillContainerView()->sections().size(), 1u);
    EXPECT_EQ(composer->emailAddresses(), QStringList { "bo@example.com" });
    EXPECT_TRUE(composer->isDoneButtonEnabled());
    // No dot in the domain: the text stays as typed.
    EXPECT_TRUE(type(QStringLiteral("cy@example ")));
    EXPECT_EQ(composer->pillContainerView()->sections().size(), 1u);
    // The same address twice is one pill.
    EXPECT_FALSE(type(QStringLiteral("bo@example.com,")));
    EXPECT_EQ(composer->pillContainerView()->sections().size(), 1u);
    testsupport::renderForLooking(*window, QStringLiteral("social-mail-tablet"));
}

TEST_F(TSMailComposeTest, SendTakesTheTypedAddressAndSendsAddressesAndPeopleInTheBody)
{
    // The three recipients arrive in three ways: an address handed over before the screen opens, a
    // pill for a person, and text still waiting in the field.
    open({ QStringLiteral("ann.b@example.com") }, QStringLiteral("Thought of you"));
    // A friend of the friends answer known only by id and user name.
    auto person = TSEmailShareContacts::sectionForFriendDictionary(platform::JSON::parse(
        R"({"id": "103", "emhash": "0a1b2c3d4", "username": "cydunn"})", platform::JSON::Fragments::Refused));
    ASSERT_TRUE(person);
    composer->pillContainerView()->addPillWithSection(person);
    EXPECT_EQ(composer->tessaryUserIdentifiers(), QStringList { "103" });
    // Set on the text view directly and without a separator, so there is no pill for it yet; Send
    // itself has to take it.
    composer->pillContainerView()->textView()->setText(QStringLiteral("dee@example.com"));
    sendAndWait();
    ASSERT_EQ(sentBodies.size(), 1u);
    const std::string& body = sentBodies.front();
    EXPECT_NE(body.find("emails=ann.b%40example.com"), std::string::npos) << body;
    EXPECT_NE(body.find("emails=dee%40example.com"), std::string::npos) << body;
    // A person without a known address travels as an identifier under uids, next to the addresses
    // under emails.
    EXPECT_NE(body.find("uids=103"), std::string::npos) << body;
    EXPECT_EQ(body.find("cydunn"), std::string::npos) << "the user name is no address: " << body;
    EXPECT_NE(body.find("text=Thought"), std::string::npos) << body;
    EXPECT_EQ(owner->results, std::vector<std::int32_t> { TSMailComposeViewControllerDelegate::Sent });
    // Both addresses and the person are remembered, although they were sent under different keys.
    EXPECT_EQ(TSMailComposeContacts::recentContactSectionIdentifiers().size(), 3);
}

TEST_F(TSMailComposeTest, AFailureKeepsTheScreenWithTryAgainOrVerifyAndTheMailApp)
{
    struct Case {
        const char* answer;
        const char* action;
    };
    // Both answers arrive as ordinary responses with the error in the JSON code. 500 offers
    // another try as the first button and 1109 offers verification; the last button is OK in both.
    for (const Case& row : { Case { R"({"code": 500, "message": "Busy"})", "TRY_AGAIN_BUTTON" },
             Case { R"({"code": 1109, "message": "Not verified"})", "VERIFY_EMAIL" } }) {
        shareAnswer = row.answer;
        open({ QStringLiteral("bo@example.com") });
        sendAndWait();
        // The delegate hears nothing about a failure, so the screen is not taken down.
        EXPECT_TRUE(owner->results.empty()) << row.action;
        const auto alerts = platform::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u) << row.action;
        EXPECT_EQ(alerts.front()->buttonTitleAtIndex(0), TSLocString(QLatin1String(row.action)));
        EXPECT_EQ(alerts.front()->buttonTitleAtIndex(alerts.front()->numberOfButtons() - 1),
            TSLocString("OK_BUTTON"));
        // The alert has to be gone before the next round, which again expects exactly one visible
        // alert.
        alerts.front()->dismissWithClickedButtonIndex(0, false);
        advance(1);
    }
}

TEST_F(TSMailComposeTest, CancelAsksOnlyWhenThereIsSomethingToLose)
{
    open();
    composer->cancelButtonTapped();
    // With no recipients and no text the result comes at once, without a question.
    EXPECT_EQ(owner->results, std::vector<std::int32_t> { TSMailComposeViewControllerDelegate::Cancelled });
    // The owner is shared by both screens, so the first result must go before the second screen is
    // judged.
    owner->results.clear();
    open({ QStringLiteral("bo@example.com") });
    composer->cancelButtonTapped();
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    // Index 0 keeps the screen and index 1 gives up the message. The question is asked again after
    // the first answer, so keeping the screen does not use it up.
    platform::AlertView::visibleAlerts().front()->tapButtonAtIndex(0);
    advance(1);
    EXPECT_TRUE(owner->results.empty()) << "Cancel keeps the screen";
    composer->cancelButtonTapped();
    platform::AlertView::visibleAlerts().front()->tapButtonAtIndex(1);
    advance(1);
    EXPECT_EQ(owner->results, std::vector<std::int32_t> { TSMailComposeViewControllerDelegate::Cancelled });
}

TEST_F(TSMailComposeTest, TheInAppPathNeedsAnOwnAddressAndPeerSharingAndNeverTakesASection)
{
    EXPECT_TRUE(TSMailComposeViewController::canSendMailForItem(sharedPost()));
    // The account and the switch are in order at this point, so the refusal can only come from the
    // kind of item.
    EXPECT_FALSE(TSMailComposeViewController::canSendMailForItem(std::make_shared<TSSectionItem>()));
    platform::UserDefaults::standard()->setBool(
        TSMailComposeViewController::kDisablePeerToPeerSharingKey, true);
    EXPECT_FALSE(TSMailComposeViewController::canSendMail());
    // The switch is taken back before the account goes, so each condition is seen to refuse by
    // itself.
    platform::UserDefaults::standard()->removeObjectForKey(
        TSMailComposeViewController::kDisablePeerToPeerSharingKey);
    user->setTessaryAccount(nullptr);
    EXPECT_FALSE(TSMailComposeViewController::canSendMail());
}

TEST_F(TSMailComposeTest, TheFriendsComeOnceADayAndTheirCacheKeepsOnlyWhatCompletionReads)
{
    open();
    // SetUp removed the stored fetch time, so the first screen is due to ask.
    EXPECT_EQ(friendsRequests, 1);
    QStringList found = names(composer->contacts()->allLoadedContactSections());
    EXPECT_TRUE(found.contains("Bo Carr")) << found.join(", ").toStdString();
    EXPECT_TRUE(found.contains("Cy Dunn"));
    EXPECT_TRUE(found.contains("Ann Lee (me)"));
    // Called without a path, this reads the cache the screen itself has written. Entry 0 is Bo,
    // the one whose answer carried a password.
    EXPECT_FALSE(
        TSEmailShareContacts::readFriendsAnswer().value("friends").at(0).value("password").isValid());
    // A second screen within the day asks nothing.
    open();
    // The counter runs on across screens, so a value that is still 1 means the second screen sent
    // no request.
    EXPECT_EQ(friendsRequests, 1);
}

TEST_F(TSMailComposeTest, ReturnPicksTheFirstContactAndAPillLeavesThePickersList)
{
    open();
    // An unfinished name stays in the field and opens the picker, whose list may fill later, hence
    // the wait.
    EXPECT_TRUE(type(QStringLiteral("bo")));
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        const auto& list = composer->mentionSectionPickerViewController()->sectionList();
        return list && !list->allSections().empty();
    }));
    EXPECT_TRUE(composer->isMentionPickerShown());
    // The newline stands for the Return key. It is taken out of the text, and the first match
    // becomes the pill: "bo" turns into Bo Carr.
    EXPECT_FALSE(type(QStringLiteral("bo\n")));
    ASSERT_EQ(names(composer->pillContainerView()->sections()), QStringList { "Bo Carr" });
    EXPECT_FALSE(composer->isMentionPickerShown());
    // Passes on the pill change by hand; afterwards a contact that already has a pill is hidden
    // from the picker and cannot be offered twice.
    composer->pillContainerViewContactsDidChange(*composer->pillContainerView());
    EXPECT_EQ(
        names(composer->mentionSectionPickerViewController()->sectionsToHide()), QStringList { "Bo Carr" });
}

TEST_F(TSMailComposeTest, OneContactPerAddressAndTheNamedFormWins)
{
    TSMailComposeContacts store;
    // The one-argument hash used below depends on this identifier, so it has to be set first.
    store.setInstallIdentifier(QStringLiteral("install-1"));
    // The same address comes bare, named and bare again, in two spellings. With the named one in
    // the middle, neither keeping the first nor keeping the last would pass.
    store.addContactSections({ TSSection::sectionForEmailAddress("Bo@Example.com"),
        contact("Bo Carr", "bo@example.com"), TSSection::sectionForEmailAddress("bo@example.com") });
    EXPECT_EQ(names(store.allLoadedContactSections()), QStringList { "Bo Carr" });
    // The length is fixed at nine characters, the same as the emhash values in the friends answers
    // above.
    EXPECT_EQ(TSMailComposeContacts::truncatedHashForEmail("BO@example.com", "install-1").size(), 9);
    EXPECT_EQ(store.truncatedHashForEmail("BO@example.com"), store.truncatedHashForEmail("bo@example.com"));

    // A friend whose hash matches an address-book contact marks it and adds nothing.
    const QString hash = store.truncatedHashForEmail("bo@example.com");
    // The path names no file, so no cached friends can mix with the answer passed in.
    store.gather(std::nullopt,
        socialJSON(QStringLiteral(R"({"friends": [{"id": "101", "emhash": "%1", "realname": "Bo C"}]})")
                       .arg(hash)
                       .toUtf8()
                       .constData()),
        nullptr, QStringLiteral("/nonexistent/contacts.json"));
    ASSERT_EQ(store.allLoadedContactSections().size(), 1u);
    // The contact from before is still the only one, but it now carries the service's name, which
    // shows that the friend was matched by its hash.
    EXPECT_EQ(store.allLoadedContactSections().front()->serviceName(), "tessary");
}

TEST_F(TSMailComposeTest, TheRecentListKeepsTheLastTenMostRecentFirstAndBringsBackBareAddresses)
{
    // Added one call at a time, p0 to p11. With room for ten, p0 and p1 drop out and p11 stands in
    // front.
    for (int i = 0; i < 12; ++i)
        TSMailComposeContacts::updateRecentContactSectionIdentifiers(
            { TSSection::sectionForEmailAddress(QStringLiteral("p%1@example.com").arg(i)) });
    QStringList recent = TSMailComposeContacts::recentContactSectionIdentifiers();
    ASSERT_EQ(recent.size(), TSMailComposeContacts::kRecentLimit);
    // An identifier ends with its address, so the check does not depend on what comes before it.
    EXPECT_TRUE(recent.front().endsWith("p11@example.com"));
    // p5 is still among the ten, so this moves an existing entry to the front and does not add a
    // new one.
    TSMailComposeContacts::updateRecentContactSectionIdentifiers(
        { TSSection::sectionForEmailAddress("p5@example.com") });
    EXPECT_TRUE(TSMailComposeContacts::recentContactSectionIdentifiers().front().endsWith("p5@example.com"));

    // Plants two identifiers that no loaded contact explains. The first gives its address back and
    // becomes a bare contact; the second holds no valid address and is left out.
    platform::UserDefaults::standard()->setObject(TSMailComposeContacts::kRecentContactSectionIdentifiersKey,
        platform::Value(
            platform::Value::Array { TSSection::syntheticSectionIdentifierForEmailAddress("gone@example.com"),
                TSSection::syntheticSectionIdentifierForEmailAddress("not an address") }
                .build()));
    TSMailComposeContacts store;
    const auto list = store.gather(
        std::nullopt, platform::Value(), nullptr, QStringLiteral("/nonexistent/contacts.json"));
    EXPECT_EQ(names(list->allSections()), QStringList { "gone@example.com" });
}

TEST_F(TSMailComposeTest, AQueuedShareTheQueueGivesUpOnIsToldToThePerson)
{
    // Held for the whole test, because this object is the one expected to turn the notification
    // into an alert.
    auto screens = std::make_shared<TSSocialScreens>(TSSocialScreens::Host {});
    platform::NotificationCenter::defaultCenter().post(kTSNetworkRetryQueueDidDropRequestNotification, {},
        platform::Value(platform::Value::Dictionary {
            { kTSNetworkRetryQueueRequestURLKey, QStringLiteral("http://127.0.0.1/v1/social/save/7") } }
                            .build()));
    // Gives a wrong alert the chance to appear; checking straight after the post could pass too
    // early.
    testsupport::pumpEvents();
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty()) << "not a mail share";
    platform::NotificationCenter::defaultCenter().post(kTSNetworkRetryQueueDidDropRequestNotification, {},
        platform::Value(platform::Value::Dictionary {
            { kTSNetworkRetryQueueRequestURLKey,
                QStringLiteral("http://127.0.0.1/v1/social/shareWithFriend/7") } }
                            .build()));
    // The notification has the same form as the first one and only the path differs, so the URL
    // decides whether the person is told.
    ASSERT_TRUE(testsupport::pumpUntil([] { return !platform::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(
        platform::AlertView::visibleAlerts().front()->title(), TSLocString("EMAIL_SEND_ERROR_ALERT_TITLE"));
}

} // namespace
