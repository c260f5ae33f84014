/*
 * Drives the lists controller against a local HTTP server and checks what reaches its delegate and
 * its section list. The fixture points the default scheme and host at that server, installs a fake
 * user context and gives the controller a list, a delegate and a service. A test then serves
 * pages, starts a fetch and pumps events until the delegate has heard a success or a failure.
 * Parsed sections gather in the shared list, whose current page key leads to the next page. The
 * device service is the exception: its answer comes from an installed listing and no request is
 * sent.
 */
#include "user/TSGetMyListsRequestController.h"
#include "user/TSDeviceSubsectionListing.h"

#include "net/RequestTestSupport.h"

#include "net/TSJSONRequest.h"
#include "net/TSServiceQueryContext.h"

#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "model/TSServiceDescription.h"

#include "platform/base/UserDefaults.h"

#include <map>

using platform::Value;

namespace {

class FakeService : public TSServiceDescription {
public:
    explicit FakeService(QString identifier)
        : identifier_(std::move(identifier))
    {
    }
    QString identifier() const override { return identifier_; }
    QString displayName() const override { return identifier_; }
    std::shared_ptr<TSImageReference> serviceIconForSize(std::int32_t) const override { return nullptr; }

private:
    QString identifier_;
};

// The user id 7 is the last part of the served paths, as in /v1/social/sectionList/7.
class FakeContext : public TSServiceQueryContext {
public:
    QString tenaciousUUID() const override { return QStringLiteral("TUUID"); }
    std::uint32_t userId() const override { return 7; }
};

// Keeps successes and failures apart, so a test can show that one arrived without the other;
// waitForOutcome watches the sum of both.
class RecordingDelegate : public TSGetMyListsRequestControllerDelegate {
public:
    void didFetchLists(const std::shared_ptr<TSGetMyListsRequestController>&, const Value& lists) override
    {
        fetched.push_back(lists);
    }
    void didFailWithError(
        const std::shared_ptr<TSGetMyListsRequestController>&, const platform::ErrorPtr& error) override
    {
        errors.push_back(error);
    }
    std::vector<Value> fetched;
    std::vector<platform::ErrorPtr> errors;
};

class FixedListing : public TSDeviceSubsectionListing {
public:
    Value resultDictionary() override
    {
        return Value::Dictionary {
            { QStringLiteral("results"),
                Value::Array { Value::Dictionary {
                                   { QStringLiteral("remoteid"), QStringLiteral("device/audio/allAudio") } }
                                   .build() }
                    .build() }
        }.build();
    }
};

// Builds a response body with one entry for each character of ids. With "results", "AB" and "p2"
// it gives entries A and B under results, followed by a pageKey of p2. An empty pageKey leaves
// that field out, which marks the last page. Nothing is escaped, so the arguments must not contain
// quotes or backslashes.
std::string page(const std::string& key, const std::string& ids, const std::string& pageKey)
{
    std::string body = "{\"" + key + "\":[";
    bool first = true;
    for (const char id : ids) {
        body += std::string(first ? "" : ",") + "{\"remoteid\":\"" + id + "\",\"title\":\"" + id + "\"}";
        first = false;
    }
    body += "]";
    if (!pageKey.empty())
        body += ",\"pageKey\":\"" + pageKey + "\"";
    return body + "}";
}

QStringList sectionIdentifiers(const TSSectionGroupList& list)
{
    QStringList identifiers;
    for (const auto& section : list.allSections())
        identifiers << section->identifier();
    return identifiers;
}

} // namespace

class GetMyListsTest : public RequestTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the server's port is read below to build the host.
        RequestTest::SetUp();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), Value(QStringLiteral("http")));
        defaults->setObject(QStringLiteral("Host"), Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        TSServiceQueryContext::setShared(std::make_shared<FakeContext>());
        controller = std::make_shared<TSGetMyListsRequestController>();
        list = std::make_shared<TSSectionGroupList>();
        controller->setSectionList(list);
        controller->setDelegate(delegate);
        controller->setService(std::make_shared<FakeService>(QStringLiteral("twitter")));
    }
    void TearDown() override
    {
        // Defaults, query context and device listing are shared by the whole process, so anything
        // left here would reach the next test.
        auto defaults = platform::UserDefaults::standard();
        defaults->removeObjectForKey(QStringLiteral("Scheme"));
        defaults->removeObjectForKey(QStringLiteral("Host"));
        TSServiceQueryContext::setShared(nullptr);
        TSDeviceSubsectionListing::setShared(nullptr);
        RequestTest::TearDown();
    }
    // Answers the path by the request's page key ("" for none): a body, or a status alone.
    void servePages(const std::string& path, std::map<std::string, std::string> bodies)
    {
        // The map is captured by value, since the handler runs long after servePages has returned.
        // A request without a pageKey parameter reads as an empty string and so finds the ""
        // entry; a key not in the map gets status 500.
        server.server().Get(path, [bodies](const httplib::Request& request, httplib::Response& response) {
            const auto found = bodies.find(request.get_param_value("pageKey"));
            if (found == bodies.end())
                response.status = 500;
            else
                response.set_content(found->second, "application/json");
        });
    }
    // Pumps until the delegate heard of one more outcome.
    void waitForOutcome()
    {
        // Counted on entry, so call this straight after starting a fetch. An outcome that was
        // delivered earlier is not noticed, and the wait would be for another one.
        const std::size_t before = delegate->fetched.size() + delegate->errors.size();
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] { return delegate->fetched.size() + delegate->errors.size() > before; }));
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<TSGetMyListsRequestController> controller;
    std::shared_ptr<TSSectionGroupList> list;
};

TEST_F(GetMyListsTest, ShareListPagesFillOneListAndTheFirstKeyStartsItAgain)
{
    // The first page carries A and B under "results" and points to p2; the second carries C under
    // "items" and points nowhere.
    servePages("/v1/social/getMyShareLists/7",
        { { "", page("results", "AB", "p2") }, { "p2", page("items", "C", "") } });
    controller->setEndpointType(TSGetMyListsRequestController::kEndpointShareLists);
    controller->fetchUserLists();
    waitForOutcome();

    const auto first = server.lastRequest();
    EXPECT_EQ(first.params.find("service")->second, "twitter");
    EXPECT_EQ(first.params.count("pageKey"), 0u);
    ASSERT_EQ(delegate->fetched.size(), 1u);
    EXPECT_EQ(delegate->fetched[0].size(), 2u);
    EXPECT_EQ(list->currentPageKey(), QStringLiteral("p2"));
    // The controller lets go of its request once the outcome is in.
    EXPECT_EQ(controller->userListRequest(), nullptr);

    // The next page joins the same list; this response names no further page and uses "items".
    controller->fetchUserListsWithPageKey(list->currentPageKey());
    waitForOutcome();
    EXPECT_EQ(server.lastRequest().params.find("pageKey")->second, "p2");
    EXPECT_EQ(sectionIdentifiers(*list), (QStringList { "A", "B", "C" }));
    EXPECT_TRUE(list->currentPageKey().isNull());

    // Fetching from the list's original key empties it before the page is added.
    list->setOriginalPageKey(QStringLiteral("p2"));
    controller->fetchUserListsWithPageKey(QStringLiteral("p2"));
    waitForOutcome();
    EXPECT_EQ(sectionIdentifiers(*list), (QStringList { "C" }));
}

TEST_F(GetMyListsTest, SubsectionPagesNeedAPageKeyAndReportFailures)
{
    controller->setEndpointType(TSGetMyListsRequestController::kEndpointSubsections);
    controller->fetchUserLists();
    // Nothing is going to be reported, so waitForOutcome would run into its limit; pumping once
    // gives a stray callback the chance to show up.
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(delegate->fetched.empty());
    EXPECT_TRUE(delegate->errors.empty());

    // A response with neither list is still a success: the delegate gets an invalid value and the
    // list takes over the page key.
    servePages("/v1/social/sectionList/7", { { "k1", "{\"pageKey\":\"next\"}" } });
    controller->fetchUserListsWithPageKey(QStringLiteral("k1"));
    waitForOutcome();
    ASSERT_EQ(delegate->fetched.size(), 1u);
    EXPECT_FALSE(delegate->fetched[0].isValid()); // neither "results" nor "items"
    EXPECT_EQ(list->currentPageKey(), QStringLiteral("next"));

    // k2 is not among the served pages, so the server answers 500 and the delegate gets an error,
    // with the count of successes unchanged.
    controller->fetchUserListsWithPageKey(QStringLiteral("k2"));
    waitForOutcome();
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->fetched.size(), 1u);
}

TEST_F(GetMyListsTest, ANewFetchCancelsTheOneInFlight)
{
    server.serveStalled("/v1/social/getMyShareLists/7");
    server.serve("/v1/social/sectionList/7", page("results", "Z", ""), "application/json");
    controller->setEndpointType(TSGetMyListsRequestController::kEndpointShareLists);
    controller->fetchUserLists();
    // Waits until the first request has really reached the server, so that the second fetch meets
    // one in flight and not one that is merely queued.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.stalledCount() == 1; }));
    // Held here because the controller drops its own reference when the next fetch begins.
    const auto stale = controller->userListRequest();

    controller->setEndpointType(TSGetMyListsRequestController::kEndpointSubsections);
    controller->fetchUserListsWithPageKey(QStringLiteral("k"));
    // Checked before any events are pumped, so the cancelling has to happen within the fetch call
    // itself.
    EXPECT_TRUE(stale->isDone());
    waitForOutcome();
    // Releasing the stalled answer and pumping gives the cancelled request its chance to report.
    // Still one success, no error and only Z in the list show that it stays silent.
    server.releaseStalls();
    testsupport::pumpEvents();
    EXPECT_EQ(delegate->fetched.size(), 1u);
    EXPECT_TRUE(delegate->errors.empty());
    EXPECT_EQ(sectionIdentifiers(*list), (QStringList { "Z" }));
}

TEST_F(GetMyListsTest, TheDeviceListsItsOwnCollectionsWithoutARequest)
{
    // The identifier "device" is what turns the controller to the local listing; the page key
    // passed below plays no part.
    controller->setService(std::make_shared<FakeService>(QStringLiteral("device")));
    controller->setEndpointType(TSGetMyListsRequestController::kEndpointShareLists);

    // Without an installed listing the device has nothing to offer, but the caller still hears so.
    controller->fetchUserListsWithPageKey(QStringLiteral("ignored"));
    waitForOutcome();
    EXPECT_EQ(delegate->fetched.back().size(), 0u);

    TSDeviceSubsectionListing::setShared(std::make_shared<FixedListing>());
    controller->fetchUserLists();
    waitForOutcome();
    EXPECT_EQ(delegate->fetched.back().size(), 1u);
    EXPECT_EQ(sectionIdentifiers(*list), (QStringList { "device/audio/allAudio" }));
    // Covers both fetches of this test, with and without an installed listing.
    EXPECT_EQ(server.requestCount(), 0u);
}
