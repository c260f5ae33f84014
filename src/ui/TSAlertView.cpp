/*
 * Lets alerts and action sheets run blocks in place of a separate delegate. Attaching a block
 * makes the object its own delegate, so the platform's callbacks come back to the methods here,
 * which look up the block by button index and run it. From then on setDelegate turns away other
 * delegates, since replacing this one would silence the blocks. The two classes follow the same
 * scheme, but the sheet has no block for the moment before dismissal and checks for empty titles.
 */
#include "ui/TSAlertView.h"

#include "foundation/TSStringManager.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

std::shared_ptr<TSAlertView> TSAlertView::create(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
{
    return std::make_shared<TSAlertView>(title, message, nullptr, cancelButtonTitle, otherButtonTitles);
}

std::shared_ptr<TSAlertView> TSAlertView::showAlertWithTitle(
    const QString& title, const QString& message, ClickedButtonBlock completion)
{
    // OK is passed as the cancel button, so the completion is told cancelled = true when it is
    // tapped.
    auto alert = create(
        title, message, TSStringManager::defaultManager()->locStringForKey(QStringLiteral("OK_BUTTON")));
    // Without a completion the alert does not become its own delegate, which leaves the place free
    // for another.
    if (completion)
        alert->setClickedButtonBlock(std::move(completion));
    alert->show();
    return alert;
}

// Calls the platform's setter directly, past the check in the override. Each method that attaches
// a block has to end here, or the block would not be called.
void TSAlertView::becomeOwnDelegate()
{
    platform::AlertView::setDelegate(
        std::static_pointer_cast<TSAlertView>(sharedFrom(static_cast<platform::Object*>(this))));
}

std::int32_t TSAlertView::addButtonWithTitle(const QString& title, std::function<void()> block)
{
    TS_ASSERT_MAIN_THREAD();
    // The platform's index is the key for the block, so the button has to be added first. If it
    // returns 2, the block runs on a click at index 2. An empty block adds a plain button and
    // leaves the delegate alone.
    const std::int32_t index = platform::AlertView::addButtonWithTitle(title);
    if (block) {
        blocksForButtonIndexes_[index] = std::move(block);
        becomeOwnDelegate();
    }
    return index;
}

void TSAlertView::showWithCompletionBlock(ClickedButtonBlock block)
{
    setClickedButtonBlock(std::move(block));
    show();
}

void TSAlertView::setClickedButtonBlock(ClickedButtonBlock block)
{
    clickedButtonBlock_ = std::move(block);
    becomeOwnDelegate();
}

void TSAlertView::setWillDismissBlock(std::function<void()> block)
{
    willDismissBlock_ = std::move(block);
    becomeOwnDelegate();
}

void TSAlertView::setDidDismissBlock(std::function<void()> block)
{
    didDismissBlock_ = std::move(block);
    becomeOwnDelegate();
}

bool TSAlertView::isUsingBlockCallbacks() const
{
    return clickedButtonBlock_ || willDismissBlock_ || didDismissBlock_ || !blocksForButtonIndexes_.empty();
}

// Refuses a foreign delegate once a block is attached, and keeps the current one. Null and the
// alert itself pass through even then.
void TSAlertView::setDelegate(const std::shared_ptr<platform::AlertViewDelegate>& delegate)
{
    // The cast picks the alert's delegate base, so that both sides compare pointers of the same
    // type.
    if (isUsingBlockCallbacks() && delegate
        && delegate.get() != static_cast<platform::AlertViewDelegate*>(this)) {
        // The delegate interface offers no description, so the message has one only when the
        // delegate is also a platform object.
        const auto* object = dynamic_cast<const platform::Object*>(delegate.get());
        TS_ASSERTION_FAILURE(
            QStringLiteral("Trying to unset TSAlertView delegate to %1 when using clickedButtonBlock.")
                .arg(object ? object->description() : QStringLiteral("a delegate")));
        return;
    }
    platform::AlertView::setDelegate(delegate);
}

void TSAlertView::alertViewClickedButtonAtIndex(platform::AlertView&, std::int32_t index)
{
    // No button (the platform's -1) runs nothing.
    if (index < 0 || index >= numberOfButtons())
        return;
    // Held until the method returns, because a block may drop the last outside reference to the
    // alert while members are still needed below.
    auto self = sharedFrom(this);
    // Read before any block runs, so the title handed on is the one the button had when clicked.
    const QString title = buttonTitleAtIndex(index);
    // The button's own block runs first, then the general one; a click can run both.
    if (auto found = blocksForButtonIndexes_.find(index);
        found != blocksForButtonIndexes_.end() && found->second)
        found->second();
    if (clickedButtonBlock_)
        clickedButtonBlock_(title, index == cancelButtonIndex());
}

void TSAlertView::alertViewWillDismissWithButtonIndex(platform::AlertView&, std::int32_t)
{
    if (willDismissBlock_)
        willDismissBlock_();
}

void TSAlertView::alertViewDidDismissWithButtonIndex(platform::AlertView&, std::int32_t)
{
    if (didDismissBlock_)
        didDismissBlock_();
}

std::shared_ptr<TSActionSheet> TSActionSheet::create(const QString& title)
{
    return std::make_shared<TSActionSheet>(title);
}

// Same role as in the alert: each method that attaches a block calls it so that clicks reach this
// object.
void TSActionSheet::becomeOwnDelegate()
{
    platform::ActionSheet::setDelegate(
        std::static_pointer_cast<TSActionSheet>(sharedFrom(static_cast<platform::Object*>(this))));
}

std::int32_t TSActionSheet::addButtonWithTitle(const QString& title, std::function<void()> block)
{
    TS_ASSERT_MAIN_THREAD();
    // Checked before the platform is called, so a refused title adds no button, stores no block
    // and shifts no index.
    if (title.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Attempted to add button to action sheet with 0-length title"));
        return -1;
    }
    const std::int32_t index = platform::ActionSheet::addButtonWithTitle(title);
    if (block) {
        blocksForButtonIndexes_[index] = std::move(block);
        becomeOwnDelegate();
    }
    return index;
}

void TSActionSheet::setClickedButtonBlock(ClickedButtonBlock block)
{
    clickedButtonBlock_ = std::move(block);
    becomeOwnDelegate();
}

void TSActionSheet::setDidDismissBlock(std::function<void()> block)
{
    didDismissBlock_ = std::move(block);
    becomeOwnDelegate();
}

bool TSActionSheet::isUsingBlockCallbacks() const
{
    return clickedButtonBlock_ || didDismissBlock_ || !blocksForButtonIndexes_.empty();
}

// As for the alert: with blocks attached, only null or the sheet itself is accepted.
void TSActionSheet::setDelegate(const std::shared_ptr<platform::ActionSheetDelegate>& delegate)
{
    if (isUsingBlockCallbacks() && delegate
        && delegate.get() != static_cast<platform::ActionSheetDelegate*>(this)) {
        const auto* object = dynamic_cast<const platform::Object*>(delegate.get());
        TS_ASSERTION_FAILURE(
            QStringLiteral("Trying to unset TSActionSheet delegate to %1 when using block callbacks.")
                .arg(object ? object->description() : QStringLiteral("a delegate")));
        return;
    }
    platform::ActionSheet::setDelegate(delegate);
}

void TSActionSheet::actionSheetClickedButtonAtIndex(platform::ActionSheet&, std::int32_t index)
{
    // An index that names no button, such as -1, runs neither the button's block nor the general
    // one.
    if (index < 0 || index >= numberOfButtons())
        return;
    // Keeps the sheet alive through both blocks, either of which may release it.
    auto self = sharedFrom(this);
    const QString title = buttonTitleAtIndex(index);
    if (auto found = blocksForButtonIndexes_.find(index);
        found != blocksForButtonIndexes_.end() && found->second)
        found->second();
    if (clickedButtonBlock_)
        clickedButtonBlock_(title, index == cancelButtonIndex());
}

void TSActionSheet::actionSheetDidDismissWithButtonIndex(platform::ActionSheet&, std::int32_t)
{
    if (didDismissBlock_)
        didDismissBlock_();
}
