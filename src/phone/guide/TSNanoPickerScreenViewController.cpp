/*
 * Hosts a picker as the single child of a custom navigation screen. The constructor copies the
 * picker's title and right bar button, viewDidLoad() makes its view fill the content area, and the
 * four appearance overrides pass each event on by hand after the base class has handled it. The
 * picker may be null, which leaves a bare bar and an empty content area.
 */
#include "phone/guide/TSNanoPickerScreenViewController.h"

#include "guide/TSSectionPickerViewController.h"

#include "ui/TSContainerViewControllerCallbacks.h"

#include "platform/base/Observable.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

TSNanoPickerScreenViewController::TSNanoPickerScreenViewController(
    std::shared_ptr<platform::ViewController> picker)
    : screen_(std::move(picker))
{
    setShowCustomNavBar(true);
    if (!screen_)
        return;
    // Read once, here: a title the picker takes on later doesn't reach the bar.
    setTitle(screen_->title());
    // The picker's own buttons (an account's Sign Out) go in the bar.
    if (auto item = screen_->navigationItem()->rightBarButtonItem()) {
        navigationItem()->setRightBarButtonItem(item);
        // The bar shares the picker's own item object, so a style change made there alters what
        // this bar shows and may alter the button's width. The callback holds a bare this, hence
        // the token is kept as a member.
        rightItemStyle_ = item->addObserver(
            QStringLiteral("style"),
            [this](const platform::KeyValueChange&) {
                // Before loading there is no layout to correct.
                if (isViewLoaded())
                    customNavBar()->forceLayoutImmediately();
            },
            platform::Observable::New);
    }
}

TSNanoPickerScreenViewController::~TSNanoPickerScreenViewController() = default;

std::shared_ptr<TSSectionPickerViewController> TSNanoPickerScreenViewController::sectionPicker() const
{
    return std::dynamic_pointer_cast<TSSectionPickerViewController>(screen_);
}

void TSNanoPickerScreenViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    customNavBar()->setShowBottomLine(true);
    view()->setBackgroundColor(contentView()->backgroundColor());
    if (!screen_)
        return;
    // Containment order matters: the child is added first, its view is sized and inserted next,
    // and didMoveToParentViewController() closes the sequence.
    addChildViewController(screen_);
    const auto& content = contentView();
    screen_->view()->setFrame(content->bounds());
    screen_->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    content->addSubview(screen_->view());
    screen_->didMoveToParentViewController(this);
}

void TSNanoPickerScreenViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    ts_tryForwardViewWillAppear(screen_.get(), animated);
}

void TSNanoPickerScreenViewController::viewDidAppear(bool animated)
{
    TSCustomNavViewController::viewDidAppear(animated);
    ts_tryForwardViewDidAppear(screen_.get(), animated);
}

void TSNanoPickerScreenViewController::viewWillDisappear(bool animated)
{
    TSCustomNavViewController::viewWillDisappear(animated);
    ts_tryForwardViewWillDisappear(screen_.get(), animated);
}

void TSNanoPickerScreenViewController::viewDidDisappear(bool animated)
{
    TSCustomNavViewController::viewDidDisappear(animated);
    ts_tryForwardViewDidDisappear(screen_.get(), animated);
}
