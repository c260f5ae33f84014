/*
 * Checks sharing by mail and text message and saving pictures, with recorders in place of the
 * system composers and the photo album. A share announces itself, asks the fake shortener for a
 * short link when online, and then opens the composer or ends with an alert. The tests steer this
 * by choosing reachability, whether shortening is still needed, and how each waiting shortener
 * callback is answered. What a failed short link means depends on the item: an article mail opens
 * anyway, while a section mail and a text message stop.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootSharingFlow.h"

#include "foundation/TSStringManager.h"
#include "model/TSPicture.h"
#include "model/TSSectionItem.h"
#include "social/TSEmailFormatter.h"

#include "platform/device/MailComposer.h"
#include "platform/device/MessageComposer.h"
#include "platform/device/PhotoAlbum.h"
#include "platform/device/RecordingMailComposer.h"
#include "platform/device/RecordingMessageComposer.h"
#include "platform/device/RecordingPhotoAlbum.h"
#include "platform/graphics/Image.h"
#include "support/Pump.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

// Mail, text and album recorders are shared platform instances, so SetUp installs them and
// TearDown takes them out again to keep them from leaking into other tests.
class RootSharingFlowTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        platform::MailComposer::setShared(mail);
        platform::MessageComposer::setShared(text);
        platform::PhotoAlbum::setShared(album);
        host.feed->section()->setCanShare(true);
    }
    void TearDown() override
    {
        platform::MailComposer::setShared(nullptr);
        platform::MessageComposer::setShared(nullptr);
        platform::PhotoAlbum::setShared(nullptr);
        RootFlowTest::TearDown();
    }

    std::shared_ptr<TSRootSharingFlow> flow = std::make_shared<TSRootSharingFlow>(host);
    std::shared_ptr<platform::RecordingMailComposer> mail
        = std::make_shared<platform::RecordingMailComposer>();
    std::shared_ptr<platform::RecordingMessageComposer> text
        = std::make_shared<platform::RecordingMessageComposer>();
    std::shared_ptr<platform::RecordingPhotoAlbum> album = std::make_shared<platform::RecordingPhotoAlbum>();
};

TEST_F(RootSharingFlowTest, ASectionItemWithoutAMailAccountGetsTheNoAccountAlert)
{
    mail->setCanSendMail(false);
    host.inAppMail = true; // the in-app composer still refuses section items
    flow->presentMailComposeViewControllerForItem(
        TSSectionItem::itemWithSection(TSSection::sectionWithIdentifier(QStringLiteral("s"))),
        TSMailComposerTypeInApp);
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0].title, TSLocString(QStringLiteral("NO_EMAIL_ACCOUNT_ERROR_TITLE")));
    // The alert replaces the composer, so no message may have been recorded.
    EXPECT_TRUE(mail->messages().empty());
}

TEST_F(RootSharingFlowTest, OfflineTheComposerOpensAtOnceWithoutShortening)
{
    host.reachable = false;
    // Shortening is wanted here, so the zero requests below come from being offline and not from a
    // lack of need.
    host.shortener->needsShortening = true;
    flow->presentMailComposeViewControllerForItem(post(QStringLiteral("1")));
    EXPECT_EQ(host.shortener->requests, 0);
    ASSERT_EQ(mail->messages().size(), 1u);
    EXPECT_TRUE(mail->messages()[0].body.contains(QStringLiteral("https://news.example/1")));
    // The composer's closing and its result arrive through the event loop, so the call list is
    // complete only after pumping.
    testsupport::pumpEvents();
    // Opening always precedes closing: the share is announced, the popover and overlay go away,
    // and then the mail is hidden and its result reported.
    EXPECT_EQ(host.calls,
        (QStringList { QStringLiteral("willShowMail"), QStringLiteral("dismissPopover"),
            QStringLiteral("hideShorteningOverlay"), QStringLiteral("didHideMail"),
            QStringLiteral("mailResult 2") }));
}

// The system composer gets the formatter's subject and HTML body (the person's note above it, made
// safe for HTML) and the screen shared from as a JPEG picture.
TEST_F(RootSharingFlowTest, TheSystemMailIsTheFormattersHTMLWithTheScreenAttached)
{
    // Being offline skips the shortener, so the mail opens within the call and no callback has to
    // be answered.
    host.reachable = false;
    QImage bitmap(40, 30, QImage::Format_RGB32);
    bitmap.fill(Qt::darkBlue);
    host.screenImage = platform::Image::create(bitmap);
    flow->presentMailComposeViewControllerForItem(
        post(QStringLiteral("1")), TSMailComposerTypeSystem, {}, QStringLiteral("look <here>"));
    ASSERT_EQ(mail->messages().size(), 1u);
    const auto& message = mail->messages()[0];
    EXPECT_TRUE(message.bodyIsHTML);
    EXPECT_TRUE(message.subject.startsWith(TSLocString(QStringLiteral("ARTICLE"))))
        << message.subject.toStdString();
    EXPECT_TRUE(message.body.contains(QStringLiteral("href=\"https://news.example/1\"")))
        << message.body.toStdString();
    // The note comes first in the body, with its angle brackets escaped so that "<here>" is shown
    // as text and not read as a tag.
    EXPECT_TRUE(message.body.startsWith(QStringLiteral("look &lt;here&gt;"))) << message.body.toStdString();
    ASSERT_EQ(message.attachments.size(), 1u);
    EXPECT_EQ(message.attachments[0].fileName, QStringLiteral("TessaryCover.jpg"));
    EXPECT_EQ(message.attachments[0].mimeType, QStringLiteral("image/jpeg"));
    // These two bytes open every JPEG stream, so the data itself is checked and not just the file
    // name and type.
    EXPECT_TRUE(message.attachments[0].data.startsWith("\xFF\xD8"));
}

TEST_F(RootSharingFlowTest, AShortenerThatNeverSettlesIsGivenUpAndTheShareGoesOn)
{
    host.shortener->needsShortening = true; // answers success, yet asks again every round
    flow->presentMailComposeViewControllerForItem(post(QStringLiteral("1")));
    // Each success is followed by a new request because the need never goes away. The loop stops
    // when no callback is waiting, and its bound of five keeps the test finite even if the flow
    // went on asking.
    for (int round = 0; round < 5 && !host.shortener->callbacks.empty(); ++round)
        host.shortener->answer(nullptr);
    EXPECT_EQ(host.shortener->requests, TSRootSharingFlow::kMaxShorteningRounds);
    EXPECT_EQ(mail->messages().size(), 1u);
    // The share is announced once, however many shortening rounds it goes through.
    EXPECT_EQ(host.calls.count(QStringLiteral("willShowMail")), 1);
}

TEST_F(RootSharingFlowTest, TheShownSectionsShortLinkDressesTheFooterAndItsFailureStillOpensTheMail)
{
    // Shortened: the formatter's HTML mail names the section it came from by its short link.
    host.shortener->needsShortening = true;
    // Nothing has been sent yet at this point: the share waits for the shortener, holding on to
    // the recipient and the note.
    flow->presentMailComposeViewControllerForItem(post(QStringLiteral("1")), TSMailComposerTypeSystem,
        { QStringLiteral("bo@example.com") }, QStringLiteral("For you"));
    // The link is stored and the need switched off before the callback runs, because the flow
    // checks the need again on each answer and would otherwise start another round.
    host.feed->section()->setShortURLString(QStringLiteral("https://tsry.co/news"));
    host.shortener->needsShortening = false;
    host.shortener->answer(nullptr);
    ASSERT_EQ(mail->messages().size(), 1u);
    const auto shared = mail->messages()[0];
    EXPECT_TRUE(shared.bodyIsHTML);
    EXPECT_EQ(shared.toRecipients, QStringList { QStringLiteral("bo@example.com") });
    EXPECT_TRUE(shared.subject.startsWith(TSLocString(QStringLiteral("ARTICLE"))))
        << shared.subject.toStdString();
    // The note is set off from the formatter's HTML by two line breaks and a rule.
    EXPECT_TRUE(shared.body.startsWith(QStringLiteral("For you<br/><br/><hr/>")))
        << shared.body.toStdString();
    EXPECT_TRUE(shared.body.contains(QStringLiteral("https://tsry.co/news"))) << shared.body.toStdString();
    EXPECT_TRUE(shared.body.contains(QStringLiteral("https://news.example/1")));

    // The short link fails: the mail opens all the same, naming the home page only.
    host.calls.clear();
    // The link from the first part is removed, so the second mail cannot pick it up and pass by
    // accident.
    host.feed->section()->setShortURLString(QString());
    host.shortener->needsShortening = true;
    flow->presentMailComposeViewControllerForItem(post(QStringLiteral("2")));
    host.shortener->answer(platform::Error::create(QStringLiteral("net"), -1009));
    ASSERT_EQ(mail->messages().size(), 2u);
    // For an article the short link is an extra, so its failure raises neither an ordinary alert
    // nor the shortening alert.
    EXPECT_TRUE(host.alerts.empty());
    EXPECT_FALSE(host.calls.contains(QStringLiteral("shorteningAlert")));
    EXPECT_TRUE(mail->messages()[1].body.contains(TSEmailFormatter::tessaryHomepageURLString()));

    // A section item's mail is its section's link: without it the share ends with the alert.
    host.calls.clear();
    flow->presentMailComposeViewControllerForItem(
        TSSectionItem::itemWithSection(TSSection::sectionWithIdentifier(QStringLiteral("s"))));
    host.shortener->answer(platform::Error::create(QStringLiteral("net"), -1009));
    // Still the two article mails: the section mail was never opened.
    EXPECT_EQ(mail->messages().size(), 2u);
    // The first two entries are skipped. The rest shows the overlay being taken down before the
    // alert appears, and the share being closed even though no composer opened.
    EXPECT_EQ(host.calls.mid(2),
        (QStringList { QStringLiteral("shorteningOverlay"), QStringLiteral("hideShorteningOverlay"),
            QStringLiteral("shorteningAlert"), QStringLiteral("didHideMail") }));

    host.calls.clear();
    flow->presentMessageComposeViewControllerForItem(post(QStringLiteral("3")));
    host.shortener->answer(platform::Error::create(QStringLiteral("net"), 1));
    // The shortening alert earlier was a host call and not an entry in this list, so the text
    // message's failure is the first alert here.
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0].title, TSLocString(QStringLiteral("MESSAGE_SHARE_ERROR_TITLE")));
    EXPECT_TRUE(text->messages().empty());
    // The closing call is made on failure too, so the host is not left believing that a message is
    // still being shown.
    EXPECT_EQ(host.calls.last(), QStringLiteral("didHideMessage"));
}

TEST_F(RootSharingFlowTest, PicturesOfThePhotoServiceCannotBeSaved)
{
    struct Row {
        const char* source;
        bool savable;
    };
    // The service's bare host and its www form are both refused, while a picture from another host
    // is allowed.
    for (const Row& row : { Row { "https://500px.com/photo/1", false },
             Row { "https://www.500px.com/photo/1", false }, Row { "https://photos.example/1", true } }) {
        SCOPED_TRACE(row.source);
        auto picture = std::make_shared<TSPicture>();
        picture->setSourceURLString(QString::fromUtf8(row.source));
        EXPECT_EQ(TSRootSharingFlow::canSaveItemImageToCameraRoll(picture), row.savable);
    }
    EXPECT_FALSE(TSRootSharingFlow::canSaveItemImageToCameraRoll(post(QStringLiteral("1"))))
        << "a post without image";
}

TEST_F(RootSharingFlowTest, SavingAnImageEndsInOneToast)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    const auto image = platform::Image::create(pixels);
    flow->saveImageToCameraRoll(image);
    // Set between the two saves, so the first succeeds and the second fails.
    album->setNextError(platform::Error::create(QStringLiteral("album"), 1));
    flow->saveImageToCameraRoll(image);
    // Save results come back through the event loop, so the toasts are read after pumping.
    testsupport::pumpEvents();
    // One toast for each save, in the order of the saves, with the failure marked as an error.
    EXPECT_EQ(host.toasts,
        (QStringList { TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL")) + QStringLiteral(" (0s)"),
            TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL_ERROR")) + QStringLiteral(" (0s, error)") }));
}

TEST_F(RootSharingFlowTest, MailImagesAreScaledIntoTheDevicesBox)
{
    // Twice as wide as high: brought down to 460 wide, the factor is 0.23 and the height becomes
    // 230, so both limits below fit the same kept proportions.
    QImage pixels(2000, 1000, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    host.phone = true;
    const auto scaled = flow->shareByEmailScaledImageForImage(platform::Image::create(pixels));
    ASSERT_TRUE(scaled);
    EXPECT_LE(scaled->size().width, 460.0f);
    EXPECT_LE(scaled->size().height, 230.0f);
    QImage small(100, 50, QImage::Format_ARGB32);
    const auto unchanged = platform::Image::create(small);
    // An image that already fits comes back as the same object, neither enlarged nor copied.
    EXPECT_EQ(flow->shareByEmailScaledImageForImage(unchanged), unchanged);
}

} // namespace
