#pragma once

#include "foundation/TSPreferences.h"
#include "layout/TSGridPage.h"
#include "layout/TSStaticLayout.h"
#include "model/TSFeed.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSStatusUpdate.h"
#include "net/TSReachability.h"
#include "pad/items/GridViewDelegateDefaults.h"
#include "pad/items/TSGridAccessoryViews.h"
#include "pad/items/TSGridItemViewHooks.h"
#include "pad/items/TSGridPageHeader.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/RunLoop.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/ScreenScale.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace gridtest {

// An item view whose answers a test sets: its kinds, whether it opens, bleeds to the top, stays on
// deck, and what the grid told it.
class GridTestItemView : public TSItemView {
public:
    // The kinds can be given here or changed later through the field, since gridItemViewKinds
    // reads the field at the time of the call.
    explicit GridTestItemView(const platform::Rect& frame, TSGridItemViewKinds kinds = {})
        : TSItemView(frame)
        , kinds(kinds)
    {
        setBackgroundColor(platform::Color::rgb(0.85f, 0.88f, 0.95f));
    }

    TSGridItemViewKinds gridItemViewKinds() const override { return kinds; }
    // The flag can only take selection away: the base class must agree as well. canDeselect below
    // answers from its flag alone.
    bool canSelect() const override { return selectable && TSItemView::canSelect(); }
    bool canDeselect() const override { return deselectable; }
    bool canStayOnDeck() const override { return stayOnDeck; }
    bool shouldLayoutFullBleedToTopWithFrame(const platform::Rect& frame) override
    {
        // Recorded before the answer, so frames that the view refuses are in the list too.
        offeredFullBleedFrames.push_back(frame);
        // With acceptsFullBleed on and fullBleedOnlyAt unset, any frame is taken. With
        // fullBleedOnlyAt set, only an exactly equal frame is: one set to (0, 0, 768, 400) refuses
        // (0, 0, 768, 401).
        return acceptsFullBleed && (!fullBleedOnlyAt || *fullBleedOnlyAt == frame);
    }
    bool shouldLayoutFullBleedToTopAndBottomWithFrame(const platform::Rect&) override
    {
        // The offered frame is ignored; the count tells a test whether the grid asked at all.
        ++askedTopAndBottom;
        return fillsPage;
    }
    void willBeginAnimatingLayout() override { ++animationsBegun; }
    void didFinishAnimatingLayout() override { ++animationsFinished; }
    std::uint32_t enumerationIndex() const override { return number; }
    void setEnumerationIndex(std::uint32_t n) override { number = n; }
    void didEndFlippingOnTop(bool onTop) override { flipEnds.push_back(onTop); }

    TSGridItemViewKinds kinds;
    bool selectable = true;
    bool deselectable = true;
    bool stayOnDeck = false;
    bool acceptsFullBleed = false;
    // Has no effect while acceptsFullBleed is false.
    std::optional<platform::Rect> fullBleedOnlyAt;
    bool fillsPage = false;
    std::uint32_t number = 0;
    int askedTopAndBottom = 0;
    int animationsBegun = 0;
    int animationsFinished = 0;
    // In the order of the offers, with repeated frames kept.
    std::vector<platform::Rect> offeredFullBleedFrames;
    std::vector<bool> flipEnds;
};

// Ties the factory's class names for posts, pictures and status updates to GridTestItemView, which
// is what lets viewOf cast without a check. An item type added to the tests needs its class name
// registered here too.
inline void registerTestItemViews()
{
    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSPostView"), [](const platform::Rect& f) -> std::shared_ptr<TSItemView> {
            return std::make_shared<GridTestItemView>(f, TSGridItemViewKind::Post);
        });
    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSPictureView"), [](const platform::Rect& f) -> std::shared_ptr<TSItemView> {
            // A picture counts as both Picture and Media, so code that asks for either kind finds
            // it.
            return std::make_shared<GridTestItemView>(
                f, TSGridItemViewKind::Picture | TSGridItemViewKind::Media);
        });
    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSStatusUpdateView"), [](const platform::Rect& f) -> std::shared_ptr<TSItemView> {
            return std::make_shared<GridTestItemView>(f, TSGridItemViewKind::StatusUpdate);
        });
}

// A header of a fixed height, so that the item area starts below it.
class FixedHeader : public TSGridPageHeader {
public:
    // Takes the offered width and ignores the offered height: 768 × 1024 gives 768 × 60.
    platform::Size sizeThatFits(platform::Size size) const override { return platform::Size(size.width, 60); }
};

// Supplies the accessory views for the whole process while GridTest has it installed. A new header
// is made for each request; there are no page or item summaries.
class FixedHeaderViews : public TSGridAccessoryViews {
public:
    std::shared_ptr<TSGridPageHeader> makePageHeader() override { return std::make_shared<FixedHeader>(); }
    std::shared_ptr<TSGridPageSummary> makePageSummary() override { return nullptr; }
    std::shared_ptr<TSGridItemSummary> makeItemSummary() override { return nullptr; }
};

// What the page told its owner.
class RecordingGridDelegate : public GridViewDelegateDefaults {
public:
    bool gridViewShouldSelectItemView(TSGridView&, TSItemView* view) override
    {
        // Noted before the answer, so a refused request appears here as well. The view can be
        // null, which stands for going back to the grid.
        asked.push_back(view);
        return allowSelection;
    }
    void gridViewDidSelectItemView(TSGridView&, TSItemView* view, bool animated) override
    {
        // Filled in step with selectedAnimated: the same index in both describes one call.
        selected.push_back(view);
        selectedAnimated.push_back(animated);
    }
    void gridViewDidUpdateLayout(TSGridView&) override { ++layoutUpdates; }
    void gridViewMarkItemsReadIfNeeded(TSGridView&, const TSItemList& items) override
    {
        marked.push_back(items);
    }
    void gridViewShowActionsForItem(
        TSGridView&, const std::shared_ptr<TSItem>& root, platform::Point at, TSItemView&) override
    {
        // Filled in step with actionsAt, so the item and the point at one index belong together.
        actionsFor.push_back(root);
        actionsAt.push_back(at);
    }
    void gridViewDidTapReloadButton(TSGridView&) override { ++reloads; }
    bool gridViewIsVisible(TSGridView&) override { return visible; }
    void gridViewDidTapComposeButton(TSGridView&) override { ++composes; }

    // Set to false to have the delegate turn down each change of selection.
    bool allowSelection = true;
    // False, as in the defaults, keeps the page in its cheap-drawing mode; a test that needs the
    // full drawing turns it on.
    bool visible = false;
    std::vector<TSItemView*> asked;
    // Plain pointers that keep no view alive: compare them, but do not follow them once the view
    // may be gone.
    std::vector<TSItemView*> selected;
    std::vector<bool> selectedAnimated;
    int layoutUpdates = 0;
    std::vector<TSItemList> marked;
    std::vector<std::shared_ptr<TSItem>> actionsFor;
    std::vector<platform::Point> actionsAt;
    int reloads = 0;
    int composes = 0;
};

// A layout that gives the page's views the frames it was made with, in page order.
class FixedLayout : public TSGridLayout {
public:
    explicit FixedLayout(std::vector<platform::Rect> frames)
        : frames_(std::move(frames))
    {
    }
    // Ignores the offered area. Frames go to views by position and the loop ends with the shorter
    // list: three views and two frames leave the third view without an entry. With no frames at
    // all the result is an empty map, not an empty optional.
    std::optional<TSFramesForViews> layoutForViews(const TSLayoutViews& views, const platform::Rect&) override
    {
        TSFramesForViews result;
        for (std::size_t i = 0; i < views.size() && i < frames_.size(); ++i)
            result[views[i].get()] = frames_[i];
        return result;
    }

private:
    std::vector<platform::Rect> frames_;
};

inline platform::Value json(const char* text)
{
    return platform::JSON::parse(QByteArray(text), platform::JSON::Fragments::Refused);
}

// Sets nothing but the remote ID; a test that needs more fills in the rest itself.
inline std::shared_ptr<TSPost> post(const QString& id)
{
    auto item = std::make_shared<TSPost>();
    item->setRemoteID(id);
    return item;
}

inline std::shared_ptr<TSPicture> picture(const QString& id)
{
    auto item = std::make_shared<TSPicture>();
    item->setRemoteID(id);
    return item;
}

// A tablet in portrait (768 × 1024 at scale 1) on the virtual clock, with a grid page filling the
// key window's root view, a header 60 points high and the item view classes above registered.
class GridTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    // The clock, the defaults and the device come first, so that the window and everything in it
    // are created under them.
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        platform::Application::resetForTesting();
        testsupport::useTabletDevice();
        window = platform::Window::create();
        rootController = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, rootController);
        root = rootController->view();
        // The root controller marks items read when their detail opens.
        rootController->handle(kTSMarkItemReadIfNeeded,
            [this](std::shared_ptr<TSItem> item) { itemsMarkedRead.push_back(item); });
        // Laid out here because the grid below takes its frame from root's bounds.
        window->layoutIfNeeded();
        setTouchedWindow(window);

        // Online unless a test says otherwise.
        TSReachability::setInternetReachabilityForTesting(
            TSReachability::create([this]() -> std::optional<std::uint32_t> { return reachabilityFlags; }));
        // The item view classes and the accessory views must be registered before the grid exists,
        // or it could ask for views that nobody supplies yet.
        registerTestItemViews();
        TSGridAccessoryViews::setShared(std::make_shared<FixedHeaderViews>());
        grid = TSGridView::create(root->bounds());
        grid->setDelegate(gridDelegate);
        root->addSubview(grid);
    }

    // The views go first, from the grid out to the window, while the registries they were built
    // from are still in place. The reachability callback holds a pointer to this fixture, so it
    // has to be removed before the fixture is destroyed.
    void TearDown() override
    {
        grid.reset();
        root.reset();
        rootController.reset();
        window.reset();
        TSGridAccessoryViews::setShared(nullptr);
        TSReachability::setInternetReachabilityForTesting(nullptr);
        platform::Keyboard::resetForTesting();
        TSItemViewFactory::unregisterAllItemViewClassesForTesting();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::ScreenReader::resetForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    // A page of the items in a template layout of the boxes (JSON box dictionaries).
    std::shared_ptr<TSGridPage> pageWithTemplate(const TSItemList& items, const char* boxes)
    {
        return TSGridPage::pageWithItems(items, TSStaticLayout::staticLayoutWithBoxDictionaries(json(boxes)));
    }

    // The item must be on the grid's current page. The cast is unchecked and relies on the classes
    // that registerTestItemViews put into the factory.
    GridTestItemView& viewOf(const std::shared_ptr<TSItem>& item)
    {
        auto view = grid->viewForItem(item);
        EXPECT_TRUE(view);
        return static_cast<GridTestItemView&>(*view);
    }

    // The flush comes after the layout, so that the changes the layout made are part of what is
    // committed.
    void layOut()
    {
        grid->layoutIfNeeded();
        platform::Transaction::flush();
    }

    // Writes the grid to $TESSARY_UI_RENDER_DIR/<name>.png when that is set, for a person to look at:
    // the model values, or what the screen shows at this instant of its animations.
    void renderForLooking(const QString& name, bool asShownNow = false)
    {
        const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // The flag is turned round because snapshotImage takes true for the model values. A null
        // snapshot writes nothing.
        if (auto image = grid->snapshotImage(1, !asShownNow))
            image->uprightBitmap().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> rootController;
    std::shared_ptr<platform::View> root;
    std::shared_ptr<TSGridView> grid;
    // One entry for each time the root controller is asked, so an item marked twice appears twice.
    std::vector<std::shared_ptr<TSItem>> itemsMarkedRead;
    // Read anew on each query, so a test can go offline midway by setting it to 0.
    std::uint32_t reachabilityFlags = TSReachability::kFlagReachable;
    // Made together with the fixture, so it is ready before SetUp hands it to the grid, and each
    // test starts with zero counts.
    std::shared_ptr<RecordingGridDelegate> gridDelegate = std::make_shared<RecordingGridDelegate>();
};

} // namespace gridtest
