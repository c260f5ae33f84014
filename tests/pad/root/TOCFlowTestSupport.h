/*
 * The host answers a flow's questions from plain fields that a test sets, and notes the flow's
 * commands in lists that a test reads back. Page changes to a neighbour or to a set index are
 * really carried out: the host swaps the view in the container and tells the flow. Longer flips,
 * feed changes and popovers are only noted. The fixture joins host, flow, container and
 * recognizer, so a finger on the window reaches the flow through the container's action. Flow and
 * container must both exist before a table-of-contents page is selected, because the flow supplies
 * that page's view.
 */
#pragma once

// A fake tablet root for the table-of-contents flows: a real page sequence and placeholder pages in a
// 768 x 1024 window (the tablet held upright), a long press on the container that drives the flow, and a
// record of every command the flows give the root.

#include "app/TSHistoryController.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "pad/root/HostDefaults.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootTOCFlow.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "pad/root/TSPadRootTOCTile.h"
#include "platform/base/CookieStorage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"
#include "usage/TSUsageEventV1.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <map>

namespace toctest {

using SectionPtr = std::shared_ptr<TSSection>;
using Sections = std::vector<SectionPtr>;

// The host gives this same string as the section's identifier and as the feed identifier of Cover
// Stories, so a flow that compares the two finds them equal.
inline const QString kCoverStoriesIdentifier = QStringLiteral("coverStories");
// Six tiles on every table-of-contents page.
constexpr std::uint32_t kTilesPerPage = 6;

// An empty name falls back to the identifier, so section("s1") is displayed as "s1".
inline SectionPtr section(const QString& identifier, const QString& name = QString())
{
    auto s = TSSection::sectionWithIdentifier(identifier);
    s->setDisplayName(name.isEmpty() ? identifier : name);
    return s;
}

// Names the action on both sides: the container registers its handler under it and the fixture
// adds the recognizer's target with it. A press reaches the handler only while the two agree.
constexpr platform::GestureAction kHandleLongPress { "handleLongPress:" };

// The page area; its long press is the root's.
class ContainerView : public platform::View {
public:
    explicit ContainerView(const platform::Rect& frame)
        : View(frame)
    {
        // The callback is looked up at each press, not captured here, so it can be set after the
        // view is built. A press before that does nothing.
        handle(kHandleLongPress, [this](platform::GestureRecognizer& r) {
            if (onLongPress)
                onLongPress(r);
        });
    }
    std::function<void(platform::GestureRecognizer&)> onLongPress;
};

// The host must stay at one address for its whole life, since the page sequence's closures hold a
// pointer to it. They read the fields when called, so a test that replaces coverStories affects
// the next question the sequence asks.
class FakeTOCHost : public TOCFlowHostDefaults {
public:
    FakeTOCHost()
    {
        // The sections are made in the body because the sequence member is built before
        // coverStories and userSections are. The sequence gets its list only at the end, from the
        // sync below.
        coverStories = section(kCoverStoriesIdentifier, QStringLiteral("Cover Stories"));
        // Makes s0 to s9. With Cover Stories that is eleven sections against six tiles to a page,
        // so one page can't hold them all.
        for (int i = 0; i < 10; ++i)
            userSections.push_back(
                section(QStringLiteral("s%1").arg(i), QStringLiteral("Section %1").arg(i)));
        syncTOCSections();
    }

    // --- Set-up ---
    TSPadPageSequence sequence { TSPadPageSequence::Environment {
        .tilesOnPage = [](std::uint32_t, bool, bool) { return kTilesPerPage; },
        .isFirstLaunchSetupFinished = [] { return true; },
        .coverStoriesSection = [this] { return coverStories; },
        .unreadyAdContentIndexes = [] { return std::vector<std::uint32_t>(); },
    } };
    // Null until the fixture creates it. Selecting a page leaves out the notification while it is
    // null, but ending a flip or asking for a table-of-contents page needs it.
    std::shared_ptr<TSPadRootTOCFlow> flow;
    std::shared_ptr<ContainerView> container;
    std::shared_ptr<platform::LongPressGestureRecognizer> longPress;
    SectionPtr coverStories;
    std::shared_ptr<platform::View> cover = platform::View::create();
    // The user's sections in order, without Cover Stories. A test that edits this list directly
    // must call syncTOCSections() for the page sequence to follow.
    Sections userSections;
    // Filled on demand by feed() and keyed by section identifier, so asking twice for one section
    // gives the same feed object and pointers can be compared.
    std::map<QString, std::shared_ptr<TSFeed>> feeds;
    std::map<QString, std::shared_ptr<TSService>> services;
    // One list answers both whether an account exists and whether it is logged in, so a name put
    // here is both.
    QStringList accounts;
    std::shared_ptr<platform::CookieStorage> cookies = std::make_shared<platform::CookieStorage>();
    // Set by the test only. The setSelectedFeed commands are noted in calls and leave this field
    // as it was.
    std::shared_ptr<TSFeed> selected;
    std::uint32_t selectedIndex = TSPadPageSequence::firstTOCPageIndex;
    // Placeholders for pages outside the table of contents, keyed by absolute page index and made
    // when first asked for, so returning to a page shows the same view.
    std::map<std::uint32_t, std::shared_ptr<platform::View>> contentViews;
    // True from the start of a next or previous flip until endFlip().
    bool flipping = false;
    // Next and previous page flips end at once unless flipping is held.
    bool holdFlips = false;
    bool swapping = false;
    bool firstLaunchFinished = true;
    bool contentGuideVisible = false;
    bool searchOverlay = false;
    bool subsectionPopover = false;

    // --- Record ---
    QStringList calls;
    // Events are stored as they come, null included. They are apart from calls, so their order
    // relative to the commands is not recorded.
    std::vector<std::shared_ptr<TSUsageEvent>> events;
    // Holds the index the flow asked for, before it is limited to the length of the list.
    std::vector<std::pair<SectionPtr, std::uint32_t>> moves;
    std::vector<std::pair<SectionPtr, bool>> selectedSections;
    platform::Value usageContext;
    // The action of the latest sheet. It isn't run when the sheet is shown; a test calls it to
    // stand for a tap on the button.
    std::function<void()> sheetAction;
    Sections popoverSections;
    platform::Size popoverSize;

    // Cover Stories goes first, then the user's sections, the same order
    // userTOCSectionsWithCoverStories() gives. It writes straight to the sequence, so unlike
    // setTocSections() it leaves no entry in calls.
    void syncTOCSections()
    {
        Sections all { coverStories };
        all.insert(all.end(), userSections.begin(), userSections.end());
        sequence.setTocSections(all);
    }
    std::shared_ptr<TSFeed> feed(const SectionPtr& s, int items = 1)
    {
        // The lookup inserts a null entry for a new identifier, and the reference lets the next
        // lines fill that entry in place. The section must not be null; feedForSection() checks
        // this for the flow.
        auto& f = feeds[s->identifier()];
        if (!f) {
            f = std::make_shared<TSFeed>(s->identifier());
            f->setSection(s);
        }
        (void)items;
        return f;
    }
    // Null events are skipped, so the result can be shorter than events and positions in the two
    // need not match.
    QStringList eventIdentifiers() const
    {
        QStringList out;
        for (const auto& e : events)
            if (e)
                out << e->debugIdentifier();
        return out;
    }
    QStringList userSectionIdentifiers() const
    {
        QStringList out;
        for (const auto& s : userSections)
            out << s->identifier();
        return out;
    }
    void select(std::uint32_t index)
    {
        // Must come first: selectedPageView() picks the page from this index.
        selectedIndex = index;
        if (container) {
            // A copy of the list, so that removing views from the container doesn't disturb the
            // loop. A tile sitting directly in the container is kept, so it survives a page
            // change; the old page view goes.
            const auto views = container->subviews();
            for (const auto& view : views)
                if (!dynamic_cast<TSPadRootTOCTile*>(view.get()))
                    view->removeFromSuperview();
            // The page goes in at the bottom, beneath any tile that was kept. Layout is forced at
            // once so that the frames are settled before the flow hears of the change and before a
            // test asks where a tile is.
            if (auto page = selectedPageView()) {
                container->insertSubview(page, 0);
                page->setFrame(container->bounds());
                page->layoutIfNeeded();
            }
        }
        // Comes last, so the flow finds the new index and the new page already in place.
        if (flow)
            flow->selectedPageIndexDidChange(index);
    }
    // Called by flipTo(), or by the test itself when holdFlips is set. The flag is cleared first
    // so that a flow asking isFlipping() from rootFlipDidEnd() is told no.
    void endFlip()
    {
        flipping = false;
        flow->rootFlipDidEnd();
    }

    // --- TSPadRootTOCFlowHost ---
    const TSPadPageSequence& pageSequence() const override { return sequence; }
    std::uint32_t selectedPageIndex() const override { return selectedIndex; }
    void setSelectedPageIndex(std::uint32_t index) override
    {
        // Noted before it is carried out, so commands the flow gives in answer to the change come
        // after this entry in calls.
        calls << QStringLiteral("setSelectedPageIndex %1").arg(index);
        select(index);
    }
    std::shared_ptr<platform::View> selectedPageView() const override
    {
        // The flow counts its pages from zero, so the first table-of-contents index is taken off:
        // the page right after the first one is asked for as 1.
        if (sequence.isTOCPageIndex(selectedIndex))
            return flow->tocViewAtIndex(selectedIndex - TSPadPageSequence::firstTOCPageIndex);
        // The query is const in the interface but fills the map on first use, hence the cast. A
        // view made before there is a container gets an empty frame.
        auto& view = const_cast<FakeTOCHost*>(this)->contentViews[selectedIndex];
        if (!view)
            view = platform::View::create(container ? container->bounds() : platform::Rect());
        return view;
    }
    std::shared_ptr<platform::View> containerView() const override { return container; }
    std::shared_ptr<platform::View> coverPageView() override { return cover; }
    bool isFlipping() const override { return flipping; }
    void showPageAtIndex(std::uint32_t index, bool animated) override
    {
        // Only noted: the selected page stays as it was, and a test that needs the arrival calls
        // select(). With index 3 and animation the entry reads "showPageAtIndex 3 1".
        calls << QStringLiteral("showPageAtIndex %1 %2").arg(index).arg(animated);
    }
    void showPreviousPage() override { flipTo(selectedIndex - 1, QStringLiteral("showPreviousPage")); }
    void showNextPage() override { flipTo(selectedIndex + 1, QStringLiteral("showNextPage")); }
    // The flag is raised before the page is selected, so the flow hears of the new index while a
    // flip is under way. Unless flips are held, rootFlipDidEnd() has also run by the time the
    // flow's call to showNextPage() returns.
    void flipTo(std::uint32_t index, const QString& call)
    {
        calls << call;
        flipping = true;
        select(index);
        if (!holdFlips)
            endFlip();
    }
    void multiFlipToIndex(std::uint32_t index) override
    {
        calls << QStringLiteral("multiFlipToIndex %1").arg(index);
    }
    void beginFlipToView(
        const std::shared_ptr<platform::View>& view, std::uint32_t count, std::int32_t direction) override
    {
        // The view is noted only as the cover page or another one, judged by pointer. Two pages
        // towards the cover with direction -1 give "beginFlipToView cover 2 -1". No flip starts
        // and isFlipping() doesn't change.
        calls << QStringLiteral("beginFlipToView %1 %2 %3")
                     .arg(view == coverPageView() ? QStringLiteral("cover") : QStringLiteral("other"))
                     .arg(count)
                     .arg(direction);
    }
    void beginFlipFromView(const std::shared_ptr<platform::View>&, const std::shared_ptr<platform::View>&,
        std::uint32_t count, std::int32_t direction, const std::shared_ptr<platform::Image>&,
        const std::shared_ptr<platform::Image>&) override
    {
        calls << QStringLiteral("beginFlipFromView %1 %2").arg(count).arg(direction);
    }
    // Flows under test get no picture and must go on without one.
    std::shared_ptr<platform::Image> snapshotOfView(const std::shared_ptr<platform::View>&) override
    {
        return nullptr;
    }
    void forceReloadFlipViewControllerWithSelectedIndex(std::uint32_t index) override
    {
        calls << QStringLiteral("forceReload %1").arg(index);
    }
    void clearAllPreloadedSnapshots() override { calls << QStringLiteral("clearAllPreloadedSnapshots"); }
    std::shared_ptr<platform::LongPressGestureRecognizer> longPressRecognizer() const override
    {
        return longPress;
    }

    QString tocIdentifier() const override { return QStringLiteral("favorites"); }
    std::shared_ptr<TSFeed> selectedFeed() const override { return selected; }
    std::shared_ptr<TSItem> selectedItem() const override { return nullptr; }
    // A null section gives a null feed here, because feed() reads the section's identifier at
    // once.
    std::shared_ptr<TSFeed> feedForSection(const SectionPtr& s) override { return s ? feed(s) : nullptr; }
    std::shared_ptr<TSFeed> feedForItem(const std::shared_ptr<TSItem>&) override { return nullptr; }
    Sections knownSections() const override { return userSections; }
    void showFeed(const std::shared_ptr<TSFeed>& f) override
    {
        calls << QStringLiteral("showFeed ") + f->identifier();
    }
    void setSelectedFeed(const std::shared_ptr<TSFeed>& f) override
    {
        calls << QStringLiteral("setSelectedFeed ") + f->identifier();
    }
    void setSelectedFeedRestoringFrame(
        const std::shared_ptr<TSFeed>& f, const std::shared_ptr<TSHistoryControllerStackFrame>&) override
    {
        // A null feed is accepted, and the entry then ends after the space that follows the
        // command's name.
        calls << QStringLiteral("setSelectedFeedRestoringFrame ") + (f ? f->identifier() : QString());
    }
    void selectAndFlipToSection(const SectionPtr& s, bool push, const platform::Value&) override
    {
        // Kept as a pair in its own list rather than in calls, so a test can check the section
        // object and the push flag. The context is dropped.
        selectedSections.emplace_back(s, push);
    }
    void showAllItemsForSection(const SectionPtr& s) override
    {
        calls << QStringLiteral("showAllItemsForSection ") + s->identifier();
    }
    void setUsageFromContextDictionary(const platform::Value& context) override { usageContext = context; }
    void setTocSections(const Sections& sections, bool reload) override
    {
        // The new list goes to the page sequence alone. userSections keeps its content, so
        // userTOCSections() still gives the user's own order.
        calls << QStringLiteral("setTocSections %1").arg(reload);
        sequence.setTocSections(sections);
    }
    void tryReloadingTOCSections() override { calls << QStringLiteral("tryReloadingTOCSections"); }
    void tryReloadingSectionsForTOCPageIndex(std::uint32_t page) override
    {
        calls << QStringLiteral("tryReloadingSectionsForTOCPageIndex %1").arg(page);
    }
    void reloadAllSections() override { calls << QStringLiteral("reloadAllSections"); }
    void updateItemsFromSource() override { calls << QStringLiteral("updateItemsFromSource"); }
    void setShouldResetPageViews(bool reset) override
    {
        calls << QStringLiteral("setShouldResetPageViews %1").arg(reset);
    }
    void uncacheAndReloadCoverStories() override { calls << QStringLiteral("uncacheAndReloadCoverStories"); }
    void uncacheFeedsForSections(const Sections& sections) override
    {
        QStringList ids;
        for (const auto& s : sections)
            ids << s->identifier();
        // Identifiers are joined in the order given, as in "uncacheFeedsForSections s1,s2".
        calls << QStringLiteral("uncacheFeedsForSections ") + ids.join(u',');
    }
    RestoredItemView prepareItemViewForRestoringFrame(
        const std::shared_ptr<TSHistoryControllerStackFrame>&) override
    {
        calls << QStringLiteral("prepareItemViewForRestoringFrame");
        return {};
    }
    void setIgnoreAdStateChanges(bool ignore) override
    {
        calls << QStringLiteral("setIgnoreAdStateChanges %1").arg(ignore);
    }
    void setItems(const std::vector<std::shared_ptr<TSItem>>&) override
    {
        calls << QStringLiteral("setItems");
    }

    Sections userTOCSections() const override { return userSections; }
    Sections userTOCSectionsWithCoverStories() const override
    {
        // Cover Stories has position 0 here, so s0 is at 1, while in userTOCSections() s0 is at 0.
        Sections all { coverStories };
        all.insert(all.end(), userSections.begin(), userSections.end());
        return all;
    }
    // Fixed, in step with the lists above, which include Cover Stories in every case.
    bool userHidesCoverStories() const override { return false; }
    // Moves the section and posts the reorder, as the user does.
    void moveUserSection(const SectionPtr& s, std::uint32_t index) override
    {
        // The index counts user sections once the moved one is out. Moving s0 to 3 gives s1, s2,
        // s3, s0, s4 and so on. After the removal nine are left, so an index of 10 is cut to 9 and
        // the section goes last.
        moves.emplace_back(s, index);
        std::erase_if(userSections, [&](const SectionPtr& x) { return x->isEqual(*s); });
        userSections.insert(userSections.begin() + std::min<std::size_t>(index, userSections.size()), s);
        // Posted once the list has its new order, so an observer that reads userTOCSections() sees
        // the result of the move. The page sequence isn't updated here.
        platform::NotificationCenter::defaultCenter().post(kTSUserDidReorderTOCSectionNotification);
    }
    QString coverStoriesFeedIdentifier() const override { return kCoverStoriesIdentifier; }
    bool isFirstLaunchSetupFinished() const override { return firstLaunchFinished; }
    std::shared_ptr<TSService> serviceWithId(const QString& identifier) const override
    {
        // Uses find() rather than the subscript, which would add an entry and isn't available in a
        // const method. An unknown identifier gives null.
        const auto found = services.find(identifier);
        return found == services.end() ? nullptr : found->second;
    }
    bool isLoggedIntoServiceNamed(const QString& name) const override { return accounts.contains(name); }
    bool hasAccountWithName(const QString& name) const override { return accounts.contains(name); }
    bool isTessaryProfileSectionForCurrentUser(const SectionPtr&) const override { return false; }
    bool isTessaryProfileSectionForOtherUser(const SectionPtr&) const override { return false; }
    bool isResolvingClientServerConflicts() const override { return false; }
    bool isSwappingAccounts() const override { return swapping; }
    std::shared_ptr<platform::CookieStorage> cookieStorage() const override { return cookies; }
    void sendRemoveServiceRequest(const QString& name) override
    {
        calls << QStringLiteral("removeService ") + name;
    }
    void presentAccountSetupControllerWithServiceNamed(
        const QString& name, const std::shared_ptr<TSAccount>&) override
    {
        calls << QStringLiteral("presentAccountSetup ") + name;
    }
    void tryShowSectionAddedToastNotificationForAddedSection(const SectionPtr& s) override
    {
        calls << QStringLiteral("toast ") + s->identifier();
    }

    void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) override { events.push_back(event); }
    void incrementStatUsageValue(const QString& key) override { calls << QStringLiteral("stat ") + key; }
    platform::Value fromContextDictionaryWithSourceIdentifier(const QString& source) const override
    {
        // The context has a single key, "source", so a test can tell from usageContext which
        // source the flow named.
        platform::Value::Dictionary d;
        d.set(QStringLiteral("source"), source);
        return d.build();
    }

    bool isContentGuideVisible() const override { return contentGuideVisible; }
    void showContentGuide() override { calls << QStringLiteral("showContentGuide"); }
    void showContentGuideWithSelectionPath(const QStringList& path) override
    {
        // The path is joined with slashes: "a" and "b" give "showContentGuide a/b". The form
        // without a path leaves the bare name, so the two can be told apart.
        calls << QStringLiteral("showContentGuide ") + path.join(u'/');
    }
    bool isSearchOverlayPresented() const override { return searchOverlay; }
    void removeSearchOverlayAnimated(bool) override
    {
        calls << QStringLiteral("removeSearchOverlay");
        // Carried out as well as noted, so the flow is told the overlay is gone if it asks again.
        searchOverlay = false;
    }
    // One switch answers both this and the visibility question. Dismissing the popover is noted
    // but leaves the switch to the test.
    bool hasSubsectionPopover() const override { return subsectionPopover; }
    bool isSubsectionPopoverVisible() const override { return subsectionPopover; }
    void dismissSubsectionPopoverAnimated(bool) override
    {
        calls << QStringLiteral("dismissSubsectionPopover");
    }
    void showBackHistoryPopover(
        const Sections& sections, const std::shared_ptr<platform::View>&, platform::Size size) override
    {
        // The latest popover replaces the one before, and the view it would point at is dropped.
        popoverSections = sections;
        popoverSize = size;
    }
    void showActionSheetWithButton(
        const QString& title, platform::Rect, std::function<void()> action) override
    {
        calls << QStringLiteral("sheet ") + title;
        sheetAction = std::move(action);
    }
};

// The fake root in a tablet window, on the virtual clock, with a finger.
class TOCFlowTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        // The base class goes first, so its clock is set up before the window, flow and recognizer
        // exist. The history and preferences are shared objects, so they are put in a known state
        // before the flow is made.
        FrameClockTest::SetUp();
        TSHistoryController::resetSharedForTesting();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // Installed ahead of the window and the flow, so that whatever asks for the device while
        // they are built is told it is a tablet.
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(info);
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        controller->view()->setFrame(platform::Rect(0, 0, 768, 1024));
        host.container = std::make_shared<ContainerView>(platform::Rect(0, 0, 768, 1024));
        controller->view()->addSubview(host.container);
        host.flow = TSPadRootTOCFlow::create(host);
        host.longPress = std::make_shared<platform::LongPressGestureRecognizer>();
        // Uses the flow's own press duration, the same constant lift() waits for, so a change to
        // it carries over to the tests.
        host.longPress->setMinimumPressDuration(TSPadRootTOCEditing::kLongPressDuration);
        host.longPress->addTarget(host.container, kHandleLongPress);
        host.container->addGestureRecognizer(host.longPress);
        // The flow is looked up through the host at each press, so a test that replaces host.flow
        // gets presses sent to the new one.
        host.container->onLongPress
            = [this](platform::GestureRecognizer& r) { host.flow->handleLongPress(r); };
        // Needs the container and the flow from the steps above: it asks the flow for the first
        // page's view, puts it in the container and lays it out, so tiles have positions when the
        // test body starts.
        host.select(TSPadPageSequence::firstTOCPageIndex);
        setTouchedWindow(window);
    }
    void TearDown() override
    {
        // The flow is let go before the container, recognizer and window, and all of them before
        // the shared state is reset, so the objects under test are released while that state is
        // still as they knew it. The base class comes last, the reverse of the set-up.
        host.flow.reset();
        host.container.reset();
        host.longPress.reset();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::ScreenReader::resetForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        TSHistoryController::resetSharedForTesting();
        FrameClockTest::TearDown();
    }

    TSPadRootTOCFlow& flow() { return *host.flow; }
    // Counts from the first table-of-contents page, unlike host.select(), which takes an index in
    // the whole page sequence.
    std::shared_ptr<TSPadRootTOCPageView> page(std::uint32_t relative)
    {
        return flow().tocViewAtIndex(relative);
    }
    // The centre of a section's tile in the window.
    platform::Point tileCenter(const QString& identifier)
    {
        // Only the selected page is searched, so a section on another page must be brought up with
        // host.select() first.
        const auto pageView = flow().pages().selectedTOCPageView();
        const auto tile = pageView->sectionButtonForIdentifier(identifier);
        // A missing tile fails the test with its identifier but doesn't stop it; the default point
        // is returned so that the null tile is never read.
        EXPECT_TRUE(tile) << identifier.toStdString();
        return tile ? pageView->convertPointToView(tile->center(), nullptr) : platform::Point();
    }
    // Holds a finger on a tile until it lifts.
    void lift(const QString& identifier)
    {
        // The clock moves 0.05 s beyond the press duration so that the recognizer's time has
        // clearly run out. The finger is still down on return, and the test goes on to move or
        // raise it.
        down(tileCenter(identifier));
        advance(TSPadRootTOCEditing::kLongPressDuration + 0.05);
    }

    // Renders the page area to <TESSARY_UI_RENDER_DIR>/<name>.png when that folder is named.
    void render(const QString& name)
    {
        // When the variable is unset or empty nothing is drawn or written, so calls to this can
        // stay in tests for ordinary runs. The folder is created if needed, and no file is written
        // when the container gives no image.
        const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        if (auto image = host.container->snapshotImage(1, true))
            image->uprightBitmap().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
    }

    FakeTOCHost host;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
};

} // namespace toctest
