/*
 * Drives a lightbox through its pages and watches what it asks of its delegate and tells it. A tap
 * on a page's button reaches the delegate as a key, and the delegate turns the page; the
 * controller of a custom page is fetched from the delegate when that page comes and is kept for
 * later visits. The lightbox also passes on whether that controller has unsaved input, and it logs
 * one usage event from start to exit. Tests attach it to rootController and lay it out before they
 * read its frames.
 */
#include "support/RecordingUsage.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TabletScreenTest.h"

#include "notifications/TSDataLossConfirming.h"
#include "notifications/TSEmbeddedLightboxNavigationController.h"
#include "notifications/TSLightboxViewController.h"
#include "notifications/TSLightboxViewControllerDelegate.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "usage/TSUsageEventV1.h"

namespace {

// A screen of a custom page that may hold unsaved input.
class LightboxFormScreen : public platform::ViewController, public TSDataLossConfirming {
public:
    bool shouldShowDataLossConfirmationAlert() const override { return dirty; }
    bool dirty = false;
};

class LightboxRecordingDelegate : public TSLightboxViewControllerDelegate {
public:
    std::shared_ptr<platform::ViewController> customViewControllerForIdentifier(
        TSLightboxViewController&, const QString& identifier) override
    {
        // Each request is noted, so the length of asked shows whether the lightbox kept the form
        // or came back for it.
        asked << identifier;
        return form;
    }
    void lightboxViewControllerDidTapButtonWithTitle(
        TSLightboxViewController& lightbox, const QString& key) override
    {
        tapped << key;
        // The lightbox leaves turning the page to its delegate; without this call a tap on Next
        // would be reported and the page would stay.
        if (key == TSLightboxViewControlling::kButtonNext)
            lightbox.advanceToNextPage();
    }
    QStringList asked;
    QStringList tapped;
    std::shared_ptr<LightboxFormScreen> form = std::make_shared<LightboxFormScreen>();
};

class TSLightboxViewControllerTest : public testsupport::TabletScreenTest {
protected:
    // Attaches the lightbox as a child controller and lays it out at its default size. After a
    // page turn a test has to lay it out again before it compares frames.
    std::shared_ptr<TSLightboxViewController> shown(std::shared_ptr<TSLightboxViewController> lightbox)
    {
        rootController->addChildViewController(lightbox);
        lightbox->view()->setFrame(platform::Rect(
            246, 337, TSLightboxViewController::kDefaultWidth, TSLightboxViewController::kDefaultHeight));
        root->addSubview(lightbox->view());
        lightbox->didMoveToParentViewController(rootController.get());
        lightbox->view()->layoutIfNeeded();
        return lightbox;
    }
    static void tap(TSButton& button)
    {
        button.sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    }

    std::shared_ptr<LightboxRecordingDelegate> delegate = std::make_shared<LightboxRecordingDelegate>();
};

TEST_F(TSLightboxViewControllerTest, TheWelcomeTurnsPageByPageAndStopsAtEitherEnd)
{
    auto lightbox = shown(TSLightboxViewController::welcomeLightboxViewControllerWithDelegate(delegate));
    ASSERT_EQ(lightbox->pages().size(), 3u);
    EXPECT_EQ(lightbox->titleLabel()->text(), QStringLiteral("Welcome to Tessary"));
    testsupport::renderForLooking(*lightbox->view(), QStringLiteral("notifications-lightbox-welcome-1"));
    // At the first page there is nothing before it.
    lightbox->showPreviousPage();
    EXPECT_EQ(lightbox->currentPageIndex(), 0u);
    ASSERT_EQ(lightbox->buttons().size(), 1u);
    // The buttons belong to the page showing, so the second tap reads them again. If one tap
    // turned two pages, the second would land on the last page and report a key other than
    // NEXT_BUTTON.
    tap(*lightbox->buttons()[0]);
    tap(*lightbox->buttons()[0]);
    EXPECT_EQ(
        delegate->tapped, QStringList({ QStringLiteral("NEXT_BUTTON"), QStringLiteral("NEXT_BUTTON") }));
    ASSERT_EQ(lightbox->currentPageIndex(), 2u);
    lightbox->view()->layoutIfNeeded();
    EXPECT_EQ(lightbox->titleLabel()->text(), QStringLiteral("Keep your sections everywhere"));
    // The last page offers its two ways out side by side, in the footer above the dots.
    ASSERT_EQ(lightbox->buttons().size(), 2u);
    const auto notNow = lightbox->buttons()[0]->frame();
    const auto create = lightbox->buttons()[1]->frame();
    EXPECT_EQ(notNow.origin.y, create.origin.y);
    EXPECT_LT(notNow.origin.x + notNow.size.width, create.origin.x);
    EXPECT_LT(create.origin.y + create.size.height, lightbox->pageDotsView()->frame().origin.y);
    EXPECT_GT(lightbox->buttons()[0]->title().size(), 0);
    testsupport::renderForLooking(*lightbox->view(), QStringLiteral("notifications-lightbox-welcome-3"));
    // Past the last page there is nothing more.
    lightbox->advanceToNextPage();
    EXPECT_EQ(lightbox->currentPageIndex(), 2u);
    // The delegate only notes this key, so the page stays at index 2 and going back leads to index
    // 1.
    tap(*lightbox->buttons()[1]);
    EXPECT_EQ(delegate->tapped.last(), TSLightboxViewControlling::kButtonSignUpCreateAccount);
    lightbox->showPreviousPage();
    EXPECT_EQ(lightbox->currentPageIndex(), 1u);
    EXPECT_TRUE(delegate->asked.isEmpty()) << "the welcome has no custom page";
}

TEST_F(TSLightboxViewControllerTest, ACustomPageIsAskedForOnceShownInPlaceAndGuardsItsInput)
{
    auto lightbox = shown(TSLightboxViewController::firstFlipLightboxViewControllerWithDelegate(delegate));
    EXPECT_TRUE(delegate->asked.isEmpty()) << "the form is made only when its page comes";
    EXPECT_FALSE(lightbox->shouldShowDataLossConfirmationAlert());
    lightbox->advanceToNextPage();
    lightbox->view()->layoutIfNeeded();
    EXPECT_EQ(delegate->asked, QStringList { TSLightboxViewController::kEditMagazinePage });
    EXPECT_EQ(delegate->form->parentViewController(), lightbox.get());
    EXPECT_TRUE(delegate->form->view()->isDescendantOfView(lightbox->view().get()));
    EXPECT_TRUE(lightbox->titleLabel()->isHidden());
    EXPECT_TRUE(lightbox->buttons().empty());
    // Answered from the form the lightbox already holds: asked still has just one entry at the end
    // of the test.
    EXPECT_EQ(lightbox->customViewControllerForIdentifier(TSLightboxViewController::kEditMagazinePage),
        delegate->form);

    delegate->form->dirty = true;
    EXPECT_TRUE(lightbox->shouldShowDataLossConfirmationAlert());
    auto stack = TSEmbeddedLightboxNavigationController::create(lightbox);
    EXPECT_TRUE(stack->shouldShowDataLossConfirmationAlert()) << "the stack gives its top screen's answer";
    // The pushed screen does not implement TSDataLossConfirming, so the answer turns to no
    // although the form underneath is still dirty.
    stack->pushViewController(std::make_shared<platform::ViewController>(), false);
    EXPECT_FALSE(stack->shouldShowDataLossConfirmationAlert());

    // Back to the first page and on again: the form is the same one.
    lightbox->showPreviousPage();
    // Leaving the page takes the form out of the lightbox's children, yet the lightbox keeps hold
    // of it, so what was typed is still there on the way back.
    EXPECT_EQ(delegate->form->parentViewController(), nullptr);
    lightbox->advanceToNextPage();
    EXPECT_EQ(delegate->asked.size(), 1);
}

TEST_F(TSLightboxViewControllerTest, ItsUsageEventRunsFromStartToTheExitAndIsQueuedOnce)
{
    testsupport::ScopedRecordingUsage usage;
    auto lightbox = shown(TSLightboxViewController::welcomeLightboxViewControllerWithDelegate(delegate));
    lightbox->tryFinishLoggingWithExitPath(QStringLiteral("cancel"));
    EXPECT_TRUE(usage.service->events.empty()) << "nothing runs before the start";
    lightbox->tryStartLogging();
    const auto running = lightbox->usageEvent();
    lightbox->tryStartLogging();
    EXPECT_EQ(lightbox->usageEvent(), running) << "a second start keeps the running event";
    lightbox->advanceToNextPage();
    lightbox->tryFinishLoggingWithExitPath(QStringLiteral("createAccount"));
    // The first exit ends the event, so this later one neither queues a second event nor changes
    // exitPath from createAccount to cancel.
    lightbox->tryFinishLoggingWithExitPath(QStringLiteral("cancel"));
    ASSERT_EQ(usage.service->events.size(), 1u);
    const auto event = std::dynamic_pointer_cast<TSUsageEventV1>(usage.service->events[0]);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("lightboxIdentifier")).toString(),
        QStringLiteral("welcome"));
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("exitPath")).toString(),
        QStringLiteral("createAccount"));
    // The page showing at the start counts as one and the single advance adds the second.
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("pagesViewed")).toInt64(), 2);
}

TEST_F(TSLightboxViewControllerTest, TheCondensedLightboxesAreTheirOneCustomPage)
{
    for (const auto& make : { &TSLightboxViewController::createMagazineLightboxViewControllerWithDelegate,
             &TSLightboxViewController::magazineCategoryChooserLightboxViewControllerWithDelegate }) {
        // Cleared for each round, so a size of 1 below means that this lightbox asked once.
        delegate->asked.clear();
        auto lightbox = shown(make(delegate));
        SCOPED_TRACE(lightbox->identifier().toStdString());
        EXPECT_TRUE(lightbox->isCondensed());
        ASSERT_EQ(delegate->asked.size(), 1);
        EXPECT_EQ(delegate->form->view()->frame(), lightbox->view()->bounds()) << "no footer, no dots";
        // The custom page is the only one, so advancing has nowhere to go and the index stays 0.
        lightbox->advanceToNextPage();
        EXPECT_EQ(lightbox->currentPageIndex(), 0u);
        // Taken down fully before the next round attaches another lightbox to the same root.
        lightbox->view()->removeFromSuperview();
        lightbox->willMoveToParentViewController(nullptr);
        lightbox->removeFromParentViewController();
        // The old form was handed to the lightbox just removed; the next one gets a fresh form
        // with no ties to it.
        delegate->form = std::make_shared<LightboxFormScreen>();
    }
}

} // namespace
