/*
 * Drives the phone content guide in a window of its own and checks which screens its rows push,
 * what its delegate hears, what a visit logs and how the root list follows the user and the
 * edition. A test calls open(), selects rows through the picker's table callback, then reads the
 * top of the stack or the recorder's event strings. The current user, the default section manager,
 * the user defaults, the hinting object and the visible alerts are shared beyond one test, so what
 * a test puts there has to be put back. Work that the guide defers to a later turn is let through
 * with advance() before the result is read.
 */
#include "guide/GuideTestSupport.h"

#include "guide/TSContentGuideDataSource.h"
#include "guide/TSContentGuideEditionPickerButton.h"
#include "guide/TSFavoritesSectionPickerViewController.h"
#include "guide/TSSearchBar.h"
#include "phone/guide/TSNanoAccountPickerViewController.h"
#include "phone/guide/TSNanoContentGuideViewController.h"
#include "phone/guide/TSNanoFeaturedPickerViewController.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "platform/base/UserDefaults.h"
#include "profiles/TSProfileListViewController.h"
#include "profiles/TSProfileViewController.h"
#include "user/TSUser.h"

#include "model/TSFeed.h"
#include "model/TSNotification.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionLink.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"
#include "notifications/TSNotificationListViewController.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageEventV1.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/RecordingUsage.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSHinting.h"

#include <gtest/gtest.h>

namespace {

// The phone's own stack as the guide sees it: the top screen's view fills the window.
class GuideNanoStack : public TSNanoNavigationStack, public std::enable_shared_from_this<GuideNanoStack> {
public:
    explicit GuideNanoStack(std::shared_ptr<platform::Window> window)
        : window_(std::move(window))
    {
    }
    // Takes the covered screen's view out of the window but sends that screen no disappear
    // callbacks, unlike a pop. A test that depends on those callbacks has to call them itself.
    void pushViewController(const std::shared_ptr<TSNanoViewController>& controller, bool) override
    {
        if (!controller)
            return;
        if (auto top = topViewController())
            top->view()->removeFromSuperview();
        // The controller must know its stack before show() loads its view and runs its appear
        // callbacks. shared_from_this() also requires that the stack is already owned by a
        // shared_ptr, which make_shared in open() provides.
        controller->setNanoNavigationController(shared_from_this());
        stack_.push_back(controller);
        show(controller);
    }
    void popViewControllerWithHistoryAnimated(bool animated) override { popViewControllerAnimated(animated); }
    std::shared_ptr<platform::ViewController> popViewControllerAnimated(bool) override
    {
        // The root screen stays: with one screen or none there is nothing to go back to, and the
        // caller gets null.
        if (stack_.size() < 2)
            return nullptr;
        // This copy keeps the controller alive after pop_back() drops the stack's reference, so
        // that viewDidDisappear can still be called and the controller returned.
        auto top = stack_.back();
        top->viewWillDisappear(false);
        top->view()->removeFromSuperview();
        stack_.pop_back();
        top->viewDidDisappear(false);
        // The uncovered screen is shown like a new one, so its appear callbacks run again after
        // every pop.
        show(stack_.back());
        return top;
    }
    std::vector<std::shared_ptr<platform::ViewController>> viewControllers() const override
    {
        // Builds a new vector of base-class pointers, so a caller can go on iterating over it
        // while the stack itself changes.
        return { stack_.begin(), stack_.end() };
    }
    std::shared_ptr<platform::ViewController> topViewController() const override
    {
        return stack_.empty() ? nullptr : stack_.back();
    }

private:
    // The order matters: the view has its frame and its window before viewWillAppear, and layout
    // is finished before viewDidAppear, so code in the latter can rely on final frames.
    void show(const std::shared_ptr<TSNanoViewController>& controller)
    {
        controller->view()->setFrame(window_->bounds());
        window_->addSubview(controller->view());
        controller->viewWillAppear(false);
        window_->layoutIfNeeded();
        controller->viewDidAppear(false);
    }
    std::shared_ptr<platform::Window> window_;
    // The root comes first and the visible screen last. These references own the screens, the
    // guide included.
    std::vector<std::shared_ptr<TSNanoViewController>> stack_;
};

// Turns delegate calls into strings such as "pick:paper/locked", in the order they arrive.
// Comparing the whole list therefore checks what was reported, how often, and that nothing else
// came with it.
class GuideRecorder : public TSNanoContentGuideViewControllerDelegate,
                      public TSProfileViewControllerDelegate {
public:
    void profileViewControllerDidPickSection(
        TSProfileViewController&, const std::shared_ptr<TSSection>& section, const QString&) override
    {
        // The prefix differs from the guide's own "pick:", so a section chosen on a profile cannot
        // pass for one chosen in the guide.
        events << QStringLiteral("profilePick:") + section->identifier();
    }
    void contentGuideViewControllerDidPickSection(
        TSNanoContentGuideViewController&, const std::shared_ptr<TSSection>& section, const QString&) override
    {
        events << QStringLiteral("pick:") + section->identifier();
    }
    void contentGuideViewControllerDidTryPickingDisabledSection(
        TSNanoContentGuideViewController&, const std::shared_ptr<TSSection>& section) override
    {
        events << QStringLiteral("disabled:") + section->identifier();
    }
    void contentGuideViewControllerDidTapSearchView(TSNanoContentGuideViewController&, TSSearchBar&) override
    {
        events << QStringLiteral("search");
    }
    // Records service and origin together, so "twitter" with the origin "guide" gives
    // "signIn:twitter:guide". The answer is whatever signInScreen holds, which is null until a
    // test sets it.
    std::shared_ptr<platform::ViewController> contentGuideViewControllerSignInViewControllerForServiceNamed(
        TSNanoContentGuideViewController&, const QString& serviceName, const QString& usageOrigin,
        const QString&) override
    {
        events << QStringLiteral("signIn:") + serviceName + QLatin1Char(':') + usageOrigin;
        return signInScreen;
    }
    QStringList events;
    std::shared_ptr<platform::ViewController> signInScreen;
};

// Holds one guide at a time. The window, the stack and the guide exist between open() and close(),
// while the recorder lasts for the whole test and keeps its events across several openings.
class NanoContentGuideTest : public guidetest::GuideTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the shipped guide and the phone
        // setting are laid over its state and are gone from use before it ends.
        GuideTest::SetUp();
        installShippedContentGuide();
        setPhone(true);
    }
    void TearDown() override
    {
        // An alert outlives the test that raised it, and a test here counts the visible alerts
        // exactly, so leftovers are cancelled without animation before the screens go.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        close();
        GuideTest::TearDown();
    }
    // Builds everything anew for the given screen size. It can be called more than once in a test,
    // with close() in between.
    void open(platform::Size size = platform::Size(320, 568))
    {
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(2);
        device->setScreenSize(QSizeF(size.width, size.height));
        // The device is replaced before the window and the guide are made, so the screen size it
        // reports agrees with the window's bounds from the start.
        platform::DeviceInfo::setCurrentForTesting(device);
        window = platform::Window::create(platform::Rect(platform::Point(), size));
        window->makeKeyAndVisible();
        stack = std::make_shared<GuideNanoStack>(window);
        guide = std::make_shared<TSNanoContentGuideViewController>();
        // Delegate and bar setting come before the push, because the push loads the guide's view
        // and runs its appear callbacks.
        guide->setDelegate(recorder);
        guide->setShowCustomNavBar(true);
        stack->pushViewController(guide, false);
        advance(0.1);
    }
    // Gives null when the top screen is not a wrapped picker, for instance the guide itself or a
    // profile, so callers check the result before using it.
    std::shared_ptr<TSSectionPickerViewController> topPicker() const
    {
        auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(stack->topViewController());
        return screen ? screen->sectionPicker() : nullptr;
    }
    // Looks the row up by its section's identifier, so tests do not depend on row numbers, then
    // calls the selection callback directly. A missing row ends this helper with a fatal failure,
    // but gtest still continues the calling test after it.
    void tapRow(const std::shared_ptr<TSSectionPickerViewController>& picker, const QString& identifier)
    {
        const auto path = picker->indexPathForSection(picker->sectionWithIdentifier(identifier));
        ASSERT_FALSE(path.isNull()) << identifier.toStdString();
        picker->didSelectRowAtIndexPath(*picker->tableView(), path);
        advance(0.1);
    }
    // Draws at twice the size, the same scale that open() gives the device.
    void look(const QString& name) { testsupport::renderForLooking(*window, name, 2); }
    // The screens' views leave the window before their controllers go: a table laid out later
    // must not ask a controller that is gone.
    void close()
    {
        // The null checks let close() run twice: a test may close its own guide, and TearDown
        // closes again afterwards.
        if (stack)
            for (const auto& controller : stack->viewControllers())
                controller->view()->removeFromSuperview();
        if (window)
            window->setHidden(true);
        // These resets drop the fixture's own references. The stack holds the window and the guide
        // as well, so neither can go before the stack does.
        window.reset();
        guide.reset();
        stack.reset();
    }

    std::shared_ptr<GuideRecorder> recorder = std::make_shared<GuideRecorder>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<GuideNanoStack> stack;
    std::shared_ptr<TSNanoContentGuideViewController> guide;
};

TEST_F(NanoContentGuideTest, TheSearchBoxSitsOverTheRootListAndOnlyHandsOverToSearch)
{
    // Two widths show that the bar follows the screen: with 10 points on either side it is 300
    // wide on a 320 screen and 355 on a 375 one.
    for (const platform::Size size : { platform::Size(320, 568), platform::Size(375, 667) }) {
        open(size);
        const auto container = guide->searchContainerView()->frame();
        EXPECT_EQ(container.size.height, TSNanoContentGuideViewController::kSearchContainerHeight);
        const auto bar = guide->searchBar()->frame();
        EXPECT_EQ(bar.origin.x, 10);
        EXPECT_EQ(bar.size.width, size.width - 20);
        // The list starts exactly where the search container ends, so neither covers the other and
        // no gap is left.
        EXPECT_EQ(guide->rootSectionPickerViewController()->view()->frame().origin.y, container.maxY());
        EXPECT_TRUE(guide->rootSectionPickerViewController()->sectionWithIdentifier(
            TSContentGuideDataSource::kFeaturedIdentifier));
        look(QStringLiteral("guide-phone-content-guide-%1x%2").arg(int(size.width)).arg(int(size.height)));
        close();
    }
    open();
    // Returning false refuses the editing session, which is why the field does not become first
    // responder. The list of exactly one event also shows that the two earlier openings reported
    // nothing.
    EXPECT_FALSE(guide->textFieldShouldBeginEditing(*guide->searchBar()->searchTextField()));
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("search") });
    EXPECT_FALSE(guide->searchBar()->searchTextField()->isFirstResponder());
}

TEST_F(NanoContentGuideTest, RowsOpenScreensOfTheirOwnAndAPickReachesTheDelegateWithItsPath)
{
    // Recording starts before open(), because the guide already holds the usage event of the visit
    // once it is open.
    testsupport::ScopedRecordingUsage usage;
    open();
    ASSERT_TRUE(guide->usageEvent());
    const auto root = guide->rootSectionPickerViewController();
    // A category drills into a picker of its sections, a screen of the stack in the guide's context.
    const auto category = root->sectionList()->groups().back()->sections().front();
    // The last group's first section is used as a category, so this test needs a shipped guide in
    // which that section has sections of its own.
    tapRow(root, category->identifier());
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_TRUE(TSNanoContentGuideViewController::isContentGuideScreen(stack->topViewController().get()));
    auto picker = topPicker();
    ASSERT_TRUE(picker);
    // The picker shows the category's own list object, not a copy with the same contents.
    EXPECT_EQ(picker->sectionList(), category->subSectionList());
    look(QStringLiteral("guide-phone-content-guide-category"));
    const auto picked = picker->sectionList()->sections().front();
    // The chosen section must be a leaf. One that can be drilled into would open another screen
    // instead of being reported as a pick.
    ASSERT_FALSE(picker->canDrillDownIntoSection(picked));
    tapRow(picker, picked->identifier());
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("pick:") + picked->identifier() });
    // The guide remembers the group in which the path began, although the pick itself was made one
    // screen further in.
    EXPECT_EQ(guide->selectionPathRootGroupIdentifier(), category->groupIdentifier());

    // Leaving the guide ends the visit: the rows drilled into and the path of the pick are logged.
    stack->popViewControllerAnimated(false);
    // The guide is the root of this stack and cannot be popped, so its leaving is played by hand:
    // the disappear callback, the view's removal, then the attempt to log.
    guide->viewWillDisappear(false);
    guide->view()->removeFromSuperview();
    guide->tryFinishUsageEventLogging();
    const auto event = usage.service->last<TSUsageEventV1>(QStringLiteral("navigation"));
    ASSERT_TRUE(event) << usage.service->identifiers().join(' ').toStdString();
    // Two rows were tapped but one selection is logged: drilling into the category counts, and the
    // final pick is told by the path instead.
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("selections")).elements().size(), 1u);
    const auto path = event->interactionDataValueForKey(QStringLiteral("selectionPath")).elements();
    // Stops the test before elements 1 and 2 are read, since reading past the end of a shorter
    // path would be undefined.
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[1].toString(), picked->displayName());
    EXPECT_EQ(path[2].toString(), picked->identifier());
}

TEST_F(NanoContentGuideTest, AVisitWithoutAPickLogsItsSelectionsButNoPath)
{
    testsupport::ScopedRecordingUsage usage;
    open();
    // Ends the visit at once, with no row tapped since the guide opened.
    guide->tryFinishUsageEventLogging();
    const auto event = usage.service->last<TSUsageEventV1>(QStringLiteral("navigation"));
    ASSERT_TRUE(event);
    // The selections key is there even for an idle visit, while the path key is left out
    // altogether and reads as an invalid value. A reader of the event can so tell the two cases
    // apart.
    EXPECT_TRUE(event->interactionDataValueForKey(QStringLiteral("selections")).isArray());
    EXPECT_FALSE(event->interactionDataValueForKey(QStringLiteral("selectionPath")).isValid());
}

TEST_F(NanoContentGuideTest, TheFixedRowsOpenTheirScreens)
{
    open();
    const auto root = guide->rootSectionPickerViewController();
    // Pairs a row with a check of the screen it should open. The check gets the screen without its
    // picker wrapper.
    struct Row {
        QString identifier;
        std::function<bool(const std::shared_ptr<platform::ViewController>&)> opens;
    };
    const Row rows[] = {
        { TSContentGuideDataSource::kAccountsIdentifier,
            [](const auto& c) {
                return std::dynamic_pointer_cast<TSNanoAccountPickerViewController>(c) != nullptr;
            } },
        { TSContentGuideDataSource::kProfileIdentifier,
            [this](const auto& c) {
                // The person's own profile, reporting to the guide's delegate.
                const auto profile = std::dynamic_pointer_cast<TSProfileViewController>(c);
                // The recorder implements two delegate interfaces, so the cast names the one that
                // a profile reports to before the addresses are compared.
                return profile && profile->isOwnProfile()
                    && profile->delegate().get()
                    == static_cast<TSProfileViewControllerDelegate*>(recorder.get());
            } },
        { TSContentGuideDataSource::kFeaturedIdentifier,
            [](const auto& c) {
                return std::dynamic_pointer_cast<TSNanoFeaturedPickerViewController>(c) != nullptr;
            } },
    };
    for (const Row& row : rows) {
        // Adds the row's identifier to a failure message, as the same lines run for each entry of
        // the table.
        SCOPED_TRACE(row.identifier.toStdString());
        tapRow(root, row.identifier);
        // A picker comes inside a screen of the stack; a screen of its own comes as it is.
        const auto top = stack->topViewController();
        // Null here means that the screen was pushed without a wrapper, in which case the top
        // controller itself is checked.
        const auto wrapped = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(top);
        EXPECT_TRUE(row.opens(wrapped ? wrapped->screen() : top));
        // Keeps the part after the last slash, so "a/b" would give "b" and the picture's name
        // contains no directory separator.
        look(QStringLiteral("guide-phone-content-guide-") + row.identifier.section('/', -1));
        // Going back to the guide keeps the stack at its root for the next row, so each entry
        // starts from the same place.
        stack->popViewControllerAnimated(false);
    }
    // A path through a fixed row: the screen the root pushes; one leading nowhere: the guide.
    auto pushed = guide->viewControllerToPushForSelectedSectionIdentifierPath(
        { TSContentGuideDataSource::kAccountsIdentifier });
    ASSERT_TRUE(std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(pushed));
    EXPECT_TRUE(TSNanoContentGuideViewController::isContentGuideScreen(pushed.get()));
    // An identifier that no row has gives the guide itself rather than null, so the caller still
    // has a screen to push.
    EXPECT_EQ(
        guide->viewControllerToPushForSelectedSectionIdentifierPath({ QStringLiteral("nowhere") }), guide);
}

// The person's own list, on a phone screen of its own, points its editing hint at the bar's Edit
// item when it appears.
TEST_F(NanoContentGuideTest, TheOwnSectionsListHintsAtEditingFromTheBarsEditItem)
{
    // Notes the tags of the hints asked for and draws nothing, so the test can look at them after
    // the screen has appeared.
    struct RecordingHinting : TSHinting {
        QStringList tags;
        void showHintWithTag(platform::View&, const QString& tag) override { tags << tag; }
    };
    auto hinting = std::make_shared<RecordingHinting>();
    // Installed before any screen appears, because hints are asked for while a push is running.
    TSHinting::setShared(hinting);
    open();
    auto favorites = std::make_shared<TSFavoritesSectionPickerViewController>();
    // The Edit item has to be on the bar before the push: the appear callbacks run inside it, and
    // the hint needs the item to point at.
    favorites->navigationItem()->setRightBarButtonItem(favorites->editButtonItem());
    stack->pushViewController(std::make_shared<TSNanoPickerScreenViewController>(favorites), false);
    // Looks for the one tag instead of comparing the whole list, so hints from other screens do
    // not matter.
    EXPECT_TRUE(hinting->tags.contains(QStringLiteral("CGEditTessary")));
    // The hinting object is shared by the whole process, so the recorder is taken out again before
    // the next test.
    TSHinting::setShared(nullptr);
}

// The featured sections come with the button that names the edition; a new edition covers the
// screen until its guide arrives, and a failed download says so.
TEST_F(NanoContentGuideTest, TheFeaturedListNamesTheEditionAndWaitsForANewOne)
{
    open();
    tapRow(guide->rootSectionPickerViewController(), TSContentGuideDataSource::kFeaturedIdentifier);
    auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(stack->topViewController());
    ASSERT_TRUE(screen);
    auto featured = std::dynamic_pointer_cast<TSNanoFeaturedPickerViewController>(screen->screen());
    ASSERT_TRUE(featured);
    ASSERT_TRUE(featured->showEditionPickerButton());
    auto button = featured->editionPickerButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(featured->tableView()->tableFooterView(), button);
    EXPECT_EQ(button->frame().size.height, TSContentGuideEditionPickerButton::kHeight);
    // The label and arrow frames read below are up to date only after a layout pass.
    button->layoutIfNeeded();
    EXPECT_EQ(button->selectedEditionLabel()->text(), QStringLiteral("Edition: English (US)"));
    // The labels end 12 points left of the arrow, at the content's right edge.
    EXPECT_NEAR(button->arrowView()->frame().maxX(), button->bounds().size.width - 12, 0.01);
    // In a button 320 points wide the arrow ends at 308, and if it started at 300 the label would
    // end at 288. The tolerance allows for rounding in the frames.
    EXPECT_NEAR(
        button->selectedEditionLabel()->frame().maxX(), button->arrowView()->frame().origin.x - 12, 0.01);
    look(QStringLiteral("guide-phone-content-guide-featured-edition"));

    const auto manager = TSSectionManager::defaultManager();
    const platform::Value editions = manager->contentGuideEditions();
    // Both of the first two editions are used: the second to leave the current one, the first to
    // come back to it.
    ASSERT_GE(editions.elements().size(), 2u);
    const platform::Value british = editions.elements().at(1);
    manager->setSelectedContentGuideEdition(british, true, QStringLiteral("contentGuide"));
    // The overlay is there as soon as the edition is chosen, and the button already names the new
    // edition although its guide has not arrived.
    ASSERT_TRUE(featured->editionUpdateProgressView());
    button->layoutIfNeeded();
    EXPECT_EQ(button->selectedEditionLabel()->text(), QStringLiteral("Edition: English (UK)"));
    // Posting the notification by hand plays the failed download. The overlay goes and the alert
    // comes within the post, with no advance() needed.
    platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateFailedNotification);
    EXPECT_FALSE(featured->editionUpdateProgressView());
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::AlertView::visibleAlerts()[0]->title(),
        TSLocString(QStringLiteral("CONTENT_GUIDE_EDITION_UPDATE_FAILED_TITLE")));

    // Again, and this time the guide arrives: the overlay goes and the guide reloads a turn later.
    const auto rootListBefore = guide->rootSectionGroupList();
    // Switching back to the first edition starts a second wait and brings the overlay back.
    manager->setSelectedContentGuideEdition(editions.elements().at(0), true, QString());
    ASSERT_TRUE(featured->editionUpdateProgressView());
    platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateNotification);
    EXPECT_FALSE(featured->editionUpdateProgressView());
    // Right after the post the guide still has its old list object. This check has to stay before
    // advance(), which lets the deferred reload run and replace the list.
    EXPECT_EQ(guide->rootSectionGroupList(), rootListBefore);
    advance(0.05);
    EXPECT_NE(guide->rootSectionGroupList(), rootListBefore);
}

TEST_F(NanoContentGuideTest, AGuideWithoutEditionsShowsNoEditionButton)
{
    // Overwrites the stored guide with one that has a single empty group and names no editions. It
    // must be written and closed before the section manager below is created, so that the manager
    // finds this content.
    QFile file(TSSectionManager::allSectionsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"sections":[{"groupid":"featured","title":"Featured","sections":[]}]})");
    file.close();
    // A guide without editions has no current one either, which the section manager reports.
    testsupport::ExpectAssertions noCurrentEdition(1);
    // Uses a new section manager instead of the default one, so the replaced file is what this
    // picker goes by.
    TSNanoFeaturedPickerViewController featured(TSSectionManager::create());
    EXPECT_FALSE(featured.showEditionPickerButton());
    // The table still gets a footer view, one of zero height rather than null.
    const auto footer = featured.tableFooterView();
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->frame().size.height, 0);
}

TEST_F(NanoContentGuideTest, AResetWithoutAnOwnAccountStillClearsTheOldPersonsGuide)
{
    // A service account alone does not make an own account, which is the case this test needs. The
    // assertion after the reset confirms it.
    TSUser::currentUser()->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("5")));
    open();
    const auto before = guide->rootSectionGroupList();
    const auto accountsBefore = before->sectionWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    ASSERT_TRUE(accountsBefore);
    TSUser::resetUserAndTOCSections(true);
    ASSERT_FALSE(TSUser::currentUser()->tessaryAccount());
    // There is no advance() between the reset and this check: the list must be a different object
    // as soon as the reset returns.
    EXPECT_NE(guide->rootSectionGroupList(), before) << "the old person's rows are gone";
    // The visible picker must move to the new list too, or it would go on showing rows of the old
    // one.
    EXPECT_EQ(guide->rootSectionPickerViewController()->sectionList(), guide->rootSectionGroupList());
}

// Signing out of the own account (Sign Out in its settings starts the person over) takes their
// name and the Notifications row off the guide's list.
TEST_F(NanoContentGuideTest, SigningOutTakesThePersonsNameAndNotificationsOffTheGuide)
{
    // The own account is in place before the guide opens, so the first list is built with the
    // person's name and the Notifications row.
    auto own = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
    own->setUserID(QStringLiteral("7"));
    own->setFullName(QStringLiteral("Ann Lee"));
    TSUser::currentUser()->setTessaryAccount(own);
    open();
    // Reads the list afresh at each call, since signing out replaces what the guide shows. It is
    // true only when the first group carries the name and the Notifications row is present or
    // absent as asked; a missing or empty list gives false.
    const auto shows = [&](const QString& name, bool notifications) {
        const auto& list = guide->rootSectionPickerViewController()->sectionList();
        return list && !list->groups().empty() && list->groups().front()->displayName() == name
            && bool(guide->rootSectionPickerViewController()->sectionWithIdentifier(
                   TSContentGuideDataSource::kNotificationsIdentifier))
            == notifications;
    };
    ASSERT_TRUE(shows(QStringLiteral("Ann Lee"), true));
    TSUser::currentUser()->removeAccount(own);
    // Gives the guide time to follow the account's removal before its list is read again.
    advance(0.1);
    ASSERT_FALSE(TSUser::currentUser()->tessaryAccount());
    EXPECT_TRUE(shows(QString(), false)) << "the signed-out guide keeps the person's rows";
}

TEST_F(NanoContentGuideTest, ADisabledRowIsRefusedAndReported)
{
    open();
    auto list = std::make_shared<TSSectionGroupList>();
    auto disabled = TSModelObject::createWithDictionary<TSSection>(platform::Value::Dictionary {
        { "remoteid", QStringLiteral("paper/locked") }, { "title", QStringLiteral("Locked") },
        { "disabled", true } }.build());
    list->addSection(disabled);
    const auto root = guide->rootSectionPickerViewController();
    // Replaces the root's rows with a single disabled one, so the tap below finds its section in
    // this list and not in the shipped guide.
    root->setSectionList(list);
    tapRow(root, QStringLiteral("paper/locked"));
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("disabled:paper/locked") });
    // The stack still holds the guide alone, so the refused row opened nothing.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

} // namespace

namespace {

// Signed in with the reader's own account, the guide's notifications row opens the activity list; a
// notification opens the section it is about, and one without a section opens nothing.
TEST_F(NanoContentGuideTest, TheNotificationsRowOpensTheActivityListWhoseRowsOpenTheirSections)
{
    // The own account must be set before open(), because the Notifications row is there only for a
    // signed-in person.
    auto own = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
    own->setUserID(QStringLiteral("7"));
    TSUser::currentUser()->setTessaryAccount(own);
    open();
    tapRow(guide->rootSectionPickerViewController(), TSContentGuideDataSource::kNotificationsIdentifier);
    // A screen with a bar of its own, pushed as it is.
    auto list = std::dynamic_pointer_cast<TSNotificationListViewController>(stack->topViewController());
    ASSERT_TRUE(list) << "the notifications row opens no activity list";

    auto followed = std::make_shared<TSNotification>();
    followed->setText(QStringLiteral("Ana Ruiz followed you"));
    auto link = std::make_shared<TSSectionLink>();
    // The "%2F" is a percent-encoded slash, which keeps the inner path in one component. The event
    // checked below carries it still encoded.
    link->setIdentifier(QStringLiteral("tessary/user%2F12"));
    followed->setSectionLinks({ link });
    auto orphan = std::make_shared<TSNotification>();
    orphan->setText(QStringLiteral("Something happened"));
    auto feed = std::make_shared<TSFeed>(QStringLiteral("notifications"));
    feed->setItems({ followed, orphan });
    // The feed is handed over directly, so no download is needed. Row 0 is the notification with a
    // link and row 1 the one without.
    list->setFeed(feed);
    look(QStringLiteral("guide-phone-content-guide-notifications"));

    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 0));
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("pick:tessary/user%2F12") });
    {
        // Selecting a notification without a section raises one assertion. The inner scope limits
        // that allowance to this single selection.
        testsupport::ExpectAssertions one(1);
        list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(1, 0));
    }
    // The count is still one, so the second row reported no pick.
    EXPECT_EQ(recorder->events.size(), 1);
}

} // namespace

// While people are followed on the server, the people row lists whom the person follows; a person
// picked there is a pick of the guide's.
TEST_F(NanoContentGuideTest, ThePeopleRowListsWhomThePersonFollowsWhenPeopleAreFollowedOnTheServer)
{
    open();
    // The number set here comes back below as the text "7", the user whose followed people are
    // listed.
    TSUser::currentUser()->setUserId(7);
    const auto root = guide->rootSectionPickerViewController();
    auto friends = TSSection::sectionWithIdentifier(
        TSContentGuideDataSource::kFriendsIdentifier, QStringLiteral("People"));
    // The guide is asked for the drill-down screen directly, with no row tapped. With the setting
    // off, the same section does not give a profile list.
    EXPECT_FALSE(std::dynamic_pointer_cast<TSProfileListViewController>(
        guide->sectionPickerDrillDownViewControllerForSelectedSection(*root, friends)));
    // The setting is read when the screen is asked for, so the open guide answers differently on
    // the very next call.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableExplicitFollow"), true);
    auto list = std::dynamic_pointer_cast<TSProfileListViewController>(
        guide->sectionPickerDrillDownViewControllerForSelectedSection(*root, friends));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->requestType(), TSProfileListViewController::Following);
    EXPECT_EQ(list->targetUserId(), QStringLiteral("7"));
    // Calls the list's delegate as the list would for a chosen person, and the guide passes the
    // choice on as an ordinary pick.
    list->delegate()->profileListViewControllerDidSelectSection(
        *list, TSSection::sectionWithIdentifier(QStringLiteral("tessary/user%2F5"), QStringLiteral("Ann")));
    EXPECT_EQ(recorder->events.last(), QStringLiteral("pick:tessary/user%2F5"));
    // The standard defaults are shared with other tests, so the setting is removed again.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugEnableExplicitFollow"));
}
