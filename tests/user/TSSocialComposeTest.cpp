/*
 * Sends messages with and without pictures through the social controller and checks what reaches
 * the server, in which order, and what failure does to it. A fake compose source holds the
 * message, account and pictures; the controller uploads the pictures first and sends the post or
 * reply after they have all succeeded. The fixture's upload handler reads the picture's reserved
 * link to decide whether to refuse, wait or accept, so a test steers an upload by the URL it
 * picks. Waiting uploads hang on one shared future, which has to be released before the fixture is
 * torn down.
 */
#include "SocialTestSupport.h"

#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Image.h"

#include <QtGui/QImage>

#include <future>

using namespace socialtest;

namespace {

// The getters hand out whatever the public fields hold at the moment of the call, so a test fills
// the fields before passing the object to the controller.
class FakeCompose : public TSComposeSource {
public:
    QString text() const override { return message; }
    std::shared_ptr<TSAccount> account() const override { return from; }
    QString primaryURLString() const override { return primaryURL; }
    std::shared_ptr<TSItem> socialRequestItem() const override { return item; }
    PicturesForURLStrings imageForURLStrings() const override { return pictures; }

    QString message;
    std::shared_ptr<TSAccount> from;
    QString primaryURL;
    std::shared_ptr<TSItem> item;
    PicturesForURLStrings pictures;
};

// Yields an empty string for an absent parameter as well as for an empty one; a test that has to
// tell them apart counts the entries in params instead.
std::string param(const testsupport::RecordedRequest& request, const std::string& name)
{
    const auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

std::shared_ptr<platform::Image> picture(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, so they are filled before the picture gets encoded
    // for upload.
    bitmap.fill(Qt::darkGreen);
    return platform::Image::create(bitmap, 1);
}

} // namespace

class SocialComposeTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        server.serve("/v1/social/compose/7", R"({"success":true})", "application/json");
        server.serve("/v1/social/shareWithComment", R"({"success":true})", "application/json");
        server.serve("/v1/social/reply", R"({"success":true})", "application/json");
        // Uploads: "fail" is refused, "slow" waits until the test lets it go, the others succeed.
        release = std::make_shared<std::promise<void>>();
        // A promise gives out its future just once, and a plain future has a single owner; the
        // shared form lets several upload handlers wait for the same release.
        released = release->get_future().share();
        auto gate = released;
        // The handler runs on a server thread. Capturing the gate by value keeps the shared state
        // alive and avoids reaching into the fixture's members from there.
        server.server().Post(
            "/v1/social/imageURL/7", [gate](const httplib::Request& request, httplib::Response& response) {
                const std::string reserved = request.get_param_value("reserved");
                if (reserved.find("slow") != std::string::npos)
                    gate.wait();
                // The refusal is a code of 500 inside the JSON body, so the controller has to read
                // the body to notice it.
                response.set_content(reserved.find("fail") != std::string::npos
                        ? R"({"code":500,"message":"no"})"
                        : R"({"code":200})",
                    "application/json");
            });
        view = std::make_shared<FakeCompose>();
        view->from = user->accountForServiceID(QStringLiteral("twitter"));
    }
    void TearDown() override
    {
        // Comes before the base tear-down, as a handler still waiting at the gate would keep its
        // server thread blocked.
        letSlowUploadsGo();
        SocialTest::TearDown();
    }
    void letSlowUploadsGo()
    {
        // Both a test and TearDown() may call this, and a second set_value() on the same promise
        // would throw.
        if (!releasedOnce) {
            releasedOnce = true;
            release->set_value();
        }
    }
    std::vector<testsupport::RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<testsupport::RecordedRequest> result;
        for (const auto& request : server.requests())
            if (request.path == path)
                result.push_back(request);
        return result;
    }

    std::shared_ptr<std::promise<void>> release;
    std::shared_future<void> released;
    bool releasedOnce = false;
    std::shared_ptr<FakeCompose> view;
};

TEST_F(SocialComposeTest, APostWithoutPicturesGoesAtOnce)
{
    view->message = QStringLiteral("see https://a.example and www.b.example");
    view->primaryURL = QStringLiteral("https://a.example");
    controller->composeMessageFromComposeView(view, nullptr);
    // The post is already under way when the call returns, before any event has been handled, so
    // it waited for no upload.
    EXPECT_EQ(controller->socialRequests().size(), 1u);
    ASSERT_TRUE(settle());
    const auto composed = requestsTo("/v1/social/compose/7");
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(param(composed[0], "message"), "see https://a.example and www.b.example");
    EXPECT_EQ(param(composed[0], "url"), "https://a.example");
    EXPECT_TRUE(requestsTo("/v1/social/imageURL/7").empty());
    ASSERT_EQ(usage->recorded.size(), 1u);
    EXPECT_EQ(usage->recorded[0]->arguments.linkCount, 2u);
    EXPECT_EQ(usage->recorded[0]->arguments.attachmentCount, 0u);
}

TEST_F(SocialComposeTest, ThePostWaitsForEveryUploadThenGoes)
{
    view->message = QStringLiteral("three http://s/1 http://s/2 http://s/3");
    view->pictures = { { QStringLiteral("http://s/1"), picture(40, 30) },
        { QStringLiteral("http://s/2"), picture(40, 30) },
        { QStringLiteral("http://s/3"), picture(40, 30) } };
    controller->composeMessageFromComposeView(view, nullptr);
    // Read before events are pumped: the three uploads run side by side, and the post does not
    // exist yet.
    EXPECT_EQ(controller->imageUploadRequests().size(), 3u);
    EXPECT_TRUE(controller->socialRequests().empty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(delegate->uploadsFinished.size(), 3u);
    const auto uploads = requestsTo("/v1/social/imageURL/7");
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].header("Content-Type"), "image/jpeg");
    // FF D8 is the marker that opens a JPEG stream, so this checks the bytes themselves and not
    // just the declared content type.
    EXPECT_EQ(uploads[0].body.substr(0, 2), std::string("\xFF\xD8", 2));
    EXPECT_EQ(param(uploads[0], "width"), "40");
    // The post went last, after all three.
    const auto all = server.requests();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.back().path, "/v1/social/compose/7");
    EXPECT_EQ(usage->recorded.at(0)->arguments.attachmentCount, 3u);
}

TEST_F(SocialComposeTest, AFailedUploadStopsItsSendOnly)
{
    // This send's second picture fails while its third still uploads: the third is cancelled and
    // nothing of it is posted.
    view->message = QStringLiteral("doomed");
    view->pictures = { { QStringLiteral("http://s/ok"), picture(8, 8) },
        { QStringLiteral("http://s/fail"), picture(8, 8) },
        { QStringLiteral("http://s/slow"), picture(8, 8) } };
    controller->composeMessageFromComposeView(view, nullptr);
    // Another send of the same controller, at the same time, is not held up nor cancelled.
    auto other = std::make_shared<FakeCompose>();
    other->from = view->from;
    other->message = QStringLiteral("fine http://s/other");
    other->pictures = { { QStringLiteral("http://s/other"), picture(8, 8) } };
    controller->composeMessageFromComposeView(other, nullptr);

    // Waits for the refusal and for the other send's post. The slow upload is still held at the
    // gate, so the empty upload list checked next means it was cancelled, not that it finished.
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return !delegate->uploadsFailed.empty() && requestsTo("/v1/social/compose/7").size() == 1; }));
    EXPECT_EQ(delegate->uploadsFailed.size(), 1u);
    EXPECT_TRUE(controller->imageUploadRequests().empty());
    letSlowUploadsGo();
    // Letting the held upload go and settling again gives a late answer its chance to trigger the
    // doomed post; the count of 1 below shows that it does not.
    ASSERT_TRUE(settle());
    const auto composed = requestsTo("/v1/social/compose/7");
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(param(composed[0], "message"), "fine http://s/other");
}

TEST_F(SocialComposeTest, ARemovedPictureTakesItsLinkAlong)
{
    view->message = QStringLiteral("kept http://s/1 gone http://s/2");
    // A null picture under a URL stands for one the user took out. It is not uploaded, and its
    // link leaves the message together with the space before it, so the text ends in "gone".
    view->pictures
        = { { QStringLiteral("http://s/1"), picture(8, 8) }, { QStringLiteral("http://s/2"), nullptr } };
    controller->composeMessageFromComposeView(view, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/v1/social/imageURL/7").size(), 1u);
    const auto composed = requestsTo("/v1/social/compose/7");
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(param(composed[0], "message"), "kept http://s/1 gone");
}

TEST_F(SocialComposeTest, TheReservedLinkArrivesExactly)
{
    // An unescaped "&" would split off a parameter named d, "+" would arrive as a space, and "%26"
    // would be decoded once too often. The link therefore has to be fully escaped to come back
    // unchanged.
    const QString link = QStringLiteral("http://s/a?b=c&d=%26+e f");
    auto request = TSSocialController::imageUploadRequestForImage(picture(4, 4), link);
    ASSERT_TRUE(request);
    bool ended = false;
    // The test starts this request itself instead of going through the controller, so it learns of
    // the end from the request's own completion block.
    request->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { ended = true; });
    request->begin();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return ended; }));
    const auto received = server.lastRequest();
    EXPECT_EQ(param(received, "reserved"), link.toStdString());
    EXPECT_EQ(received.params.count("d"), 0u);
}

TEST_F(SocialComposeTest, APhoneUploadsPicturesNoLargerThanItsScreen)
{
    setPhone(true);
    // The long side of the picture is fitted to the long side of the screen: 3000 becomes 568, and
    // 2000 * 568 / 3000 = 378.67 is rounded to 379. The 320 does not limit the landscape picture's
    // width.
    platform::DeviceInfo::current()->setScreenSize(QSizeF(320, 568));
    auto item = post(QStringLiteral("p1"));
    view->item = item;
    view->message = QStringLiteral("comment http://s/big");
    view->pictures = { { QStringLiteral("http://s/big"), picture(3000, 2000) } };
    controller->postCommentFromComposeView(view, feedOf(QStringLiteral("sec/1")));
    ASSERT_TRUE(settle());
    const auto uploads = requestsTo("/v1/social/imageURL/7");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(param(uploads[0], "width"), "568");
    EXPECT_EQ(param(uploads[0], "height"), "379");
    ASSERT_EQ(requestsTo("/v1/social/reply").size(), 1u);
    ASSERT_EQ(item->comments().size(), 1u);
    // The comment on the item stops being a draft once the upload and the reply that follows it
    // have succeeded.
    EXPECT_FALSE(item->comments()[0]->isDraft());
}
