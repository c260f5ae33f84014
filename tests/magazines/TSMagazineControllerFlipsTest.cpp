/*
 * Drives flips, device picture uploads, item removal and magazine promotion through the controller
 * and checks both ends: the form fields the test server received and the strings the recording
 * delegate collected. The order inside a test matters: the server's answer for a path is set
 * first, then the controller is called, then waitForRequests holds the test until the wanted
 * number of requests has arrived. Request counts run on through a whole test, while the delegate's
 * list is cleared by hand between steps. User defaults and the current clock outlive a test, so
 * the tests that change them put them back.
 */
#include "magazines/MagazineTestSupport.h"

#include "magazines/TSMagazineController.h"
#include "magazines/TSPendingDeviceImageFlips.h"

#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSectionLink.h"
#include "user/TSSocialController.h"

#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/VirtualClock.h"
#include "platform/graphics/Image.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QImage>

using namespace magazinetest;

namespace {

// The base fixture supplies the server, the delegate and the request helpers. Base members are
// built before these, so the controller can take the delegate in its initializer.
class MagazineFlipTest : public MagazineServiceTest {
protected:
    // The remote id is the same for every post, and the delete test expects it back as "oid". The
    // URL is what varies: a web address is flipped as it is, while a file URL leads to the upload
    // path.
    std::shared_ptr<TSPost> post(const QString& url)
    {
        auto item = std::make_shared<TSPost>();
        item->setSourceURLString(url);
        item->setRemoteID(QStringLiteral("oid-1"));
        return item;
    }
    // A small picture written where the reader keeps its own files, or anywhere else.
    static QString writePicture(const QString& folder)
    {
        // QImage::save does not create folders, so the folder has to exist before the picture is
        // saved.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("picture.png"));
        // The size is uneven on purpose of the checks: the upload test expects the width 8 back as
        // a request parameter, which the height 6 could not satisfy.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path);
        return path;
    }

    std::shared_ptr<TSMagazineController> controller = TSMagazineController::create(delegate);
    // The first argument is the magazine's identifier and the second its target. Flips send the
    // target, so "mag-target" is the value to look for in the request bodies.
    std::shared_ptr<TSSection> into = magazine(QStringLiteral("m1"), QStringLiteral("mag-target"));
};

} // namespace

// The cross-post targets, then the magazine's; the comment and each mention in the body.
TEST_F(MagazineFlipTest, AFlipSendsItsTargetsCommentAndMentionsInTheBody)
{
    answer("/v1/", R"({"success":true})");
    auto person = std::make_shared<TSSectionLink>();
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(QStringLiteral("u5"));
    person->setAuthor(author);
    // The range is a start and a length in the comment text. In "Hello @Ann" the "@" is at index 6
    // and "@Ann" is 4 characters long, hence (6, 4), which must come out as [6,4] in the mention
    // below.
    const TSMagazineControlling::SectionLinksForRanges links { { platform::Range(6, 4), person } };
    controller->flipItem(post(QStringLiteral("https://example.com/a")), nullptr, into,
        QStringLiteral("Hello @Ann"), links, { QStringLiteral("facebook"), QStringLiteral("twitter") });
    ASSERT_TRUE(waitForRequests("v1/social/shareWithComment/42", 1));
    const auto flip = requestsTo("v1/social/shareWithComment/42")[0];
    EXPECT_EQ(flip.method, "POST");
    // The lists are compared in order, so this also fixes that the magazine's own target comes
    // after the chosen services.
    EXPECT_EQ(formValues(flip.body, QStringLiteral("target")),
        (QStringList {
            QStringLiteral("facebook"), QStringLiteral("twitter"), QStringLiteral("mag-target") }));
    EXPECT_EQ(formValues(flip.body, QStringLiteral("text")), QStringList { QStringLiteral("Hello @Ann") });
    // The comment is the person's own text, so it must not show up in the request's address as
    // well as in the body.
    EXPECT_EQ(flip.target.find("text="), std::string::npos);
    const QStringList mentions = formValues(flip.body, QStringLiteral("link"));
    // Stops the test here if the count is wrong, because the next lines index the first mention.
    ASSERT_EQ(mentions.size(), 1);
    EXPECT_TRUE(mentions[0].contains(QStringLiteral("\"type\":\"user\""))) << mentions[0].toStdString();
    EXPECT_TRUE(mentions[0].contains(QStringLiteral("[6,4]"))) << mentions[0].toStdString();
    EXPECT_EQ(TSUser::currentUser()->lastUsedMagazine(), nullptr); // not among the person's own
    // The delegate hears only the services passed in by the caller; the magazine's own target,
    // which was sent along with them, is not in this list.
    EXPECT_EQ(delegate->calls,
        QStringList { QStringLiteral("flipped targets=facebook,twitter promote=0 count=0 success=0") });
}

// "canPromote" decides where the server says it; the every-flip setting only where it does not.
TEST_F(MagazineFlipTest, TheServersCanPromoteDecidesWhetherPromotionIsOffered)
{
    // Each row pairs a server answer with the local setting. "cannot" has the setting on and still
    // expects no promotion, so the server's word wins; the two "silent" rows differ only in the
    // setting. Where promotion is not offered the count is reported as 0, even though "cannot"
    // carries 7 items.
    const struct {
        const char* name;
        const char* responses;
        bool everyFlip;
        const char* expected;
    } rows[] = {
        { "can", R"({"mag-target":{"success":true,"canPromote":true,"numberOfItems":7}})", false,
            "promote=1 count=7" },
        { "cannot", R"({"mag-target":{"success":true,"canPromote":false,"numberOfItems":7}})", true,
            "promote=0 count=0" },
        { "silent", R"({"mag-target":{"success":true,"numberOfItems":3}})", false, "promote=0 count=0" },
        { "silent, every flip", R"({"mag-target":{"success":true,"numberOfItems":3}})", true,
            "promote=1 count=3" },
    };
    // The server keeps the requests of earlier rows, so the number to wait for grows from 1 to 4
    // instead of starting again with each row.
    int sent = 0;
    for (const auto& row : rows) {
        platform::UserDefaults::standard()->setBool(
            QStringLiteral("PromoteMagazineOnEveryFlip"), row.everyFlip);
        // Setting an answer again for the same path replaces the one from the row before. The
        // row's JSON becomes the value of "targetResponses", keyed by the magazine's target.
        answer("/v1/social/shareWithComment",
            std::string(R"({"success":true,"targetResponses":)") + row.responses + "}");
        // Without this the list would still hold the previous row's call, and both the size check
        // and the index 0 below would be about the wrong flip.
        delegate->calls.clear();
        controller->flipItem(post(QStringLiteral("https://example.com/a")), nullptr, into, QString(), {}, {});
        ASSERT_TRUE(waitForRequests("v1/social/shareWithComment/42", std::size_t(++sent))) << row.name;
        ASSERT_EQ(delegate->calls.size(), 1) << row.name;
        EXPECT_TRUE(delegate->calls[0].contains(QString::fromLatin1(row.expected)))
            << row.name << ": " << delegate->calls[0].toStdString();
    }
    // The setting lives in the standard defaults, not in the fixture, and the last row leaves it
    // on. Later flips would then offer promotion where the server is silent.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("PromoteMagazineOnEveryFlip"));
}

TEST_F(MagazineFlipTest, AReloginAnswerIsPostedAtOnceAndARefusedFlipIsAFailure)
{
    QStringList services;
    // The observer writes into the list by reference, so the list is declared before it. One
    // notification can name several services, which is why the elements are looped over.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSRequestReceivedReloginResponseNotification, {}, [&](const platform::Notification& notification) {
            for (const auto& service :
                notification.userInfo().value(kTSRequestReceivedReloginResponseServiceIdentifiers).elements())
                services << service.toString();
        });
    // The flip as a whole succeeds; only the nested entry for one service asks for a new login.
    // The expected notification therefore has to come from looking inside "targetResponses", not
    // from the outer result.
    answer("/v1/social/shareWithComment",
        R"({"success":true,"targetResponses":{"twitter":{"success":false,"action":"relogin","service":"twitter"}}})");
    controller->flipItem(post(QStringLiteral("https://example.com/a")), nullptr, into, QString(), {},
        { QStringLiteral("twitter") });
    ASSERT_TRUE(waitForRequests("v1/social/shareWithComment/42", 1));
    EXPECT_EQ(services, QStringList { QStringLiteral("twitter") });

    // The reverse case: the magazine's own entry says success while the outer answer does not. The
    // outer "success" decides, so the delegate must hear a failure with an error.
    answer("/v1/social/shareWithComment",
        R"({"success":false,"errorcode":1108,"targetResponses":{"mag-target":{"success":true}}})");
    delegate->calls.clear();
    controller->flipItem(post(QStringLiteral("https://example.com/a")), nullptr, into, QString(), {}, {});
    // Two, because the relogin flip above is still counted.
    ASSERT_TRUE(waitForRequests("v1/social/shareWithComment/42", 2));
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("flipFailed item=1 queued=0 error=1") });
}

// What an item says is never enough to make the reader read and send out a file of the device.
TEST_F(MagazineFlipTest, APictureFileOutsideTheReadersOwnFoldersIsNeverUploaded)
{
    // The process id in the folder name keeps test runs going on at the same time from writing
    // into, or removing, each other's folder.
    const QString outside = writePicture(
        QDir::temp().filePath(QStringLiteral("tessary-outside-%1").arg(QCoreApplication::applicationPid())));
    controller->flipItem(
        post(platform::URL::fileURL(outside).absoluteString()), nullptr, into, QString(), {}, {});
    // A path that climbs out of the reader's folder is refused too.
    controller->flipItem(
        post(platform::URL::fileURL(platform::Paths::home() + QStringLiteral("/../x/picture.png"))
                 .absoluteString()),
        nullptr, into, QString(), {}, {});
    // Gives a wrongly started upload the chance to reach the server; counting straight after the
    // calls could find 0 merely because nothing had been sent yet.
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    // Both refusals are told with error=0, as no server answer is involved, and with queued=0, so
    // they are not kept for a later try.
    EXPECT_EQ(delegate->calls,
        (QStringList { QStringLiteral("flipFailed item=1 queued=0 error=0"),
            QStringLiteral("flipFailed item=1 queued=0 error=0") }));
    QDir(QFileInfo(outside).absolutePath()).removeRecursively();
}

// The counterpart of the refusal above: the same kind of file URL, but under the caches folder, is
// accepted. The flip runs in two steps, the upload first and then the share with the link the
// upload returned.
TEST_F(MagazineFlipTest, AReadersOwnPictureIsUploadedAndItsLinkFlipped)
{
    const QString mine = writePicture(QDir(platform::Paths::caches()).filePath(QStringLiteral("Pasted")));
    answer("/v1/social/imageURL", R"({"success":true,"meta":{"short":"https://s.example/p1"}})");
    controller->flipItem(
        post(platform::URL::fileURL(mine).absoluteString()), nullptr, into, QStringLiteral("mine"), {}, {});
    // Waiting for the share is enough, since it needs the upload's answer; by then the upload has
    // been recorded too.
    ASSERT_TRUE(waitForRequests("v1/social/shareWithComment/42", 1));
    const auto upload = requestsTo("v1/social/imageURL/42");
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload[0].header("Content-Type"), "image/jpeg");
    EXPECT_EQ(upload[0].params.find("width")->second, "8");
    // FF D8 are the first two bytes of a JPEG. The file on disk is a PNG, so the picture was
    // encoded anew and not sent byte for byte.
    EXPECT_EQ(upload[0].body.substr(0, 2), std::string("\xFF\xD8", 2));
    const auto flip = requestsTo("v1/social/shareWithComment/42")[0];
    // The shared address is the short link from the upload's answer, so the path on the device
    // does not reach the share request.
    EXPECT_EQ(
        formValues(flip.body, QStringLiteral("url")), QStringList { QStringLiteral("https://s.example/p1") });
}

// A device picture whose upload went wrong is said to have failed, kept in the reader's own folder
// and flipped once the network is back; a refused one is said and not kept.
TEST_F(MagazineFlipTest, AFailedUploadIsToldKeptAndFlippedOnceOnline)
{
    auto picture = QImage(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // An empty answer carries no result at all, unlike the refusal further down. This is the kind
    // of failure that is kept and tried again.
    answer("/v1/social/imageURL", "");
    controller->flipDeviceImage(
        platform::Image::create(picture), nullptr, into, QStringLiteral("later"), {}, {});
    ASSERT_TRUE(waitForRequests("v1/social/imageURL/42", 1));
    // item=0 because a device picture is flipped without a post; queued=1 tells the delegate that
    // the flip will be tried later.
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("flipFailed item=0 queued=1 error=0") });
    ASSERT_EQ(controller->pendingDeviceImageFlips()->count(), 1u);
    ASSERT_EQ(QDir(TSPendingDeviceImageFlips::folder()).entryList(QDir::Files).size(), 1);

    // The new answer has to be in place before the reachability notification, since that
    // notification starts the retry.
    answer("/v1/social/imageURL", R"({"success":true,"meta":{"short":"https://s.example/p2"}})");
    platform::NotificationCenter::defaultCenter().post(kTSReachabilityChangedNotification);
    ASSERT_TRUE(waitForRequests("v1/social/shareWithComment/42", 1));
    // The comment was given only to the first call, so finding it here shows it was kept along
    // with the picture.
    EXPECT_EQ(formValues(requestsTo("v1/social/shareWithComment/42")[0].body, QStringLiteral("text")),
        QStringList { QStringLiteral("later") });
    // The entry and its file have to go together: a file left behind would take up space, and an
    // entry left behind would flip the picture a second time.
    EXPECT_EQ(controller->pendingDeviceImageFlips()->count(), 0u);
    EXPECT_TRUE(QDir(TSPendingDeviceImageFlips::folder()).entryList(QDir::Files).isEmpty());

    answer("/v1/social/imageURL", R"({"success":false,"errorcode":1108})");
    delegate->calls.clear();
    controller->flipDeviceImage(platform::Image::create(picture), nullptr, into, QString(), {}, {});
    // The third upload: the failed one, its retry and this one.
    ASSERT_TRUE(waitForRequests("v1/social/imageURL/42", 3));
    // A clear refusal from the server gives queued=0 and error=1, the opposite of the empty answer
    // above; trying again later would not be started.
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("flipFailed item=0 queued=0 error=1") });
    EXPECT_EQ(controller->pendingDeviceImageFlips()->count(), 0u);
}

// The body names one target and the post's remote id, and has no "text" field, so a removal does
// not carry the comment field a flip has.
TEST_F(MagazineFlipTest, AnItemIsRemovedWithOneTargetAndItsOutcomeReported)
{
    answer("/v1/", R"({"success":true})");
    controller->deleteItem(post(QStringLiteral("https://example.com/a")), QStringLiteral("mag-target"));
    ASSERT_TRUE(waitForRequests("v1/social/destroy/42", 1));
    const auto destroy = requestsTo("v1/social/destroy/42")[0];
    EXPECT_EQ(destroy.method, "POST");
    EXPECT_EQ(
        formValues(destroy.body, QStringLiteral("target")), QStringList { QStringLiteral("mag-target") });
    EXPECT_EQ(formValues(destroy.body, QStringLiteral("oid")), QStringList { QStringLiteral("oid-1") });
    EXPECT_TRUE(formValues(destroy.body, QStringLiteral("text")).isEmpty());
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("itemDeleted mag-target") });
}

// A promotion's relogin answer comes two seconds later, failed or not.
TEST_F(MagazineFlipTest, APromotionsReloginIsPostedTwoSecondsLater)
{
    // The virtual clock is made current before the promotion, so the delay that the answer starts
    // is measured on it and the test need not wait in real time.
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::setCurrent(clock);
    int relogins = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSRequestReceivedReloginResponseNotification, {},
        [&](const platform::Notification&) { ++relogins; });
    // The promotion shares this link: it is expected both as the "url" field and inside the
    // generated text.
    into->setShortURLString(QStringLiteral("https://s.example/m1"));
    // Here "action" and "service" stand at the top level of the answer, not inside
    // "targetResponses" as for a flip.
    answer("/v1/social/shareWithComment",
        R"({"success":false,"errorcode":3,"action":"relogin","service":"facebook"})");
    controller->promoteMagazine(into, { QStringLiteral("facebook") }, 12);
    ASSERT_TRUE(waitForRequests("v1/social/shareWithComment/42", 1));
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("promoteFailed") });
    const auto promote = requestsTo("v1/social/shareWithComment/42")[0];
    EXPECT_EQ(formValues(promote.body, QStringLiteral("url")),
        QStringList { QStringLiteral("https://s.example/m1") });
    EXPECT_TRUE(
        formValues(promote.body, QStringLiteral("text"))[0].contains(QStringLiteral("https://s.example/m1")));
    EXPECT_EQ(relogins, 0);
    // 1.9 seconds is just short of the delay, and 0.2 more makes 2.1, just past it. Together the
    // two checks hold the delay to about two seconds.
    testsupport::advance(1.9);
    EXPECT_EQ(relogins, 0);
    testsupport::advance(0.2);
    EXPECT_EQ(relogins, 1);
    // The current clock is global; leaving the virtual one in place would stop time for whatever
    // runs next.
    platform::Clock::setCurrent(nullptr);
}
