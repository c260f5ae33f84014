#include "PanelsTestSupport.h"

#include "pad/root/TSPadComposeOverlay.h"
#include "pad/root/TSPadComposeView.h"

#include "model/TSPost.h"
#include "model/TSSectionItem.h"
#include "platform/base/Error.h"
#include "platform/ui/TextView.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"
#include "user/TSSocialRequest.h"

using platform::Keyboard;
using platform::Rect;
using namespace panelstest;

namespace {

// The tablet in portrait: 768 × 1024 points, a docked keyboard 264 high.
constexpr float kScreenHeight = 1024;
constexpr float kKeyboardHeight = 264;
constexpr float kPanelX = (768 - 620) / 2;

std::shared_ptr<TSPost> composeArticle()
{
    auto post = std::make_shared<TSPost>();
    post->setSourceURLString(QStringLiteral("https://news.example/story"));
    post->setServiceName(QStringLiteral("chirp"));
    return post;
}

std::shared_ptr<TSSocialRequest> request(TSSocialRequestType type)
{
    auto result = std::make_shared<TSSocialRequest>();
    result->setRequestType(type);
    return result;
}

class TSPadComposeOverlayTest : public PanelsTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        setTouchedWindow(window);
        overlay = TSPadComposeOverlay::create(*root);
        root->composeAccounts = { account(QStringLiteral("chirp")) };
    }
    void TearDown() override
    {
        overlay->removeAllViewsRelatedToComposeView();
        overlay.reset();
        PanelsTest::TearDown();
    }

    // Opens the panel for a new post and lets it settle on the keyboard.
    TSPadComposeView& open(std::int32_t type = TSSocialRequestTypeCompose)
    {
        overlay->showComposeForItem(composeArticle(), type);
        advance(1);
        return *overlay->composeView();
    }
    bool ignoringTouches() const { return platform::Application::shared().isIgnoringInteractionEvents(); }

    std::shared_ptr<TSPadComposeOverlay> overlay;
};

TEST_F(TSPadComposeOverlayTest, PanelRidesTheKeyboardUpAndDown)
{
    overlay->showComposeForItem(composeArticle(), TSSocialRequestTypeCompose);
    auto panel = overlay->composeView();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isEditing());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    // The keyboard's own show moved the panel onto it, with the overlay dimming the pages below.
    EXPECT_EQ(panel->frame(), Rect(kPanelX, kScreenHeight - kKeyboardHeight - 320, 620, 320));
    EXPECT_EQ(overlay->verticalKeyboardOffset(), kKeyboardHeight);
    EXPECT_FLOAT_EQ(overlay->magazineOverlayView()->alpha(), 0.5f);
    EXPECT_EQ(overlay->composeAutorotationPaddingView()->frame(),
        Rect(kPanelX, kScreenHeight - kKeyboardHeight, 620, 100));
    // Overlay, strip and panel are the front-most views, in that order.
    const auto& subviews = root->rootView()->subviews();
    ASSERT_GE(subviews.size(), 3u);
    EXPECT_EQ(subviews[subviews.size() - 3], overlay->magazineOverlayView());
    EXPECT_EQ(subviews.back(), panel);
    EXPECT_TRUE(root->called("selectedPageViewWillHide"));
    EXPECT_TRUE(root->called("dismissAllPopoversAnimated"));
    advance(1);
    EXPECT_TRUE(root->alerts.empty());
    renderForLooking(*window, QStringLiteral("compose-overlay"));

    // An undocked keyboard moves without leaving the screen: the panel stays.
    Keyboard::shared().undock(120);
    advance(1);
    EXPECT_FALSE(overlay->shouldHideComposeView() && !overlay->composeView());
    ASSERT_EQ(overlay->composeView(), panel);
    EXPECT_EQ(panel->frame().minY(), kScreenHeight - kKeyboardHeight - 320);
    Keyboard::shared().undock(0);
    advance(1);
    ASSERT_EQ(overlay->composeView(), panel);

    // A keyboard that goes to the bottom edge takes the panel down with it, and the views go.
    Keyboard::shared().hide();
    EXPECT_TRUE(overlay->shouldHideComposeView());
    EXPECT_EQ(overlay->verticalKeyboardOffset(), 0);
    advance(1);
    EXPECT_EQ(overlay->composeView(), nullptr);
    EXPECT_EQ(overlay->magazineOverlayView(), nullptr);
    EXPECT_EQ(overlay->composeAutorotationPaddingView(), nullptr);
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_TRUE(root->called("selectedPageViewWillShow"));
}

TEST_F(TSPadComposeOverlayTest, InLandscapeThePanelSitsOnTheWiderKeyboard)
{
    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::LandscapeLeft);
    window->layoutIfNeeded();
    ASSERT_EQ(root->rootView()->bounds().size, platform::Size(1024, 768));
    overlay->showComposeForItem(composeArticle(), TSSocialRequestTypeCompose);
    advance(1);
    ASSERT_NE(overlay->composeView(), nullptr);
    // The keyboard's frame arrives in portrait screen coordinates; its height is the smaller side.
    EXPECT_EQ(overlay->verticalKeyboardOffset(), 352);
    EXPECT_EQ(overlay->composeView()->frame(), Rect((1024 - 620) / 2, 768 - 352 - 320, 620, 320));
    renderForLooking(*window, QStringLiteral("compose-overlay-landscape"));

    Keyboard::shared().hide();
    EXPECT_TRUE(overlay->shouldHideComposeView());
    advance(1);
    EXPECT_EQ(overlay->composeView(), nullptr);
}

// Once the person types on a physical keyboard, the on-screen keys go and the keyboard's frame stands
// at the bottom edge with no height: the panel stays while it is written in, and goes when it is
// closed.
TEST_F(TSPadComposeOverlayTest, TypingOnAPhysicalKeyboardKeepsThePanel)
{
    auto& panel = open();
    ASSERT_TRUE(panel.isEditing());
    Keyboard::shared().setPhysicalKeyboardInUse(true);
    advance(1);
    ASSERT_EQ(overlay->composeView().get(), &panel) << "the panel stays up";
    EXPECT_TRUE(panel.isEditing());
    overlay->escapeComposeView();
    advance(1);
    EXPECT_EQ(overlay->composeView(), nullptr);
    Keyboard::shared().setPhysicalKeyboardInUse(false);
}

TEST_F(TSPadComposeOverlayTest, OpeningOverAKeyboardThatIsUpSitsOnItAtOnce)
{
    // Another text input has the keyboard up; the panel takes it over without a new show.
    auto other = platform::TextView::create(Rect(0, 0, 200, 40));
    root->pageView->addSubview(other);
    other->becomeFirstResponder();
    advance(1);
    ASSERT_TRUE(Keyboard::shared().isVisible());
    Keyboard::shared().setHandingOver(true);
    overlay->showComposeForItem(composeArticle(), TSSocialRequestTypeCompose);
    Keyboard::shared().setHandingOver(false);
    advance(1);
    ASSERT_NE(overlay->composeView(), nullptr);
    EXPECT_EQ(overlay->composeView()->frame().minY(), kScreenHeight - kKeyboardHeight - 320);
}

TEST_F(TSPadComposeOverlayTest, ClosingAsksOnlyWhenTextWouldBeLost)
{
    root->defaultText = QStringLiteral("Read this");
    auto* panel = &open(TSSocialRequestTypeShareWithComment);
    EXPECT_EQ(panel->text(), QStringLiteral("Read this"));

    // Only the default text: a tap on the dimmed pages closes it downward without a question.
    tap(platform::Point(384, 100));
    advance(0.05);
    EXPECT_TRUE(root->alerts.empty());
    EXPECT_EQ(panel->frame().minY(), kScreenHeight);
    advance(1);
    EXPECT_EQ(overlay->composeView(), nullptr);

    // Own words: asked first; cancel keeps the panel, OK closes it.
    panel = &open(TSSocialRequestTypeShareWithComment);
    panel->setText(QStringLiteral("My own words"));
    overlay->dismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
    ASSERT_EQ(root->alerts.size(), 1u);
    EXPECT_EQ(root->alerts[0].title, QStringLiteral("Discard Message?"));
    root->alerts[0].answer(QString());
    advance(1);
    ASSERT_NE(overlay->composeView(), nullptr);
    overlay->dismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
    ASSERT_EQ(root->alerts.size(), 2u);
    root->alerts[1].answer(QStringLiteral("OK"));
    // An escape while the panel goes is taken by it; once it is gone, escapes pass on.
    EXPECT_TRUE(overlay->escapeComposeView());
    EXPECT_TRUE(overlay->isComposeDismissalConfirmed());
    advance(1);
    EXPECT_EQ(overlay->composeView(), nullptr);
    EXPECT_FALSE(overlay->escapeComposeView());
}

TEST_F(TSPadComposeOverlayTest, PostingIgnoresTouchesUntilTheRequestEnds)
{
    const struct {
        const char* name;
        std::int32_t type;
        QString sendCall;
    } rows[] = {
        { "new post", TSSocialRequestTypeCompose, "composeMessageFromComposeView" },
        { "comment", TSSocialRequestTypeReply, "postCommentFromComposeView" },
        { "share on the cover", TSSocialRequestTypeShareWithComment, "shareItemFromComposeView:cover" },
    };
    root->coverSelected = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        root->calls.clear();
        auto& panel = open(row.type);
        panel.setText(QStringLiteral("Hello"));
        panel.sendButtonTapped();
        EXPECT_TRUE(root->called(row.sendCall));
        EXPECT_TRUE(panel.showsSendingSpinny());
        EXPECT_TRUE(ignoringTouches());
        // A second tap while sending sends nothing more.
        panel.sendButtonTapped();
        EXPECT_EQ(root->count(row.sendCall), 1);
        advance(2);

        // Sent: touches come back and the panel leaves upward.
        overlay->socialRequestFinished(request(TSSocialRequestType(row.type)));
        EXPECT_FALSE(ignoringTouches());
        EXPECT_EQ(panel.frame().maxY(), 0);
        advance(1);
        EXPECT_EQ(overlay->composeView(), nullptr);
    }
}

TEST_F(TSPadComposeOverlayTest, AFailedOrEndlessPostGivesThePanelBack)
{
    auto& panel = open();
    panel.setText(QStringLiteral("Hello"));
    panel.sendButtonTapped();
    ASSERT_TRUE(ignoringTouches());
    // Results of other requests change nothing.
    overlay->socialRequestFinished(request(TSSocialRequestTypeLike));
    EXPECT_TRUE(ignoringTouches());
    overlay->socialRequestFailed(request(TSSocialRequestTypeCompose), nullptr);
    EXPECT_FALSE(ignoringTouches());
    EXPECT_FALSE(panel.showsSendingSpinny());
    advance(1);
    ASSERT_EQ(overlay->composeView().get(), &panel);
    EXPECT_EQ(panel.text(), QStringLiteral("Hello"));

    // A post that never reports back does not leave the application deaf to touches.
    panel.sendButtonTapped();
    advance(TSPadComposeOverlay::kPostingBound - 1);
    EXPECT_TRUE(ignoringTouches());
    advance(2);
    EXPECT_FALSE(ignoringTouches());
    EXPECT_FALSE(panel.showsSendingSpinny());
    ASSERT_EQ(overlay->composeView().get(), &panel);
    EXPECT_EQ(panel.text(), QStringLiteral("Hello"));
    // The late answer still closes the panel as sent, and the bound ends nothing twice.
    overlay->socialRequestFinished(request(TSSocialRequestTypeCompose));
    advance(TSPadComposeOverlay::kPostingBound + 2);
    EXPECT_EQ(overlay->composeView(), nullptr);
    EXPECT_FALSE(ignoringTouches());

    // An image that failed to upload says so and ends the posting state.
    auto& again = open();
    again.sendButtonTapped();
    overlay->imageUploadFailed(request(TSSocialRequestTypeCompose), nullptr);
    ASSERT_FALSE(root->alerts.empty());
    EXPECT_EQ(root->alerts.back().title, QStringLiteral("Image Upload Failed"));
    EXPECT_FALSE(ignoringTouches());
}

TEST_F(TSPadComposeOverlayTest, WithoutAnAccountTheRevealAsksToSignIn)
{
    root->composeAccounts.clear();
    const struct {
        const char* name;
        std::int32_t type;
        QString message;
        QString loginCall;
    } rows[] = {
        { "comment", TSSocialRequestTypeReply, "Sign in to Chirp to comment.",
            "presentAccountSetupControllerWithServiceNamed:chirp" },
        { "new post", TSSocialRequestTypeCompose, "Sign in to an account to post.",
            "showAddAccountWithCompose" },
        { "share", TSSocialRequestTypeShareWithComment, "Sign in to share this.",
            "showAddAccountWithCompose" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        root->alerts.clear();
        root->calls.clear();
        open(row.type);
        ASSERT_EQ(root->alerts.size(), 1u);
        EXPECT_EQ(root->alerts[0].title, QStringLiteral("Sign in to Chirp"));
        EXPECT_EQ(root->alerts[0].message, row.message);
        root->alerts[0].answer(QStringLiteral("Sign In"));
        EXPECT_TRUE(root->called("trySetPendingSocialAction"));
        EXPECT_TRUE(root->called(row.loginCall));
        advance(1);
        EXPECT_EQ(overlay->composeView(), nullptr);
    }
    // Cancel closes the panel without a pending action.
    root->alerts.clear();
    root->calls.clear();
    open();
    root->alerts.at(0).answer(QString());
    advance(1);
    EXPECT_EQ(overlay->composeView(), nullptr);
    EXPECT_FALSE(root->called("trySetPendingSocialAction"));
}

TEST_F(TSPadComposeOverlayTest, DefaultsOfThePanel)
{
    // A section shared with a comment: the localized sentence with its name and link.
    overlay->layoutComposeView();
    auto panel = overlay->composeView();
    panel->setSocialRequestSection(panelSection(QStringLiteral("tech"), QStringLiteral("Tech")));
    panel->setLinkURLString(QStringLiteral("https://flip.example/tech"));
    EXPECT_EQ(overlay->defaultTextForComposeView(*panel, nullptr),
        QStringLiteral("Check out Tech on Tessary! https://flip.example/tech"));
    // Nothing to talk about: empty, not null.
    panel->setSocialRequestSection(nullptr);
    EXPECT_TRUE(overlay->defaultTextForComposeView(*panel, nullptr).isEmpty());
    EXPECT_FALSE(overlay->defaultTextForComposeView(*panel, nullptr).isNull());

    // The account: the person's own on the selected item's service when it can compose, else the first.
    const auto chirp = account(QStringLiteral("chirp"));
    const auto other = account(QStringLiteral("mastodon"));
    root->selected = composeArticle();
    root->accounts[QStringLiteral("chirp")] = chirp;
    root->composeAccounts = { other, chirp };
    EXPECT_EQ(overlay->defaultAccountForComposeView(*panel), chirp);
    root->composeAccounts = { other };
    EXPECT_EQ(overlay->defaultAccountForComposeView(*panel), other);
    root->composeAccounts.clear();
    EXPECT_EQ(overlay->defaultAccountForComposeView(*panel), nullptr);

    // In the in-store demo no panel opens.
    overlay->removeAllViewsRelatedToComposeView();
    root->demoMode = true;
    overlay->showComposeForItem(composeArticle(), TSSocialRequestTypeCompose);
    EXPECT_EQ(overlay->composeView(), nullptr);
    EXPECT_TRUE(root->called("showInStoreInfoViewController"));
}

TEST_F(TSPadComposeOverlayTest, ShortcutsChooseTheKindAndTheAccount)
{
    const auto chirp = std::make_shared<FakeService>(QStringLiteral("chirp"), QStringLiteral("Chirp"));
    root->accounts[QStringLiteral("chirp")] = root->composeAccounts.front();

    // A new post from the service's account.
    overlay->showComposeForService(chirp);
    ASSERT_NE(overlay->composeView(), nullptr);
    EXPECT_EQ(overlay->composeView()->socialRequestType(), TSSocialRequestTypeCompose);
    EXPECT_EQ(overlay->composeView()->socialRequestItem(), nullptr);
    EXPECT_EQ(overlay->composeView()->account(), root->composeAccounts.front());
    overlay->confirmedDismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
    advance(1);

    // The share that waited for a sign-in becomes a share with a comment.
    root->pendingShareItem = composeArticle();
    overlay->showCompose();
    ASSERT_NE(overlay->composeView(), nullptr);
    EXPECT_EQ(overlay->composeView()->socialRequestType(), TSSocialRequestTypeShareWithComment);
    EXPECT_EQ(overlay->composeView()->socialRequestItem(), root->pendingShareItem);
    // While the panel animates a second request is ignored.
    const auto first = overlay->composeView();
    overlay->commentButtonTapped(nullptr);
    EXPECT_EQ(overlay->composeView()->socialRequestType(), TSSocialRequestTypeShareWithComment);
    overlay->confirmedDismissComposeViewWithStyle(TSPadComposeView::DismissStyleCancelled);
    advance(1);

    // A comment on the button's item.
    auto commentButton = std::make_shared<TSButton>();
    const auto commented = composeArticle();
    commentButton->setContext(commented);
    overlay->commentButtonTapped(commentButton);
    ASSERT_NE(overlay->composeView(), nullptr);
    EXPECT_NE(overlay->composeView(), first);
    EXPECT_EQ(overlay->composeView()->socialRequestType(), TSSocialRequestTypeReply);
    EXPECT_EQ(overlay->composeView()->socialRequestItem(), commented);
}

TEST_F(TSPadComposeOverlayTest, SectionItemWithoutALinkIsShortenedFirst)
{
    auto item = std::make_shared<TSSectionItem>();
    overlay->showComposeForItem(item, TSSocialRequestTypeShareWithComment);
    EXPECT_EQ(overlay->composeView(), nullptr);
    EXPECT_TRUE(root->called("tryStartShowingURLShorteningProgressView"));
    ASSERT_TRUE(root->shortenDone);

    // Failed: the shortening alert, and no panel.
    std::exchange(root->shortenDone, nullptr)(platform::Error::create(QStringLiteral("test"), -1009));
    EXPECT_TRUE(root->called("stopShowingURLShorteningProgressView"));
    EXPECT_TRUE(root->called("showURLShorteningAlertViewForError"));
    EXPECT_EQ(overlay->composeView(), nullptr);

    // Shortened: the panel opens for the item.
    overlay->showComposeForItem(item, TSSocialRequestTypeShareWithComment);
    item->setShortURLString(QStringLiteral("https://sho.rt/x"));
    std::exchange(root->shortenDone, nullptr)(nullptr);
    ASSERT_NE(overlay->composeView(), nullptr);
    EXPECT_EQ(overlay->composeView()->socialRequestItem(), item);
}

} // namespace
