// The phone's compose screen against a loopback service: what the view shows for an account, the
// send and close rules, the photo under its reserved link (and its failures), and the link token.
#include "support/SocialTestSupport.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "social/TSNanoComposeViewController.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSPaperButton.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"

#include <QtGui/QImage>

using namespace socialtest;

namespace {

// Drives the compose screen through a fixture whose loopback routes reserve a link, take the photo
// and accept the post. A photo first gets a link, which joins the text; sending uploads the photo
// and only then posts the text, so tests with a photo wait until the reservation is over before
// they go on. Opening builds a new controller, while the presenter, the counters and the last
// posted message stay with the fixture. The service used last is kept in the standard user
// defaults, and the tests that leave it there remove it again.
std::shared_ptr<TSAccount> nanoAccount(const QString& service)
{
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", service }, { "userid", "42" },
        { "screenname", service + QStringLiteral("42") } }.build());
}

// Each call makes a separate image with the same look, so only comparing pointers can tell two of
// them apart.
std::shared_ptr<platform::Image> nanoPicture()
{
    QImage bitmap(40, 30, QImage::Format_RGB32);
    bitmap.fill(Qt::darkCyan);
    return platform::Image::create(bitmap, 1);
}

class ComposePresenter : public TSNanoComposeViewControllerDelegate {
public:
    void composeViewControllerDidFinish(TSNanoComposeViewController&, bool posted) override
    {
        ends.push_back(posted);
    }
    // True for a finished post and false for a closed screen, one entry for each end.
    std::vector<bool> ends;
};

class TSNanoComposeTest : public LoopbackSocialTest {
protected:
    void SetUp() override
    {
        LoopbackSocialTest::SetUp();
        server.server().Get(R"(/v1/social/reserveURL/(\d+))",
            whileRunning([this](const httplib::Request&, httplib::Response& response) {
                // Read when the request arrives, so a test can change the reservation's answer
                // while the screen is open.
                response.set_content(reserveBody, "application/json");
            }));
        server.server().Post(R"(/v1/social/imageURL/(\d+))",
            whileRunning([this](const httplib::Request&, httplib::Response& response) {
                // Counted before the status is chosen, so a refused upload counts as well.
                ++uploads;
                response.status = uploadStatus;
                response.set_content(R"({"code": 200})", "application/json");
            }));
        // Posting is answered for GET here and for POST below, and both read the message parameter
        // in the same way, so the tests do not depend on which one the screen uses.
        server.server().Get(R"(/v1/social/compose/(\d+))",
            whileRunning([this](const httplib::Request& request, httplib::Response& response) {
                composed = QString::fromStdString(request.get_param_value("message"));
                response.set_content(R"({"success": true})", "application/json");
            }));
        server.server().Post(R"(/v1/social/compose/(\d+))",
            whileRunning([this](const httplib::Request& request, httplib::Response& response) {
                composed = QString::fromStdString(request.get_param_value("message"));
                response.set_content(R"({"success": true})", "application/json");
            }));
    }
    void TearDown() override
    {
        controller.reset();
        window.reset();
        // The keyboard is one shared object, so a keyboard left up by one test would still be
        // there for the next.
        platform::Keyboard::resetForTesting();
        LoopbackSocialTest::TearDown();
    }
    // The delegate, the type, the item and the accounts are all set before the window shows the
    // controller, so the view finds them when it is built. The compose view is laid out on its own
    // at the end so that its inner frames can be read at once.
    void open(std::int32_t type, std::vector<std::shared_ptr<TSAccount>> accounts,
        std::shared_ptr<TSItem> item = nullptr)
    {
        controller = std::make_shared<TSNanoComposeViewController>();
        controller->setDelegate(presenter);
        controller->setSocialRequestType(type);
        controller->setSocialRequestItem(item);
        controller->setAccountsToChooseFrom(accounts);
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        controller->viewWillAppear(false);
        controller->view()->layoutIfNeeded();
        controller->composeView()->layoutIfNeeded();
    }
    // Valid only after open(), since it goes through the current controller. A reference kept
    // across a second open() would belong to the old screen.
    TSNanoComposeView& view() { return *controller->composeView(); }

    std::string reserveBody = R"({"code": 200, "meta": {"short": "https://tsry.co/p1"}})";
    int uploadStatus = 200;
    int uploads = 0;
    QString composed;
    std::shared_ptr<ComposePresenter> presenter = std::make_shared<ComposePresenter>();
    std::shared_ptr<platform::Window> window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    std::shared_ptr<TSNanoComposeViewController> controller;
};

TEST_F(TSNanoComposeTest, TheHeaderAndTheFootDecideWhereTheTextGoes)
{
    open(TSSocialRequestTypeCompose, { nanoAccount(QStringLiteral("facebook")) });
    const platform::Rect content = view().contentFrame();
    // The header takes the top 44 of the content, and the text starts right below it.
    EXPECT_EQ(static_cast<platform::View&>(*view().textView()).frame().origin.y, content.origin.y + 44);
    view().setHideCustomHeader(true);
    view().setHideCameraButton(true);
    view().layoutIfNeeded();
    // Asked for again because the content itself moves when the header goes; the rectangle taken
    // earlier no longer holds.
    const platform::Rect bare = view().contentFrame();
    EXPECT_EQ(bare.origin.y, 10);
    // No camera and no counted service: the text reaches the foot of the content.
    EXPECT_EQ(static_cast<platform::View&>(*view().textView()).frame().maxY(), bare.maxY());
}

TEST_F(TSNanoComposeTest, TwitterCountsAndAnEmptyShareGoesOnlyWhereACommentIsOptional)
{
    auto item = sharedPost();
    // Both halves use the same item, type and empty text, so the service alone decides whether
    // Send is on.
    open(TSSocialRequestTypeShareWithComment, { nanoAccount(QStringLiteral("renren")) }, item);
    view().setText(QString());
    EXPECT_FALSE(view().shouldShowCharacterCountLabel());
    EXPECT_TRUE(view().shouldEnableSendButton()) << "a share without a comment where one is optional";
    open(TSSocialRequestTypeShareWithComment, { nanoAccount(QStringLiteral("twitter")) }, item);
    view().setText(QString());
    EXPECT_TRUE(view().shouldShowCharacterCountLabel());
    EXPECT_FALSE(view().shouldEnableSendButton());
    // One character over the limit of 140, so the label shows 140 - 141 = -1 and Send stays off.
    view().setText(QString(141, QLatin1Char('x')));
    // Called directly so that the label's text is up to date before it is read.
    view().layoutCharacterCountLabel();
    EXPECT_EQ(view().characterCountLabel()->text(), "-1");
    EXPECT_FALSE(view().shouldEnableSendButton());
}

TEST_F(TSNanoComposeTest, TheDefaultAccountIsTheItemsServiceThenTheLastOneUsed)
{
    const auto facebook = nanoAccount(QStringLiteral("facebook"));
    const auto twitter = nanoAccount(QStringLiteral("twitter"));
    open(TSSocialRequestTypeCompose, { facebook, twitter });
    EXPECT_EQ(view().account(), facebook) << "the first offered";
    // Twitter is second in the list, so choosing it now can only come from the stored service.
    platform::UserDefaults::standard()->setObject(TSNanoComposeView::kMostRecentComposeServiceIdentifierKey,
        platform::Value(QStringLiteral("twitter")));
    EXPECT_EQ(view().defaultAccount(), twitter);
    auto item = sharedPost(QStringLiteral("facebook"));
    // The stored service is still twitter, so this shows that the item's own service comes before
    // it.
    view().setSocialRequestItem(item);
    EXPECT_EQ(view().defaultAccount(), facebook);
    // The first check of this test, which expects the first account offered, holds only while
    // nothing is stored.
    platform::UserDefaults::standard()->removeObjectForKey(
        TSNanoComposeView::kMostRecentComposeServiceIdentifierKey);
}

TEST_F(TSNanoComposeTest, ClosingAsksOnlyWhenSomethingWasWritten)
{
    open(TSSocialRequestTypeCompose, { nanoAccount(QStringLiteral("facebook")) });
    // Only the sender that the handler asks for; it is not part of the screen.
    TSPaperButton close;
    controller->composeViewCloseButtonTapped(view(), close);
    // Nothing was written, so the screen ends at once and no alert is needed.
    EXPECT_EQ(presenter->ends, std::vector<bool> { false });
    view().setText(QStringLiteral("  "));
    controller->composeViewCloseButtonTapped(view(), close);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u) << "even white space asks";
    // Index 1 throws the text away: the presenter hears a second false, and the view is left
    // empty.
    platform::AlertView::visibleAlerts().front()->tapButtonAtIndex(1);
    advance(1);
    EXPECT_EQ(presenter->ends, (std::vector<bool> { false, false }));
    EXPECT_TRUE(view().text().isEmpty());
}

TEST_F(TSNanoComposeTest, APhotoJoinsUnderItsLinkAndTheLinkIsOneToken)
{
    open(TSSocialRequestTypeCompose, { nanoAccount(QStringLiteral("facebook")) });
    view().setText(QStringLiteral("Look"));
    // The second image would be the edited one; with none given, the original is used.
    controller->imagePickerDidFinish(TSPhotoLibraryPickerViewController::Pick { nanoPicture(), nullptr });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return controller->reserveURLRequests().empty(); }));
    // A space is put between the text and the link and another after it, so typing can go on
    // without running into the link.
    EXPECT_EQ(view().text(), "Look https://tsry.co/p1 ");
    ASSERT_EQ(controller->imageForURLStrings().size(), 1u);
    EXPECT_TRUE(view().attachmentButtonShowsBadge());

    // A backspace into the link selects it whole; the next takes it and the photo.
    auto& text = *view().textView();
    // "Look " takes 0 to 4 and the 18 characters of the link take 5 to 22, so position 22 is the
    // link's last character. The change is refused, and the selection grows to start 5, length 18.
    EXPECT_FALSE(
        controller->composeViewShouldChangeTextInRange(view(), text, platform::Range(22, 1), QString()));
    EXPECT_EQ(text.selectedRange(), platform::Range(5, 18));
    // Now the range covers the whole link, so the deletion is allowed and the photo goes with it.
    // The text itself is not changed by this call.
    EXPECT_TRUE(
        controller->composeViewShouldChangeTextInRange(view(), text, platform::Range(5, 18), QString()));
    EXPECT_TRUE(controller->imageForURLStrings().empty());
    EXPECT_FALSE(view().attachmentButtonShowsBadge());
}

TEST_F(TSNanoComposeTest, TheEditedCropIsThePhotoThatGoes)
{
    open(TSSocialRequestTypeCompose, { nanoAccount(QStringLiteral("facebook")) });
    const auto original = nanoPicture();
    const auto cropped = nanoPicture();
    controller->imagePickerDidFinish(TSPhotoLibraryPickerViewController::Pick { original, cropped });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return controller->reserveURLRequests().empty(); }));
    ASSERT_EQ(controller->imageForURLStrings().size(), 1u);
    // The pictures look alike, so the pointer is what proves that the crop was kept and not the
    // original.
    EXPECT_EQ(controller->imageForURLStrings().front().second, cropped);
}

TEST_F(TSNanoComposeTest, AReservationWithoutALinkAttachesNothingAndARefusalIsTold)
{
    // A success code with an empty link: nothing can be attached, and the person is not told.
    reserveBody = R"({"code": 200, "meta": {"short": ""}})";
    open(TSSocialRequestTypeCompose, { nanoAccount(QStringLiteral("facebook")) });
    controller->reserveURLForImage(nanoPicture());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return controller->reserveURLRequests().empty(); }));
    EXPECT_TRUE(controller->imageForURLStrings().empty());
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    // This answer does contain a link, but its code is not 200. It counts as a refusal, so the
    // link is ignored and one alert appears.
    reserveBody = R"({"code": 201, "meta": {"short": "https://tsry.co/p2"}})";
    controller->reserveURLForImage(nanoPicture());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return controller->reserveURLRequests().empty(); }));
    EXPECT_TRUE(controller->imageForURLStrings().empty());
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
}

TEST_F(TSNanoComposeTest, AFailedPhotoUploadIsToldAndNothingIsPosted)
{
    uploadStatus = 500;
    open(TSSocialRequestTypeCompose, { nanoAccount(QStringLiteral("facebook")) });
    view().setText(QStringLiteral("Look"));
    controller->reserveURLForImage(nanoPicture());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return controller->reserveURLRequests().empty(); }));
    controller->handleSendButtonTapped();
    // The progress view has to be up right after the tap, otherwise the wait for its end would
    // pass before anything was sent.
    ASSERT_TRUE(controller->progressView());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !controller->progressView(); }));
    // The message is written only by the compose routes, so an empty one shows that the failed
    // upload stopped the post.
    EXPECT_TRUE(composed.isEmpty());
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(presenter->ends.empty()) << "the screen stays for another try";
}

TEST_F(TSNanoComposeTest, APostWithAPhotoUploadsItFirstThenPostsTheLinkAndRemembersTheService)
{
    open(TSSocialRequestTypeCompose, { nanoAccount(QStringLiteral("facebook")) });
    view().setText(QStringLiteral("Look"));
    controller->reserveURLForImage(nanoPicture());
    // The link must be in the text before Send, since the posted message is checked for it further
    // down.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return controller->reserveURLRequests().empty(); }));
    controller->handleSendButtonTapped();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !presenter->ends.empty(); }));
    EXPECT_EQ(uploads, 1);
    EXPECT_TRUE(composed.contains(QStringLiteral("https://tsry.co/p1")));
    EXPECT_EQ(presenter->ends, std::vector<bool> { true });
    // The service is stored under the key that defaultAccount() consults, so a later screen
    // without an item starts with it.
    EXPECT_EQ(platform::UserDefaults::standard()->stringForKey(
                  TSNanoComposeView::kMostRecentComposeServiceIdentifierKey),
        "facebook");
    platform::UserDefaults::standard()->removeObjectForKey(
        TSNanoComposeView::kMostRecentComposeServiceIdentifierKey);
}

TEST_F(TSNanoComposeTest, OnAPhoneTheKeyboardComesUpAndTheBottomRowStaysAboveIt)
{
    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    // Set before open() so that the screen is built for a phone from the start.
    platform::DeviceInfo::setCurrentForTesting(phone);
    open(TSSocialRequestTypeShareWithComment, { nanoAccount(QStringLiteral("twitter")) }, sharedPost());
    // Lets time pass so that the keyboard has come up before its frame is read.
    advance(1);
    ASSERT_TRUE(platform::Keyboard::shared().isVisible());
    const float keyboardTop = platform::Keyboard::shared().frame().origin.y;
    // 568 is the height of the fixture's window, so the docked keyboard sits at its bottom edge.
    EXPECT_EQ(keyboardTop, 568 - platform::Keyboard::dockedHeight(false));
    const auto& count = *view().characterCountLabel();
    // Converting to no view gives window coordinates, which can be compared with the keyboard's
    // top; the label's own frame is relative to its parent.
    EXPECT_LE(count.convertRectToView(count.bounds(), nullptr).maxY(), keyboardTop);
    EXPECT_LE(view().convertRectToView(view().bounds(), nullptr).maxY(), keyboardTop);
    testsupport::renderForLooking(*window, QStringLiteral("social-compose-phone"));
}

} // namespace
