/*
 * Runs the root debug menu: it holds the current item, feed and pages, uses them to decide which
 * rows show, and hands them to the inspector a row opens. A new item or feed reloads the list,
 * because the visibility of its row depends on it. Pages affect no row's visibility, so setting
 * them reloads nothing; they are read when the feed inspector is made.
 */
#include "settings/TSDebugViewController.h"

#include "settings/TSDebugFeedViewController.h"
#include "settings/TSDebugItemViewController.h"
#include "settings/TSSettingsSchema.h"

#include "foundation/TSStringManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

namespace {

constexpr platform::ControlAction kDebugMenuDone { "donePressed:" };

} // namespace

TSDebugViewController::TSDebugViewController() = default;

std::shared_ptr<TSDebugViewController> TSDebugViewController::create()
{
    // The constructor is protected, which std::make_shared cannot reach. The wiring waits for
    // attach(), since a shared pointer to the controller exists only after this line.
    auto controller = std::shared_ptr<TSDebugViewController>(new TSDebugViewController());
    controller->attach();
    return controller;
}

void TSDebugViewController::attach()
{
    setTitle(TSLocString(QStringLiteral("SHOW_DEBUG")) + QStringLiteral(" \U0001F41E"));
    auto done = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("DONE_BUTTON")), platform::BarButtonItemStyle::Done);
    done->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    done->setAction(kDebugMenuDone);
    handle(kDebugMenuDone, [this](platform::Control*) { donePressed(); });
    navigationItem()->setRightBarButtonItem(done);
    setFilename(QStringLiteral("settings-debug"));
}

void TSDebugViewController::setItem(std::shared_ptr<TSItem> item)
{
    item_ = std::move(item);
    reloadSettings();
}

void TSDebugViewController::setFeed(std::shared_ptr<TSFeed> feed)
{
    feed_ = std::move(feed);
    reloadSettings();
}

void TSDebugViewController::donePressed()
{
    // The whole menu goes, with whatever is pushed on it.
    dismissViewController(true);
}

bool TSDebugViewController::shouldShowItem(const platform::Value& item)
{
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    // These two rows depend on what the menu was given; the base class decides for every other
    // key.
    if (key == QLatin1String("item"))
        return item_ != nullptr;
    if (key == QLatin1String("feed"))
        return feed_ != nullptr;
    return TSSettingsViewController::shouldShowItem(item);
}

std::shared_ptr<platform::ViewController> TSDebugViewController::viewControllerForSettingsItem(
    const platform::Value& item)
{
    // The base class makes the screen. If it returns null, both casts give null and the null goes
    // back to the caller unchanged.
    auto controller = TSSettingsViewController::viewControllerForSettingsItem(item);
    if (auto inspector = std::dynamic_pointer_cast<TSDebugItemViewController>(controller)) {
        inspector->setItem(item_);
    } else if (auto feedInspector = std::dynamic_pointer_cast<TSDebugFeedViewController>(controller)) {
        feedInspector->setFeed(feed_);
        feedInspector->setPages(pages_);
    }
    return controller;
}
