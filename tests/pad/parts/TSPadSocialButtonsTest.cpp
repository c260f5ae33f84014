// The social buttons where the tablet's item views place them once installed: the row at the foot of
// an opened item and the flip button in the corner of one that is not open, each acting on the view's
// item through the responder chain.
#include "support/SocialTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "items/TSAttributionController.h"
#include "items/TSItemViewCollaborators.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSMediaItemView.h"
#include "pad/items/TSPadItemViewCollaborators.h"
#include "pad/items/TSPostView.h"
#include "pad/items/TSSectionItemView.h"
#include "pad/parts/TSPadSocialButtons.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "social/TSCuratorButton.h"
#include "social/TSLikeButton.h"
#include "social/TSSocialButtonRowAdapter.h"
#include "support/ui/Geometry.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"

using namespace socialtest;
using platform::Point;
using platform::Rect;

namespace {

// The grid's side of an item view: the comment button's tap comes here.
class CommentOwner : public TSItemViewDelegate {
public:
    void didTapCommentButton(TSItemView&, platform::View*, const std::shared_ptr<TSItem>& item) override
    {
        commented.push_back(item);
    }
    std::vector<std::shared_ptr<TSItem>> commented;
};

// A tablet window whose page (a listening view, standing for the root controller) holds the item
// views, with the item views' decorations and the social buttons installed as the application's
// start installs them.
class TSPadSocialButtonsTest : public SocialTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        ts_loadCustomFonts();
        TSAttributedText::install();
        TSAttributionController::install();
        platform::Application::resetForTesting();
        window = platform::Window::create();
        window->makeKeyAndVisible();
        controller = std::make_shared<platform::ViewController>();
        platform::ViewController::installAsRoot(*window, controller);
        window->layoutIfNeeded();
        page->setFrame(controller->view()->bounds());
        page->setBackgroundColor(TSColorPalette::pageColor());
        controller->view()->addSubview(page);
        setTouchedWindow(window);
        TSPadItemViewCollaborators::install();
        TSPadSocialButtons::install();
    }
    void TearDown() override
    {
        TSPadSocialButtons::uninstall();
        TSItemViewCollaborators::resetMakersForTesting({});
        TSMediaItemView::setPrimarySourceStrip({});
        TSSectionItemView::resetPartsForTesting({});
        page->removeFromSuperview();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        TSAttributionRules::setShared(nullptr);
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("ShowFlipButton"));
        TSPreferences::resetSharedInstanceForTesting();
        SocialTest::TearDown();
    }

    std::shared_ptr<TSPostView> postView(const Rect& frame)
    {
        auto view = TSPostView::create(frame);
        view->setDelegate(owner);
        view->setFeed(std::make_shared<TSFeed>(QStringLiteral("news")));
        view->setPost(post);
        page->addSubview(view);
        view->layoutIfNeeded();
        return view;
    }

    Point centreInWindow(const platform::View& view) const
    {
        return view.convertPointToView(Point(view.bounds().midX(), view.bounds().midY()), nullptr);
    }

    std::shared_ptr<TSPost> post = [] {
        auto p = sharedPost();
        p->setTitle(QStringLiteral("Rivers return to the old city as the dams come down"));
        p->setText(QStringLiteral("After forty years under concrete, the two rivers that gave the old "
                                  "city its name run in the open again. Herons came back within a week."));
        return p;
    }();
    std::shared_ptr<CommentOwner> owner = std::make_shared<CommentOwner>();
    std::shared_ptr<ListeningView> page = std::make_shared<ListeningView>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
};

// Opened with the button-row style, the detail shows the row 18 points in from the right and 7 up
// from the bottom, grey, as large as its buttons need; a tap on a button (or just beside it, within
// its touch area) acts on the view's item, up to the root for a like and in the item view itself for
// a comment.
TEST_F(TSPadSocialButtonsTest, AnOpenedItemShowsTheRowAtItsFootActingOnItsItem)
{
    auto view = postView(Rect(0, 0, 768, 960));
    view->setSocialBarStyle(TSItemView::kSocialBarButtons);
    view->setSelected(true);
    view->layoutIfNeeded();

    auto* adapter = dynamic_cast<TSSocialButtonRowAdapter*>(view->socialButtonView().get());
    ASSERT_TRUE(adapter) << "the detail shows no button row";
    const auto& row = adapter->rowView();
    EXPECT_EQ(row->item(), post) << "the row acts on the card's author, here the post itself";
    EXPECT_EQ(row->style(), 3u);
    const float width = TSSocialButtonView::widthForItem(post, nullptr);
    EXPECT_GT(width, 0);
    EXPECT_TRUE(testsupport::near(
        adapter->frame(), Rect(768 - 18 - width, 960 - 7 - TSSocialButtonView::kHeight, width, 40)));
    EXPECT_TRUE(testsupport::near(row->frame(), adapter->bounds()));
    EXPECT_FLOAT_EQ(adapter->alpha(), 1);
    // The card of the row style waits just below the view, behind the row in the subview order.
    ASSERT_TRUE(view->socialCardView());
    EXPECT_FLOAT_EQ(view->socialCardView()->frame().minY(), 960);

    row->layoutIfNeeded();
    ASSERT_TRUE(row->likeButton() && !row->likeButton()->isHidden());
    ASSERT_TRUE(row->commentButton() && !row->commentButton()->isHidden());
    ASSERT_TRUE(row->curatorButton() && !row->curatorButton()->isHidden());
    EXPECT_FLOAT_EQ(row->curatorButton()->frame().maxX(), width) << "the flip button ends the row";
    testsupport::renderForLooking(*view, QStringLiteral("opened-item-with-social-button-row"));

    tap(centreInWindow(*row->likeButton()));
    EXPECT_EQ(page->heard, QStringList { QStringLiteral("likeButtonTapped:") });
    ASSERT_EQ(page->contexts.size(), 1u);
    EXPECT_EQ(page->contexts[0], post);

    tap(centreInWindow(*row->commentButton()));
    ASSERT_EQ(owner->commented.size(), 1u) << "the item view answers the comment button";
    EXPECT_EQ(owner->commented[0], post);

    // The buttons' touch areas reach beyond the row's bounds; a touch there still finds the button.
    const auto& like = *row->likeButton();
    const float below = adapter->bounds().maxY() + 2;
    ASSERT_GT(like.frame().maxY() + 16, below) << "the like button's touch area ends within the row";
    tap(adapter->convertPointToView(Point(like.frame().midX(), below), nullptr));
    EXPECT_EQ(page->heard.size(), 2);
    EXPECT_EQ(page->heard.value(1), QStringLiteral("likeButtonTapped:"));

    // Closed again, the detail's row goes.
    view->setSelected(false);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->socialButtonView());
}

// A view in the grid carries the flip button 10 points in from its top right corner (its bottom right
// one when laid out full bleed to the top) while flipping is allowed; the button is the row's own flip
// button, and its tap asks the root, once, to flip the view's item.
TEST_F(TSPadSocialButtonsTest, AnUnselectedViewShowsTheFlipButtonInItsCorner)
{
    const struct {
        const char* name;
        bool fullBleedToTop;
        bool flippingAllowed;
        bool itemCanFlip;
    } rows[] = {
        { "top right", false, true, true },
        { "full bleed: bottom right", true, true, true },
        { "flip button turned off", false, false, true },
        { "item that cannot be flipped", false, true, false },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        platform::UserDefaults::standard()->setBool(QStringLiteral("ShowFlipButton"), r.flippingAllowed);
        post->setCanShareLink(r.itemCanFlip);
        page->heard.clear();
        page->contexts.clear();
        auto view = postView(Rect(24, 40, 360, 300));
        view->setLayoutFullBleedToTopUnselected(r.fullBleedToTop);
        view->setNeedsLayout();
        view->layoutIfNeeded();
        if (!r.flippingAllowed || !r.itemCanFlip) {
            EXPECT_FALSE(view->curatorButton());
            view->removeFromSuperview();
            continue;
        }
        auto* button = dynamic_cast<TSCuratorButton*>(view->curatorButton().get());
        ASSERT_TRUE(button) << "no flip button in the corner";
        const auto icon = TSCuratorButton::imageForStyle(0, false, button->backgroundColor());
        ASSERT_TRUE(icon);
        const auto size = icon->size();
        const float y = r.fullBleedToTop ? 300 - size.height - 10 : 10;
        EXPECT_TRUE(
            testsupport::near(button->frame(), Rect(360 - size.width - 10, y, size.width, size.height)));
        EXPECT_EQ(button->style(), 0u);
        EXPECT_EQ(button->context(), post);
        EXPECT_FLOAT_EQ(button->alpha(), 1);
        if (!r.fullBleedToTop)
            testsupport::renderForLooking(*view, QStringLiteral("unselected-item-with-flip-button"));

        tap(centreInWindow(*button));
        EXPECT_EQ(page->heard, QStringList { QStringLiteral("showFlipToMagazineView:") });
        ASSERT_EQ(page->contexts.size(), 1u);
        EXPECT_EQ(page->contexts[0], post);
        view->removeFromSuperview();
    }
}

} // namespace
