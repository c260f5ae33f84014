/*
 * Checks that the social controller shows likes, comments, shares and follows at once and then
 * confirms or undoes them by the server's answer. Tests script an answer, act, look at the item
 * before any event is pumped, call settle(), and look again; that order matters, because the first
 * look has to see the provisional state. Recording delegates, alerts and usage reports show what
 * the user and the other parts are told. Further tests cover requests kept for retry, destruction
 * in mid-flight, and follows sent through the user's own controller.
 */
#include "SocialTestSupport.h"

#include "model/TSSectionLink.h"
#include "net/TSNetworkRetryQueue.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"

using namespace socialtest;
using platform::Value;

namespace {

const char* kOK = R"({"success":true})";

// Builds the body of a refusal. The display message is put in unescaped, so it must not contain
// quotes or backslashes, and its key is left out altogether when it is empty.
std::string failure(int code, const std::string& displayMessage = {})
{
    std::string body = R"({"success":false,"errorcode":)" + std::to_string(code) + R"(,"errormessage":"no")";
    if (!displayMessage.empty())
        body += R"(,"displaymessage":")" + displayMessage + "\"";
    return body + "}";
}

} // namespace

class SocialControllerTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        item = post(QStringLiteral("p1"));
        feed = feedOf(QStringLiteral("sec/1"));
    }
    std::shared_ptr<TSPost> item;
    std::shared_ptr<TSFeed> feed;
};

TEST_F(SocialControllerTest, ALikeShowsAtOnceAndIsConfirmedBySuccess)
{
    server.serve("/v1/social/like", kOK, "application/json");
    controller->likeItem(item, feed, QStringLiteral("toolbar"));
    ASSERT_TRUE(item->isLikedByUser(user));
    const auto like = item->fetchLikeItemForUser(user);
    ASSERT_TRUE(like);
    // The like exists on the item before the server has answered; being a draft is what marks it
    // as unconfirmed.
    EXPECT_TRUE(like->isDraft());
    EXPECT_EQ(controller->socialRequests().size(), 1u);
    // Recorded when the like starts, with where it came from and no exit path.
    ASSERT_EQ(usage->recorded.size(), 1u);
    EXPECT_EQ(usage->recorded[0]->kind, TSSocialUsageReporting::Kind::Like);
    EXPECT_EQ(usage->recorded[0]->data.value(QStringLiteral("from")).toString(), QStringLiteral("toolbar"));

    ASSERT_TRUE(settle());
    // The object fetched before the answer is looked at again, so success has to confirm that very
    // like and not put another in its place.
    EXPECT_FALSE(like->isDraft());
    EXPECT_TRUE(item->isLikedByUser(user));
    EXPECT_TRUE(controller->socialRequests().empty());
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0]->requestType(), TSSocialRequestTypeLike);
    EXPECT_FALSE(usage->recorded[0]->data.contains(QStringLiteral("exitPath")));
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(SocialControllerTest, AFailedLikeIsUndoneAndShownOnTabletAndPhone)
{
    server.serve("/v1/social/like", failure(500), "application/json");
    // The same failure runs through both device kinds. A new post and an emptied alert list per
    // round keep the first round's results out of the second.
    for (const bool phone : { false, true }) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        setPhone(phone);
        alerts->alerts.clear();
        auto liked = post(phone ? QStringLiteral("phone") : QStringLiteral("tablet"));
        testsupport::ExpectAssertions log(testing::_);
        controller->likeItem(liked, feed, QString());
        ASSERT_TRUE(liked->isLikedByUser(user));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(liked->isLikedByUser(user));
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_EQ(alerts->alerts[0].title, QStringLiteral("like-title"));
        EXPECT_EQ(alerts->alerts[0].message, QStringLiteral("like-generic"));
    }
}

TEST_F(SocialControllerTest, ALikeKeptForRetryStaysWithoutAlert)
{
    // With this set, a failed request is kept for a later attempt. The like then stays and no
    // alert appears, although the delegate is still told of the failure.
    classDelegate->queue = true;
    server.serve("/v1/social/like", "", "text/plain", 503);
    testsupport::ExpectAssertions log(testing::_);
    controller->likeItem(item, feed, QString());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(item->isLikedByUser(user));
    EXPECT_TRUE(alerts->alerts.empty());
    ASSERT_EQ(delegate->failed.size(), 1u);
}

TEST_F(SocialControllerTest, AFailedUnlikePutsTheLikeBack)
{
    server.serve("/v1/social/unlike", failure(1104), "application/json");
    // The like has to be there first, so that unliking has something to remove and the failure
    // something to restore.
    item->addLikeItemWithUser(user);
    testsupport::ExpectAssertions log(testing::_);
    controller->unlikeItem(item, feed, QString());
    // Checked before settle(), as the removal shows at once and the failed answer reverses it
    // afterwards.
    EXPECT_FALSE(item->isLikedByUser(user));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(item->isLikedByUser(user));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, QStringLiteral("unlike-unsupported"));

    // An item liked elsewhere has no like here to put back: the failure changes nothing.
    auto other = post(QStringLiteral("p2"));
    controller->unlikeItem(other, feed, QString());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(other->isLikedByUser(user));
    // Undoing must not invent a like the item never held, so the list of referring items stays
    // empty.
    EXPECT_TRUE(other->referredByItems().empty());
}

TEST_F(SocialControllerTest, ErrorAlertTexts)
{
    // One row scripts the answer at path with body and status, act starts the request that meets
    // it, and title and message are the alert expected from it.
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        int status;
        std::function<void()> act;
        QString title;
        QString message;
    };
    // The rows cover three sources of text: a known error code with fixed wording, the server's
    // display message, and an HTTP status of 418 with an empty body. The second contains %@ and %d
    // on purpose: used as a format string it would come out changed, so it has to be shown
    // literally.
    const std::vector<Case> cases {
        { "already following", "/v1/social/followUsername/7", failure(1101), 200,
            [&] { controller->followAuthorOfItem(item, feed, QString()); },
            QStringLiteral("Already Following"), QStringLiteral("You are already following this person.") },
        { "server's own words, shown as they stand", "/v1/social/share", failure(7, "50% off %@ %d"), 200,
            [&] {
                controller->shareItem(
                    item, user->accountForServiceID(QStringLiteral("twitter")), feed, QString());
            },
            QStringLiteral("Unable to Share"), QStringLiteral("50% off %@ %d") },
        { "under construction", "/v1/social/replyRemove", "", 418,
            [&] { controller->removeReplyItem(post(QStringLiteral("r1")), item); },
            QStringLiteral("Under Construction"),
            QStringLiteral("We are making improvements. Please try again in a few minutes.") },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        server.serve(entry.path, entry.body, "application/json", entry.status);
        // Emptied per row, so that the count of 1 below speaks for this row alone.
        alerts->alerts.clear();
        testsupport::ExpectAssertions log(testing::_);
        entry.act();
        ASSERT_TRUE(settle());
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_EQ(alerts->alerts[0].title, entry.title);
        EXPECT_EQ(alerts->alerts[0].message, entry.message);
        EXPECT_EQ(alerts->alerts[0].cancelButton, QStringLiteral("OK"));
    }
}

TEST_F(SocialControllerTest, AFailedReplyOffersDiscardOrOneRetry)
{
    server.serve("/v1/social/reply", failure(500), "application/json");
    testsupport::ExpectAssertions log(testing::_);
    controller->postComment(QStringLiteral("first"), item, feed, {}, QString());
    ASSERT_EQ(item->comments().size(), 1u);
    ASSERT_TRUE(settle());
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].otherButton, QStringLiteral("Retry"));
    // The comment stays visible while the user has yet to choose between the two buttons.
    EXPECT_EQ(item->comments().size(), 1u);

    // Retry sends the very same request once, however often the answer arrives.
    const auto sent = server.requestCount();
    // The first argument picks the alert; false answers with Retry and true with Discard. The
    // first answer wins: the second Retry sends nothing more, and the late Discard does not remove
    // the comment.
    alerts->tap(0, false);
    alerts->tap(0, false);
    alerts->tap(0, true);
    EXPECT_EQ(controller->socialRequests().size(), 1u);
    ASSERT_TRUE(settle());
    // Compared with the count taken before the taps, so one further request is allowed and no
    // second one.
    EXPECT_EQ(server.requestCount(), sent + 1);
    EXPECT_EQ(item->comments().size(), 1u);

    // The second failure offers the choice again; Discard takes the comment away.
    ASSERT_EQ(alerts->alerts.size(), 2u);
    // Index 1 is the alert raised by the failed retry; the first alert has been used up.
    alerts->tap(1, true);
    EXPECT_TRUE(item->comments().empty());
}

TEST_F(SocialControllerTest, AShareRecordsItsEventWhenItEnds)
{
    server.serve("/v1/social/share", kOK, "application/json");
    controller->shareItem(
        item, user->accountForServiceID(QStringLiteral("twitter")), feed, QStringLiteral("menu"));
    // The share is listed on the item right away, but unlike a like its usage event waits until
    // the outcome is known, since the event carries that outcome as exitPath.
    EXPECT_EQ(item->shares().size(), 1u);
    EXPECT_TRUE(usage->recorded.empty());
    ASSERT_TRUE(settle());
    ASSERT_EQ(usage->recorded.size(), 1u);
    EXPECT_EQ(usage->recorded[0]->kind, TSSocialUsageReporting::Kind::Share);
    EXPECT_EQ(
        usage->recorded[0]->data.value(QStringLiteral("exitPath")).toString(), QStringLiteral("success"));
    EXPECT_EQ(usage->recorded[0]->data.value(QStringLiteral("from")).toString(), QStringLiteral("menu"));
}

TEST_F(SocialControllerTest, AReloginAnswerAsksToSignInAgainWithoutAlert)
{
    // The "relogin" action turns this refusal into a notification that lists the services to sign
    // in to again. No alert is shown beside it, so the user is not asked twice.
    server.serve("/v1/social/like",
        R"({"success":false,"errorcode":3,"action":"relogin","service":"twitter"})", "application/json");
    QStringList services;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSRequestReceivedReloginResponseNotification, {}, [&](const platform::Notification& note) {
            for (const auto& value :
                note.userInfo().value(kTSRequestReceivedReloginResponseServiceIdentifiers).elements())
                services << value.toString();
        });
    testsupport::ExpectAssertions log(testing::_);
    controller->likeItem(item, feed, QString());
    ASSERT_TRUE(settle());
    EXPECT_EQ(services, QStringList { QStringLiteral("twitter") });
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(SocialControllerTest, DestroyingTheControllerCancelsWithoutCallbacks)
{
    // Both answers are held back, so both requests are surely still running when the controller
    // goes away.
    server.serveStalled("/v1/social/like");
    server.serveStalled("/v1/social/unlike");
    controller->likeItem(item, feed, QString());
    controller->unlikeItem(post(QStringLiteral("p2")), feed, QString());
    EXPECT_EQ(TSHTTPRequest::activeRequests().size(), 2u);
    // Destruction has to cancel the running requests right here; the next check comes before any
    // event is pumped.
    controller.reset();
    EXPECT_TRUE(TSHTTPRequest::activeRequests().empty());
    server.releaseStalls();
    // Gives a late answer the chance to surface after the stalls are released, so the empty
    // delegate lists mean that no callback came.
    testsupport::pumpEvents();
    EXPECT_TRUE(delegate->finished.empty());
    EXPECT_TRUE(delegate->failed.empty());
}

TEST_F(SocialControllerTest, FollowsOfSeveralServicesNameEachSectionsOwnService)
{
    server.serve("/v1/social/.*", kOK, "application/json");
    auto section = [](const QString& id, const QString& service, const QString& author) {
        auto result = TSSection::sectionWithIdentifier(id, id);
        result->setServiceName(service);
        result->author()->setIdentifier(author);
        return result;
    };
    // Sections are grouped by service: three sections give two requests, one for twitter with the
    // authors 1 and 3 and one for facebook with the author 2. The two services also use different
    // paths.
    controller->followAllAuthorsOfSections(
        { section(QStringLiteral("t/1"), QStringLiteral("twitter"), QStringLiteral("1")),
            section(QStringLiteral("f/2"), QStringLiteral("facebook"), QStringLiteral("2")),
            section(QStringLiteral("t/3"), QStringLiteral("twitter"), QStringLiteral("3")) });
    ASSERT_TRUE(settle());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    std::map<std::string, std::vector<std::string>> idsByPath;
    for (const auto& request : requests) {
        // One request repeats serviceUserid for its authors, so the whole equal range is read; a
        // plain find() would see just one of them. The key joins path and service, which makes the
        // result independent of the order in which the requests arrive.
        for (auto [it, end] = request.params.equal_range("serviceUserid"); it != end; ++it)
            idsByPath[request.path + " " + request.params.find("service")->second].push_back(it->second);
    }
    EXPECT_EQ(idsByPath["/v1/social/followUsername/7 twitter"], (std::vector<std::string> { "1", "3" }));
    EXPECT_EQ(idsByPath["/v1/social/follow/7 facebook"], (std::vector<std::string> { "2" }));
}

TEST_F(SocialControllerTest, TheUsersFollowsGoThroughItsOwnController)
{
    server.serve("/v1/social/.*", kOK, "application/json");
    // After this the user has a social controller of its own, and the follow below is expected in
    // that controller's request list, not in the fixture's.
    TSSocialController::install();
    ASSERT_TRUE(user->socialController());
    auto magazine = TSSection::sectionWithIdentifier(QStringLiteral("t/9"), QStringLiteral("Nine"));
    magazine->setServiceName(QStringLiteral("twitter"));
    magazine->author()->setIdentifier(QStringLiteral("9"));
    user->followSectionsOnServer({ magazine });
    EXPECT_EQ(user->socialController()->socialRequests().size(), 1u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastRequest().path, "/v1/social/followUsername/7");
}

// A follow or unfollow shows at once; when the service refuses it, the sections show the truth again.
TEST_F(SocialControllerTest, ARefusedFollowOrUnfollowIsUndone)
{
    server.serve("/v1/social/.*", failure(500), "application/json");
    TSSocialController::install();
    auto magazine = TSSection::sectionWithIdentifier(QStringLiteral("t/9"), QStringLiteral("Nine"));
    magazine->setServiceName(QStringLiteral("twitter"));
    magazine->author()->setIdentifier(QStringLiteral("9"));
    for (const bool follow : { true, false }) {
        SCOPED_TRACE(follow ? "follow" : "unfollow");
        // Starts from the opposite of what is asked for, so both the change and its reversal can
        // be seen: a follow goes false, true, false and an unfollow true, false, true.
        magazine->author()->setFollowedByCurrentUser(!follow);
        testsupport::ExpectAssertions log(testing::_);
        if (follow)
            user->followSectionsOnServer({ magazine });
        else
            user->unfollowSectionsOnServer({ magazine });
        ASSERT_EQ(magazine->author()->isFollowedByCurrentUser(), follow) << "not shown at once";
        ASSERT_TRUE(settle());
        // The server's list is not emptied between rounds, so it holds 1 request after the follow
        // and 2 after the unfollow.
        EXPECT_EQ(server.requests().size(), follow ? 1u : 2u);
        EXPECT_EQ(magazine->author()->isFollowedByCurrentUser(), !follow) << "the refusal is not shown";
    }
}

TEST_F(SocialControllerTest, AKeptLikeIsUndoneWhenTheRetryQueueGivesItUp)
{
    // Both likes fail with 503 and are kept, which leaves two open requests whose fates the test
    // can then decide separately.
    classDelegate->queue = true;
    server.serve("/v1/social/like", "", "text/plain", 503);
    testsupport::ExpectAssertions log(testing::_);
    auto kept = post(QStringLiteral("kept"));
    controller->likeItem(item, feed, QString());
    controller->likeItem(kept, feed, QString());
    ASSERT_TRUE(settle());
    ASSERT_EQ(controller->requestsKeptForRetry().size(), 2u);
    // Plays the part of the retry queue. The notification carries the URL and the body, not the
    // request object, so the controller has to find its kept request by comparing those values.
    auto announce = [](const QString& name, const std::shared_ptr<TSSocialRequest>& request) {
        platform::NotificationCenter::defaultCenter().post(name, {},
            Value::Dictionary { { kTSNetworkRetryQueueRequestURLKey, request->url().absoluteString() },
                { kTSNetworkRetryQueueRequestBodyKey, request->postBodyData() } }
                .build());
    };
    // The two failures may arrive in either order.
    auto keptFor = [&](const std::shared_ptr<TSItem>& target) {
        // Looks a request up by its target item instead of by position, and gives null when none
        // matches; the assertion below stops the test before a null could be used.
        for (const auto& request : controller->requestsKeptForRetry())
            if (request->targetItem() == target)
                return request;
        return std::shared_ptr<TSSocialRequest>();
    };
    const auto first = keptFor(item);
    const auto second = keptFor(kept);
    ASSERT_TRUE(first && second);
    // Sent at last: the like is confirmed.
    announce(kTSNetworkRetryQueueDidSendRequestNotification, second);
    EXPECT_FALSE(kept->fetchLikeItemForUser(user)->isDraft());
    // Given up: the like the user saw goes away.
    announce(kTSNetworkRetryQueueDidDropRequestNotification, first);
    EXPECT_FALSE(item->isLikedByUser(user));
    EXPECT_TRUE(kept->isLikedByUser(user));
    // Sent or given up, a request leaves the kept list once its fate is known, so a repeated
    // announcement finds nothing to act on.
    EXPECT_TRUE(controller->requestsKeptForRetry().empty());
}

TEST_F(SocialControllerTest, ACommentNamesTheSectionsItMentions)
{
    server.serve("/v1/social/reply", kOK, "application/json");
    auto mentioned = TSSection::sectionWithIdentifier(QStringLiteral("magazine/ann"), QStringLiteral("Ann"));
    // The range is a start and a length: in "hi @Ann!" position 3 is the "@", and 4 characters
    // cover "@Ann" without the exclamation mark.
    controller->postComment(
        QStringLiteral("hi @Ann!"), item, feed, { { platform::Range(3, 4), mentioned } }, QString());
    ASSERT_EQ(item->comments().size(), 1u);
    const auto links = item->comments()[0]->textSectionLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->referringText(), QStringLiteral("@Ann"));
    EXPECT_EQ(links[0]->identifier(), QStringLiteral("magazine/ann"));
    ASSERT_TRUE(settle());
    // Searching backwards from position 0 can match at the very start or not at all, so a result
    // of 0 means the body begins with "link=".
    EXPECT_EQ(server.lastRequest().body.rfind("link=", 0), 0u);
}

// A follow of an item's author is told to every screen once the service took it, and only then.
TEST_F(SocialControllerTest, AFollowTheServiceTookIsToldWithItsItem)
{
    std::vector<std::shared_ptr<TSItem>> told;
    // Registered before the follow starts, so a notification sent too early would be caught by the
    // empty check that precedes settle().
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSocialControllerDidFollowAuthorOfItemNotification, {}, [&told](const platform::Notification& n) {
            told.push_back(n.userInfo()[kTSSocialControllerFollowedItemKey].objectAs<TSItem>());
        });
    server.serve("/v1/social/followUsername/7", kOK, "application/json");
    controller->followAuthorOfItem(item, feed, QString());
    EXPECT_TRUE(told.empty()) << "nothing before the service answers";
    ASSERT_TRUE(settle());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], item);

    // Another service's follow goes to its own address, which refuses it.
    server.serve("/v1/social/follow/7", failure(500), "application/json");
    auto refused = post(QStringLiteral("p2"));
    // The service decides the address: this follow goes to /v1/social/follow/7, so the success
    // scripted for the other path cannot answer it.
    refused->setServiceName(QStringLiteral("facebook"));
    testsupport::ExpectAssertions log(testing::_);
    controller->followAuthorOfItem(refused, feed, QString());
    ASSERT_TRUE(settle());
    // Makes sure that the request really ended in failure; otherwise the unchanged count below
    // could just mean that nothing had happened yet.
    ASSERT_EQ(delegate->failed.size(), 1u);
    EXPECT_EQ(told.size(), 1u) << "a refused follow changes nothing";
}
