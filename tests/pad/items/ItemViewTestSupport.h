/*
 * Puts an item view under test in a window while what it asks of its surroundings can be read
 * back. ScopedFakeCollaborators replaces the maker functions in TSItemViewCollaborators, so a view
 * built while it lives gets the recording decorations from here, most with a set size that keeps
 * layouts predictable. TestItemView answers from plain fields what a content view would work out,
 * and RecordingOwner plays the delegate. ItemViewWindowTest holds the fakes, the usage recorder
 * and the window together and takes them down again. A test sets the fields, drives the view
 * through selection, layout or touches, then reads the records.
 */
#pragma once

#include "support/ui/RenderForLooking.h"
#include "support/ui/ScreenScale.h"

// Helpers for the item view base's tests: a usage logger that records what it is handed, and
// stand-ins for the decorations an item view places around its content.

#include "foundation/TSPreferences.h"
#include "items/TSItemViewCollaborators.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/RunLoop.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/RecordingUsage.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"
#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSSubscriptionServiceController.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace itemviewtest {

using testsupport::RecordingUsageService;
using testsupport::ScopedRecordingUsage;

// Values a test may want to check land in public fields. The setters with empty bodies drop their
// argument, so nothing can be asserted about the feed, the item, the lightweight flag, the line
// count or the text colour without adding a field first.
class FakeTitleBlock : public TSItemTitleBlock {
public:
    // Held weakly and not called from here; a test that wants to act as the title block has to
    // lock it itself.
    void setTitleBlockDelegate(std::weak_ptr<TSItemTitleBlockDelegate> d) override { delegate = d; }
    void setLightweight(bool) override { }
    void setFeed(const std::shared_ptr<TSFeed>&) override { }
    void setTranslucent(bool v) override { translucent = v; }
    void setItem(const std::shared_ptr<TSItem>&) override { }
    void setShouldHyperlinkSiteAttribution(bool v) override { hyperlink = v; }
    void setTitle(const QString& t) override
    {
        // The text goes both to the field, for checks, and to the label, so that renderings show
        // it.
        title = t;
        label->setText(t);
    }
    void setTitleFont(const std::shared_ptr<platform::Font>& f) override
    {
        font = f;
        label->setFont(f);
    }
    void setTitleMaxLineCount(std::uint32_t) override { }
    void setTitleTextColor(const platform::Color&) override { }
    bool showsPrimarySourceWithMiniPickButton() const override { return miniPick; }
    // A fixed height of 80 points, as wide as offered; the title drawn on one line.
    platform::Size sizeThatFits(platform::Size size) const override { return { size.width, 80 }; }
    void layoutSubviews() override
    {
        // The label joins on the first layout. Later passes find it in place and just refit it to
        // the bounds, so a repeated layout adds nothing twice.
        if (label->superview() != this)
            addSubview(label);
        label->setFrame(bounds());
    }
    // Exists from construction, because setTitle and setTitleFont write to it and may run before
    // any layout.
    std::shared_ptr<TSLabel> label = std::make_shared<TSLabel>();

    std::weak_ptr<TSItemTitleBlockDelegate> delegate;
    bool translucent = false;
    bool hyperlink = false;
    // No setter reaches this flag: a test writes it directly to make
    // showsPrimarySourceWithMiniPickButton answer true.
    bool miniPick = false;
    QString title;
    std::shared_ptr<platform::Font> font;
};

// The one item last handed to setItem serves both as the author's item and as the answer to a tap
// on the avatar.
class FakeSocialCard : public TSItemSocialCard {
public:
    using TSItemSocialCard::TSItemSocialCard;
    void setMaxStatusLineCount(std::uint32_t v) override { maxLines = v; }
    void setFeed(const std::shared_ptr<TSFeed>&) override { }
    void setItem(const std::shared_ptr<TSItem>& i) override { item = i; }
    void setUseTranslucentToolbar(bool v) override { translucent = v; }
    std::shared_ptr<TSItem> authorItem() const override { return item; }
    // The avatar subview stands for the author's item.
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* v, platform::Point) const override
    {
        // The match is by address. A view inside the avatar is a different pointer and gives null,
        // and a test that taps the avatar has to assign that field first.
        return v == avatar.get() ? item : nullptr;
    }
    platform::View* socialPopoverFromViewForTappedView(platform::View* v, platform::Point) override
    {
        // Handing the tapped view straight back lets a test compare the popover's anchor with the
        // very view it tapped.
        return v;
    }
    // Takes the full width offered and a height of 54 whatever height is offered, so text in the
    // item cannot shift a layout.
    platform::Size sizeThatFits(platform::Size size) const override { return { size.width, 54 }; }
    // The light grey fill makes the card's area visible in a rendering; no content is drawn.
    void layoutSubviews() override { setBackgroundColor(platform::Color::white(0.85f)); }

    // Starts at 99 so that a check for a small line count fails if the view did not set one.
    std::uint32_t maxLines = 99;
    bool translucent = false;
    std::shared_ptr<TSItem> item;
    std::shared_ptr<platform::View> avatar;
};

// Records the item, the style and whether the pick button is hidden. It reports no curator button
// of its own, whatever item it holds.
class FakeSocialButtonRow : public TSItemSocialButtonRow {
public:
    void setItem(const std::shared_ptr<TSItem>& i) override { item = i; }
    void setStyle(std::uint32_t s) override { style = s; }
    void setFeed(const std::shared_ptr<TSFeed>&) override { }
    void setHidePickButton(bool hide) override { hidesPickButton = hide; }
    bool showsCuratorButton() const override { return false; }
    // Ignores the size offered: the row measures 120 by 30 even in a narrower space, so fitting it
    // is left to the caller.
    platform::Size sizeThatFits(platform::Size) const override { return { 120, 30 }; }
    bool hidesPickButton = false;
    std::shared_ptr<TSItem> item;
    // Starts at 99 so that it cannot be mistaken for style 0 or 1 before setStyle has run.
    std::uint32_t style = 99;
};

// Its fixed 30 by 30 size enters the expected frames of the media view tests: a button inset 10
// from the right and 6 from the bottom has its origin 40 and 36 in from that corner.
class FakeCuratorButton : public TSItemCuratorButton {
public:
    void setStyle(std::uint32_t s) override { style = s; }
    platform::Size sizeThatFits(platform::Size) const override { return { 30, 30 }; }
    std::uint32_t style = 99;
};

// Keeps the service identifier so that a test can tell which partner the roadblock was put up for.
class FakeRoadblock : public TSItemRoadblockView {
public:
    void setSubscriptionServiceIdentifier(const QString& id) override { service = id; }
    QString service;
};

class FakeCircledNumber : public TSItemCircledNumber {
public:
    void setStyle(std::uint32_t) override { }
    void setNumber(std::uint32_t n) override { number = n; }
    // Stays 20 by 20 for any number, so a number with more digits does not widen it.
    platform::Size sizeThatFits(platform::Size) const override { return { 20, 20 }; }
    void layoutSubviews() override { setBackgroundColor(platform::Color::white(0.2f)); }
    // Zero before setNumber runs, which reads the same as a number set to zero.
    std::uint32_t number = 0;
};

// Notes the requests and shows nothing, so a tap on an author ends here without a menu.
class FakeAuthorActions : public TSItemAuthorActions {
public:
    void showAuthorActionsForItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&,
        const platform::Rect&, platform::View* view) override
    {
        // Both lists grow in the same call, so entry i of shownFor and entry i of anchors belong
        // together. The feed and the rectangle are dropped.
        shownFor.push_back(item);
        anchors.push_back(view);
    }
    std::vector<std::shared_ptr<TSItem>> shownFor;
    // Plain pointers that keep no view alive: compare them while the views still exist, and do not
    // dereference them afterwards.
    std::vector<platform::View*> anchors;
};

// Holds an image view as a subview but neither scrolls nor zooms; it counts the zoom resets
// instead.
class FakeImageScroller : public TSItemImageScroller {
public:
    using TSItemImageScroller::TSItemImageScroller;
    void setFullscreenDelegate(std::weak_ptr<TSItemImageScrollerDelegate> d) override { delegate = d; }
    void setImageView(const std::shared_ptr<platform::View>& v) override
    {
        // The old image view is taken out only if it still sits here. One that has since moved to
        // another parent is left where it is.
        if (imageView && imageView->superview() == this)
            imageView->removeFromSuperview();
        imageView = v;
        // Null is allowed and leaves the scroller empty, since the old view has already been
        // removed above.
        if (v)
            addSubview(v);
    }
    void setInitialZoomScale() override { ++zoomResets; }
    // Reports the origin at all times, as a scroller that has not been moved would.
    platform::Point contentOffset() const override { return {}; }
    std::weak_ptr<TSItemImageScrollerDelegate> delegate;
    std::shared_ptr<platform::View> imageView;
    int zoomResets = 0;
};

// Installs the stand-ins for the scope's life and keeps the author actions made.
class ScopedFakeCollaborators {
public:
    // Fills the complete set of makers first and installs it in one step at the end. The scope
    // must exist before the view under test is built or laid out, as decorations made earlier
    // would not be these.
    ScopedFakeCollaborators()
    {
        TSItemViewCollaborators::Makers makers;
        makers.titleBlock = [] { return std::make_shared<FakeTitleBlock>(); };
        // The card and the image scroller are built from a frame, so their makers take one and
        // pass it on; the other decorations start without.
        makers.socialCard
            = [](const platform::Rect& frame) { return std::make_shared<FakeSocialCard>(frame); };
        makers.socialButtonRow = [] { return std::make_shared<FakeSocialButtonRow>(); };
        makers.curatorButton = [] { return std::make_shared<FakeCuratorButton>(); };
        makers.roadblockView = [] { return std::make_shared<FakeRoadblock>(); };
        makers.circledNumber = [] { return std::make_shared<FakeCircledNumber>(); };
        // Returns the same object at each call instead of a new one, so requests from several
        // views gather in one place. The lambda captures this, so it must not run after the scope
        // has ended.
        makers.authorActions = [this](std::weak_ptr<TSItemAuthorActionsDelegate>) { return authorActions; };
        makers.imageScroller
            = [](const platform::Rect& frame) { return std::make_shared<FakeImageScroller>(frame); };
        TSItemViewCollaborators::resetMakersForTesting(std::move(makers));
    }
    // An empty set replaces the makers, which also drops the lambda that points back at this
    // object.
    ~ScopedFakeCollaborators() { TSItemViewCollaborators::resetMakersForTesting({}); }
    // Initialised before the constructor's body runs, so the maker installed there has an object
    // to return.
    std::shared_ptr<FakeAuthorActions> authorActions = std::make_shared<FakeAuthorActions>();
};

// A partner meter that counts the items opened and may ask for the roadblock.
class FakeMeter : public TSSubscriptionServiceController {
public:
    // Its identifier "partner" matches the content service name the tests give their posts, and is
    // the service expected on the roadblock and its exit event.
    FakeMeter()
        : TSSubscriptionServiceController(QStringLiteral("FakeMeter"), QStringLiteral("partner"))
    {
    }
    void tryAddViewedItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&) override
    {
        // Repeats are kept, so the list's size is the number of calls and not of distinct items.
        viewed.push_back(item);
    }
    bool shouldShowRoadblockViewForItem(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override
    {
        // One answer for any item and feed. It does not depend on how many items were counted, so
        // a test can raise the roadblock for the first one.
        return roadblock;
    }
    std::vector<std::shared_ptr<TSItem>> viewed;
    bool roadblock = false;
};

// An item view with a stand-in web view that its content layout places at webFrame, and a meter.
class TestItemView : public TSItemView {
public:
    using TSItemView::TSItemView;

    // The view keeps ownership through the web field; with none assigned this is null, as for
    // content without a web view.
    platform::View* embeddedWebView() const override { return web.get(); }
    bool isWebViewFocused() const override { return focused; }
    void setWebViewFocused(bool f, double d) override
    {
        // Focus changes at once, whatever duration is passed. The durations are listed in call
        // order so that a test can check what was asked for.
        focused = f;
        durations.push_back(d);
    }
    // One flag answers both magazine questions, so the two cannot disagree. With it set a post is
    // logged as "post-magazine", without it as "post-embeddedWebview".
    bool isShowingMagazine() const override { return magazine; }
    bool hasMagazineURL() const override { return magazine; }
    bool didFinishLoadingFirstLeafbookPage() const override { return firstPageLoaded; }
    bool needsWebLoadingProgress() const override { return webLoading; }
    void showFullscreenWebView() override { ++fullscreenWebShown; }
    void unloadWebView() override { ++webUnloads; }
    platform::Rect webViewFocusPanGestureRect() const override
    {
        // An empty panRect means "use the base class's rectangle", so a test cannot use this field
        // to force an empty gesture area.
        return panRect.isEmpty() ? TSItemView::webViewFocusPanGestureRect() : panRect;
    }
    bool handleTapOnSubview(platform::View* subview, platform::Point location) override
    {
        // Counted before the base class decides, so a tap it turns down is counted as well.
        ++taps;
        return TSItemView::handleTapOnSubview(subview, location);
    }
    std::shared_ptr<TSSubscriptionServiceController> subscriptionServiceController() const override
    {
        // Null until a test assigns a meter, so by default the view has no subscription service to
        // consult.
        return meter;
    }
    void layoutContentViews() override
    {
        // The web view is attached on the first content layout after a test assigns it, and not
        // again while it stays a child.
        if (web && web->superview() != this)
            addSubview(web);
        // The frame is copied anew in each pass, so a changed webFrame shows after the next layout
        // and not before.
        if (web)
            web->setFrame(webFrame);
    }

    std::shared_ptr<platform::View> web;
    platform::Rect webFrame;
    platform::Rect panRect;
    bool focused = false;
    bool magazine = false;
    bool firstPageLoaded = false;
    bool webLoading = false;
    int fullscreenWebShown = 0;
    int webUnloads = 0;
    int taps = 0;
    std::vector<double> durations;
    std::shared_ptr<FakeMeter> meter;
};

// The grid's side, recorded.
class RecordingOwner : public TSItemViewDelegate {
public:
    // The callbacks do not record which view called. When several views share one owner, their
    // closes, covers and attributions run together.
    void itemViewDidPressClose(TSItemView&) override { ++closes; }
    bool itemViewShouldDrawHeaderGradient(TSItemView&) override { return headerGradient; }
    // The same 300 by 90 rectangle for any view, so a test can recognise the gradient by its
    // frame; headerGradient decides whether one is wanted at all.
    platform::Rect itemViewHeaderGradientFrame(TSItemView&) override { return { 0, 0, 300, 90 }; }
    std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForItemView(TSItemView&) override
    {
        // Null unless a test sets one. The same event object is handed out at each call, so a
        // change made to it shows in later calls.
        return sectionEvent;
    }
    void selectedCoverItem(TSItemView&, const std::shared_ptr<TSItem>& item) override
    {
        covers.push_back(item);
    }
    void didTapSocialAttributionView(
        TSItemView&, platform::View& anchor, const std::shared_ptr<TSItem>& item) override
    {
        // The address is stored without ownership. It shares its index with the item pushed next:
        // anchor 0 goes with item 0.
        attributionAnchors.push_back(&anchor);
        attributionItems.push_back(item);
    }
    int closes = 0;
    bool headerGradient = false;
    std::shared_ptr<TSUsageEventV1> sectionEvent;
    std::vector<std::shared_ptr<TSItem>> covers;
    std::vector<platform::View*> attributionAnchors;
    std::vector<std::shared_ptr<TSItem>> attributionItems;
};

// A tablet window at scale 1 whose root view takes the item views, on the virtual clock, with the
// decorations' stand-ins and a recording usage logger installed.
class ItemViewWindowTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        platform::Application::resetForTesting();
        // Chosen before the window is created, so that the window is made for a tablet.
        testsupport::useTabletDevice();
        window = platform::Window::create();
        rootController = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, rootController);
        root = rootController->view();
        // One layout up front, so that the views a test adds afterwards go into a root that has
        // been laid out.
        window->layoutIfNeeded();
        // Simulated touches need a window to go to; without this the driver would not know the one
        // made here.
        setTouchedWindow(window);
        // The fakes and the recorder go in before the test body runs, and so before it can make an
        // item view.
        collaborators = std::make_unique<ScopedFakeCollaborators>();
        usage = std::make_unique<ScopedRecordingUsage>();
    }
    void TearDown() override
    {
        // Undoes SetUp from the end: recorder, fakes, views, window, then the process-wide state.
        // The root reference goes before its controller, and the window before the application it
        // belongs to is reset.
        usage.reset();
        collaborators.reset();
        root.reset();
        rootController.reset();
        window.reset();
        platform::Application::resetForTesting();
        // Drops the tablet chosen in SetUp, so that later tests do not inherit it.
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }
    // Writes the view to $TESSARY_UI_RENDER_DIR/<name>.png when that is set, for a person to look at.
    static void renderForLooking(platform::View& view, const QString& name)
    {
        testsupport::renderForLooking(view, name, 2);
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> rootController;
    // The controller's own view, kept here for short; item views added to it become part of the
    // window.
    std::shared_ptr<platform::View> root;
    std::unique_ptr<ScopedFakeCollaborators> collaborators;
    // Tests read the logged events through usage->service, which TearDown releases, so it is valid
    // from SetUp until then.
    std::unique_ptr<ScopedRecordingUsage> usage;
};

} // namespace itemviewtest
