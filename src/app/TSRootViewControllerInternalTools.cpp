// TSRootViewController: the internal testers' tools, presented over what is shown, their keyboard
// shortcuts, and what the tools ask of the root.
#include "TSRootViewController.h"

#include "TSAppDelegate.h"

#include "ads/TSAd.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "platform/base/Logger.h"
#include "platform/ui/NavigationController.h"
#include "settings/TSDebugAdViewController.h"
#include "settings/TSDebugTextMetricsViewController.h"
#include "settings/TSDebugViewController.h"
#include "settings/TSInternalToolsHost.h"
#include "settings/TSIssueListViewController.h"

namespace {

// What the tools ask of the root, passed on while it lives.
class TSRootInternalToolsAnswers : public TSInternalToolsHost {
public:
    explicit TSRootInternalToolsAnswers(std::weak_ptr<TSRootViewController> root)
        : root_(std::move(root))
    {
    }
    // With the root gone or a null feed, nothing happens and the tools stay on screen. The locked
    // pointer keeps the root alive across both calls below.
    void showFeedFromInternalTools(const std::shared_ptr<TSFeed>& feed) override
    {
        const auto root = root_.lock();
        if (!root || !feed)
            return;
        // The tools' sheets lie over the root, so they are dismissed before the feed is shown. The
        // empty completion means showFeed is called straight away and doesn't wait for the
        // animation.
        root->dismissPresentedViewControllers(true, {});
        root->showFeed(feed);
    }
    void reloadAllSectionsFromInternalTools() override
    {
        if (const auto root = root_.lock())
            root->reloadAllSections(nullptr);
    }
    // The memory figures come from the app delegate and not from the root, so they remain
    // available after the root has gone. Without a delegate they read 0.
    std::uint32_t memoryWarningCount() const override
    {
        const auto delegate = TSAppDelegate::shared();
        return delegate ? delegate->memoryWarningCount() : 0;
    }
    double lastMemoryWarningInterval() const override
    {
        const auto delegate = TSAppDelegate::shared();
        return delegate ? delegate->lastMemoryWarningInterval() : 0;
    }

private:
    // Held weakly because this object is installed as the shared host: a strong pointer would let
    // the host keep the root alive.
    std::weak_ptr<TSRootViewController> root_;
};

std::shared_ptr<platform::NavigationController> internalToolsSheet(
    const std::shared_ptr<platform::ViewController>& top, bool barHidden)
{
    auto navigation = platform::NavigationController::create(top);
    navigation->setNavigationBarHidden(barHidden, false);
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    return navigation;
}

} // namespace

void TSRootViewController::installInternalToolsHost()
{
    // The casts are static and unchecked, going through platform::Object down to this class. The
    // strong pointer they yield is temporary, as the constructor stores it as a weak one.
    TSInternalToolsHost::setShared(
        std::make_shared<TSRootInternalToolsAnswers>(std::static_pointer_cast<TSRootViewController>(
            std::static_pointer_cast<platform::Object>(sharedFrom(this)))));
}

// An empty ID, or one that matches nothing, leaves the item null, and the menu still opens with
// the selected feed.
void TSRootViewController::showDebugViewControllerForItem(const QString& itemRemoteID)
{
    ItemPtr item;
    if (!itemRemoteID.isEmpty()) {
        const auto selected = selectedItem();
        // The selected item is tried first, which avoids walking the feed and also finds an item
        // that the feed's list doesn't hold.
        if (selected && selected->remoteID() == itemRemoteID)
            item = selected;
        else if (const auto feed = selectedFeed())
            for (const auto& candidate : feed->items())
                if (candidate && candidate->remoteID() == itemRemoteID) {
                    item = candidate;
                    break;
                }
    }
    showDebugViewControllerForItem(item);
}

void TSRootViewController::showDebugViewControllerForItem(const ItemPtr& item)
{
    auto menu = TSDebugViewController::create();
    menu->setItem(item);
    menu->setFeed(selectedFeed());
    // The debug screens bring their own bars.
    presentNestedModalViewController(internalToolsSheet(menu, true), true);
}

// The item is ignored, so the issue list opens the same way whichever item is selected.
void TSRootViewController::showIssueBrowseViewControllerForItem(const ItemPtr&)
{
    presentNestedModalViewController(
        internalToolsSheet(std::make_shared<TSIssueListViewController>(), true), true);
}

void TSRootViewController::showDebugTextMetrics()
{
    presentNestedModalViewController(std::make_shared<TSDebugTextMetricsViewController>(), true);
}

void TSRootViewController::presentDebugAdViewControllerForAd(const platform::Value& dictionary)
{
    const auto ad = TSAd::adWithDictionary(dictionary);
    // A dictionary that yields no ad ends with a log line, so the inspector is never opened
    // without one.
    if (!ad) {
        TS_LOG_INFO(QStringLiteral("The upcoming ad has nothing to show"));
        return;
    }
    auto inspector = std::make_shared<TSDebugAdViewController>();
    inspector->setAd(ad);
    presentNestedModalViewController(internalToolsSheet(inspector, true), true);
}

void TSRootViewController::upcomingAdViewTapped(const std::shared_ptr<TSAd>& ad)
{
    if (!ad)
        return;
    auto inspector = std::make_shared<TSDebugAdViewController>();
    inspector->setAd(ad);
    presentNestedModalViewController(internalToolsSheet(inspector, true), true);
}

// The result says whether the key was consumed. Outside internal testing it is false and nothing
// runs; otherwise it is true even for unlisted keys, which go to debugKeyPressed.
bool TSRootViewController::handleDebugKeyCommand(const QString& key, std::uint32_t modifiers)
{
    if (!TSPreferences::sharedInstance()->isInternalTesting())
        return false;
    // Tested as a bit, so other modifiers may be held too: 3 & 2 is 2 and "t" opens the text
    // metrics, while 1 & 2 is 0 and "t" falls through to debugKeyPressed.
    constexpr std::uint32_t alternate = 2;
    if (key == QLatin1String("d")) {
        showDebugViewControllerForItem(selectedItem());
    } else if (key == QLatin1String("j")) {
        showIssueBrowseViewControllerForItem(selectedItem());
    } else if (key == QLatin1String("t") && (modifiers & alternate)) {
        showDebugTextMetrics();
    } else if (key == QLatin1String("s") && (modifiers & alternate)) {
        toggleDebugSnapshotView();
    } else if (key == QLatin1String(",")) {
        showSettings();
    } else if (key == QLatin1String("?")) {
        toggleSimulatorKeyboardHelp();
    } else {
        debugKeyPressed(key, modifiers);
    }
    return true;
}
