// The phone's social card against a loopback service: its commentary and pages of comments, when
// the loading row goes, the social actions it follows, its usage events, and its close when the item
// is marked inappropriate.
#include "support/SocialTestSupport.h"

#include "items/TSItemNotifications.h"
#include "model/TSComment.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "social/TSNanoSocialCardViewController.h"
#include "social/TSSocialCardToolbar.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSNanoViewController.h"

using namespace socialtest;

namespace {

// Puts a live card controller in a 320 by 568 window and lets it fetch from HTTP handlers whose
// answers are plain fixture fields. A test changes those fields and the item first, then calls
// open(), which hands the card its item and delegate and shows it, and settle(), which pumps until
// no commentary or page request is pending. What comes out is read from the card's view, from the
// page keys the handler noted, from the words CardPresenter collects, and from the pops CardStack
// counts. Tests that depend on fetched comments must settle before they look, because open()
// returns with the first request still running.
class CardPresenter : public TSNanoSocialCardViewControllerDelegate {
public:
    void socialCardViewControllerDidFinish(TSNanoSocialCardViewController&) override
    {
        heard << QStringLiteral("finish");
    }
    void socialCardViewControllerDidSelectSection(
        TSNanoSocialCardViewController&, const std::shared_ptr<TSSectionLink>&) override
    {
        heard << QStringLiteral("section");
    }
    void socialCardViewControllerShowSectionForAuthorOfItem(
        TSNanoSocialCardViewController&, const std::shared_ptr<TSItem>&) override
    {
        heard << QStringLiteral("author");
    }
    void socialCardViewControllerDidTapShowAllLikesForItem(
        TSNanoSocialCardViewController&, const std::shared_ptr<TSItem>&) override
    {
        heard << QStringLiteral("likes");
    }
    void socialCardViewControllerDidTapShowAllSharesForItem(
        TSNanoSocialCardViewController&, const std::shared_ptr<TSItem>&) override
    {
        heard << QStringLiteral("shares");
    }
    QStringList heard;
};

// A stack of screens as the phone's navigation keeps them.
class CardStack : public TSNanoNavigationStack {
public:
    void pushViewController(const std::shared_ptr<TSNanoViewController>& controller, bool) override
    {
        controllers.push_back(controller);
    }
    // Forwards to the plain pop, so either way of leaving a screen adds one to pops.
    void popViewControllerWithHistoryAnimated(bool animated) override { popViewControllerAnimated(animated); }
    // The top is copied out before pop_back(), so the caller still owns the screen after the stack
    // has let go of it. The stack must not be empty here, as back() needs an element;
    // topViewController() is the one that answers null for an empty stack.
    std::shared_ptr<platform::ViewController> popViewControllerAnimated(bool) override
    {
        auto top = controllers.back();
        controllers.pop_back();
        ++pops;
        return top;
    }
    std::vector<std::shared_ptr<platform::ViewController>> viewControllers() const override
    {
        return controllers;
    }
    std::shared_ptr<platform::ViewController> topViewController() const override
    {
        return controllers.empty() ? nullptr : controllers.back();
    }
    // Bottom screen first, top screen last. Tests may assign the whole list to choose which screen
    // is on top, without going through a push.
    std::vector<std::shared_ptr<platform::ViewController>> controllers;
    int pops = 0;
};

class TSNanoSocialCardTest : public LoopbackSocialTest {
protected:
    void SetUp() override
    {
        LoopbackSocialTest::SetUp();
        item = sharedPost();
        item->setCanFetchCommentary(true);
        // The handlers read the fixture's fields when a request arrives, not when they are
        // registered, so a test can still replace commentaryBody, pageBody or pageStatus after
        // SetUp, provided it does so before the request goes out.
        server.server().Get("/v1/social/commentary",
            whileRunning([this](const httplib::Request&, httplib::Response& response) {
                ++commentaryRequests;
                response.set_content(commentaryBody, "application/json");
            }));
        // The number in the path only has to match. What tells one page from another is the
        // pageKey parameter, which is noted before the answer is made, so failed pages are counted
        // too.
        server.server().Get(R"(/v1/social/comments/(\d+))",
            whileRunning([this](const httplib::Request& request, httplib::Response& response) {
                pageKeys << QString::fromStdString(request.get_param_value("pageKey"));
                // A failing status still travels with the normal pageBody, so the card has to
                // judge the failure by the status and must not take in the comment that came with
                // it.
                response.status = pageStatus;
                response.set_content(pageBody, "application/json");
            }));
    }
    // The fixture's own references to the card and window go first, while the base fixture is
    // still set up; the base is torn down last.
    void TearDown() override
    {
        card.reset();
        window.reset();
        LoopbackSocialTest::TearDown();
    }
    // Item and delegate are set before the window takes the card, so they are in place when the
    // view loads. The explicit layout gives the views their frames at once, without waiting for
    // the event loop.
    void open()
    {
        card = std::make_shared<TSNanoSocialCardViewController>();
        card->setItem(item);
        card->setDelegate(presenter);
        window->setRootViewController(card);
        window->makeKeyAndVisible();
        card->view()->layoutIfNeeded();
    }
    // Reads through card, so it may be called once open() or the test itself has made one.
    const std::shared_ptr<TSNanoSocialCardView>& view() { return card->socialCardView(); }
    // The assertion leaves only this helper, not the calling test: after a timeout the layout is
    // skipped, the failure is recorded and the test carries on.
    void settle()
    {
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] { return !view()->commentaryRequest() && !view()->loadMoreCommentsRequest(); }));
        view()->layoutIfNeeded();
    }

    int commentaryRequests = 0;
    // The default answers form a chain of two: the commentary brings c1 and the key p2, and the
    // page asked for with p2 brings c2 and an empty key, which ends the paging.
    std::string commentaryBody
        = R"({"success": true, "items": [{"id": "post-1", "commentCount": 1, "commentsPageKey": "p2",
        "commentary": [{"type": "comment", "id": "c1", "authorDisplayName": "Ann", "text": "First"}]}]})";
    std::string pageBody = R"({"success": true, "items": [{"id": "post-1", "commentsPageKey": "",
        "commentary": [{"type": "comment", "id": "c2", "authorDisplayName": "Bo", "text": "Second"}]}]})";
    int pageStatus = 200;
    QStringList pageKeys;
    std::shared_ptr<TSPost> item;
    std::shared_ptr<CardPresenter> presenter = std::make_shared<CardPresenter>();
    std::shared_ptr<platform::Window> window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    std::shared_ptr<TSNanoSocialCardViewController> card;
};

TEST_F(TSNanoSocialCardTest, TheCommentaryLoadsAndThePagesFollowUntilNoKeyIsLeft)
{
    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(phone);
    item->setTitle(QStringLiteral("Flood defences at Brackwater hold"));
    open();
    // This has to be checked before settle(), which returns once the request is gone.
    ASSERT_TRUE(view()->commentaryRequest()) << "asked for on load";
    settle();
    EXPECT_EQ(view()->commentsToDisplay().size(), 1u);
    // One comment is in and the key p2 is still unused, so the loading row stays. After the next
    // load c2 makes two comments, the key is empty and the row goes.
    EXPECT_TRUE(view()->shouldShowLoadingRow());
    view()->tryLoadMoreComments();
    settle();
    EXPECT_EQ(pageKeys, QStringList { QStringLiteral("p2") });
    EXPECT_EQ(view()->commentsToDisplay().size(), 2u);
    EXPECT_FALSE(view()->shouldShowLoadingRow());
    testsupport::renderForLooking(*window, QStringLiteral("social-card-phone"));
}

TEST_F(TSNanoSocialCardTest, AFailedPageStopsThePagingForGood)
{
    // Only the page handler uses this status. The commentary still succeeds and supplies p2, so
    // the paging ends because of the failure and not for want of a key.
    pageStatus = 500;
    open();
    settle();
    view()->tryLoadMoreComments();
    settle();
    EXPECT_TRUE(view()->stopLoadingMoreComments());
    EXPECT_FALSE(view()->shouldShowLoadingRow());
    // No pumping is needed before the check: a load that starts shows its request at once, which
    // settle() relies on as well.
    view()->tryLoadMoreComments();
    EXPECT_FALSE(view()->loadMoreCommentsRequest());
}

TEST_F(TSNanoSocialCardTest, CommentaryWithoutAPageKeyStopsThePaging)
{
    // The key is left out altogether here, whereas pageBody sends it empty. Both must end the
    // paging, and here no page request is needed to find out.
    commentaryBody = R"({"success": true, "items": [{"id": "post-1", "commentCount": 0, "commentary": []}]})";
    open();
    settle();
    EXPECT_TRUE(view()->stopLoadingMoreComments());
    EXPECT_FALSE(view()->shouldShowLoadingRow());
}

TEST_F(TSNanoSocialCardTest, ThePhonesTranslucentToolbarLetsTheCommentsScrollUnderIt)
{
    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(phone);
    open();
    EXPECT_EQ(view()->commentsViewTopMargin(), TSSocialCardToolbar::kHeight);
    // The comments begin at 0, behind the toolbar, and an inset as high as the toolbar keeps the
    // first of them clear of it until they are scrolled. Moving the frame down as well would count
    // the height twice.
    EXPECT_EQ(view()->commentsView()->frame().origin.y, 0);
    EXPECT_EQ(view()->commentsView()->contentInset().top, TSSocialCardToolbar::kHeight);
}

TEST_F(TSNanoSocialCardTest, WithoutAToolbarTheCommentsStartAtTheTop)
{
    // Built by hand instead of through open(), because the toolbar must be switched off before the
    // view is loaded.
    card = std::make_shared<TSNanoSocialCardViewController>();
    card->setItem(item);
    card->setShowsToolbar(false);
    window->setRootViewController(card);
    card->view()->layoutIfNeeded();
    EXPECT_FALSE(view()->socialToolbar());
    EXPECT_EQ(view()->commentsViewTopMargin(), 0);
}

TEST_F(TSNanoSocialCardTest, OnlyANewCommentShareOrLikeOfItsItemRefreshesTheComments)
{
    open();
    settle();
    // Counted after settle(), so the fetched commentary is already included and the later
    // difference comes from the added comment alone. The list has to follow the item at once, as
    // nothing is pumped in between.
    const std::size_t shown = view()->commentsView()->comments().size();
    item->addReferredByItems({ TSComment::commentFromDictionary(
        socialJSON(R"({"type": "comment", "id": "c9", "authorDisplayName": "Cy", "text": "Later"})")) });
    EXPECT_EQ(view()->commentsView()->comments().size(), shown + 1);
    // Another item's comment changes nothing here.
    auto other = sharedPost();
    // Its own ID makes this a different item by identity as well as by object. The count must stay
    // at shown + 1, not reach shown + 2.
    other->setRemoteID(QStringLiteral("other"));
    other->addReferredByItems({ TSComment::commentFromDictionary(socialJSON(
        R"({"type": "comment", "id": "c10", "authorDisplayName": "Dee", "text": "Elsewhere"})")) });
    EXPECT_EQ(view()->commentsView()->comments().size(), shown + 1);
}

TEST_F(TSNanoSocialCardTest, MarkedInappropriateItPopsItselfOnlyWhenOnTop)
{
    auto stack = std::make_shared<CardStack>();
    open();
    card->setNanoNavigationController(stack);
    auto other = std::make_shared<TSNanoViewController>();
    // The last entry is the top, so here the card lies beneath another screen and must not pop,
    // since a pop would remove that other screen. With the order reversed, the same notification
    // takes the card off and leaves the other screen.
    stack->controllers = { card, other };
    platform::NotificationCenter::defaultCenter().post(kTSItemMarkedInappropriateNotification, item);
    EXPECT_EQ(stack->pops, 0) << "another screen on top stays";
    stack->controllers = { other, card };
    platform::NotificationCenter::defaultCenter().post(kTSItemMarkedInappropriateNotification, item);
    EXPECT_EQ(stack->pops, 1);
    EXPECT_EQ(stack->controllers.back(), other);
}

TEST_F(TSNanoSocialCardTest, AppearingAgainResumesTheSameViewEvents)
{
    open();
    card->viewDidAppear(false);
    const auto first = card->socialCardViewEventV1();
    ASSERT_TRUE(first);
    card->viewDidAppear(false);
    // The second appearance has to find the event that is already running; a fresh one would count
    // one visit as two.
    EXPECT_EQ(card->socialCardViewEventV1(), first);
    // Not on a stack any more: the events end.
    card->viewDidDisappear(false);
    EXPECT_FALSE(card->socialCardViewEventV1());
}

TEST_F(TSNanoSocialCardTest, TheToolbarsBackButtonClosesTheCard)
{
    open();
    view()->socialToolbar()->closeButtonTapped();
    // Comparing the whole list also shows that the delegate is told once and hears nothing else.
    EXPECT_EQ(presenter->heard, QStringList { QStringLiteral("finish") });
}

} // namespace
