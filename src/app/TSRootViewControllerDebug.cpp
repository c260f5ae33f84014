// TSRootViewController: modal screens over modal screens, and the internal testers' debug tools.
#include "TSRootViewController.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "settings/TSDebugFlipSnapshotView.h"
#include "user/TSUser.h"

// Stacks modal screens on one another and gives testers overlays and switches to toggle.
// Presenting and dismissing both start from a walk along the chain of presented controllers, which
// ends at the last one and yields null when the root presents nothing. The text overlays (view
// hierarchy and shortcut help) share one field, while the snapshot panel has its own, so a text
// overlay and the panel can be up together. Overlays go into the window rather than the root's
// view, and showing one does nothing until the root's view is in a window.
std::shared_ptr<platform::ViewController> TSRootViewController::topModalViewController() const
{
    std::shared_ptr<platform::ViewController> top;
    for (auto next = presentedViewController(); next; next = next->presentedViewController())
        top = next;
    return top;
}

// The new screen is presented by the last controller in the chain, because the root may already be
// presenting one. With A over the root and B over A, the new screen goes over B. A null controller
// is ignored.
void TSRootViewController::presentNestedModalViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    if (!controller)
        return;
    if (auto top = topModalViewController())
        top->presentViewController(controller, animated);
    else
        presentViewController(controller, animated);
}

// The dismissal is sent to the controller that presents the top screen. With B over A over the
// root, A is asked to dismiss, so B goes and A stays. With no modal screen up, nothing happens.
void TSRootViewController::dismissNestedModalViewControllerAnimated(bool animated)
{
    auto top = topModalViewController();
    if (!top)
        return;
    // Only the top-most screen goes; the ones under it stay.
    if (auto* presenting = top->presentingViewController())
        presenting->dismissViewController(animated);
}

void TSRootViewController::toggleFeedsFrozen()
{
    auto preferences = TSPreferences::sharedInstance();
    const bool frozen = !preferences->areFeedsFrozen();
    preferences->setAreFeedsFrozen(frozen);
    showUserFeedbackText(frozen ? QStringLiteral("Freezing feeds") : QStringLiteral("Unfreezing feeds"), 1.0);
}

void TSRootViewController::toggleDebugRemoteImageViews()
{
    auto preferences = TSPreferences::sharedInstance();
    // The new value is stored before the preferences object is told that the key changed, so
    // whatever it reads from the defaults in response is already the flipped one.
    platform::UserDefaults::standard()->setBool(
        QStringLiteral("DebugRemoteImageViews"), !preferences->shouldDebugRemoteImageViews());
    preferences->userDidChangeSettingKey(
        QStringLiteral("DebugRemoteImageViews"), platform::Value(), platform::Value());
}

void TSRootViewController::showDebugTextView(const QString& text, float fontSize)
{
    auto window = view() ? view()->window() : nullptr;
    if (!window)
        return;
    // Any earlier text overlay is taken down first. Otherwise the assignment at the end would drop
    // the root's handle to it and leave it on screen with nothing here able to remove it.
    hideDebugTextView();
    auto textView = platform::TextView::create(platform::Screen::mainScreen().applicationFrame());
    textView->setEditable(false);
    textView->setExclusiveTouch(true);
    textView->setBackgroundColor(platform::Color::white(0, 0.7f));
    textView->setTextColor(platform::Color::white(1));
    textView->setFont(defaultFontOfSize(fontSize, 2));
    textView->setText(text);
    addSubviewAnimated(window, textView);
    // A non-null field is what the toggles read as "an overlay is showing".
    debugTextView_ = textView;
}

void TSRootViewController::hideDebugTextView()
{
    // Moving the pointer out empties the field at once, so a toggle that arrives while the removal
    // is still animating sees no overlay and can show a new one.
    if (auto textView = std::move(debugTextView_))
        removeFromSuperviewAnimated(textView);
}

// Since the field is shared, this also closes the shortcut help if that is what is showing; a
// second call is then needed to see the hierarchy.
void TSRootViewController::toggleViewHierarchyTextView()
{
    if (debugTextView_) {
        hideDebugTextView();
        return;
    }
    // The description is built as an argument, before the new text view is added to the window, so
    // that view is not listed in its own text.
    if (auto* window = view() ? view()->window() : nullptr)
        showDebugTextView(ts_recursiveDescription(window), 14);
}

void TSRootViewController::toggleSimulatorKeyboardHelp()
{
    if (debugTextView_)
        hideDebugTextView();
    else
        showDebugTextView(keyboardShortcutHelpText(), textFontSize());
}

// Builds one line per table row: a tab, the key, one or two tabs, then the action.
QString TSRootViewController::keyboardShortcutHelpText()
{
    static const char* const shortcuts[][2] = {
        { "B", "Report a bug" },
        { "J", "Browse the issue tracker" },
        { "D", "Show the debug view" },
        { "C", "Toggle the content guide" },
        { "R", "Reload feeds" },
        { "U", "Update the configuration" },
        { "#", "Block the interface thread for 1 second" },
        { "\u2325F", "Freeze or unfreeze feeds" },
        { "\u2325L", "Lay out the selected item view again" },
        { "\u2325R", "Remove a random table-of-contents section" },
        { "\u2325S", "Show the view snapshots" },
        { "\u2325V", "Show the view hierarchy" },
        { "\u2325W", "Trigger a memory warning" },
        { "\u21E7\u2325\u232B", "Sign out of the service's own account" },
        { "\u21E7Space", "Show the last section of the previous launch" },
        { "\u2325\u2B06", "Flip to the top (phone only)" },
        { "\u2325N", "Show a test notification" },
        { "N", "Show the notifications list" },
        { "M", "Open the mail composer" },
        { "E", "Toggle the view explorer" },
        { "!", "Warn about views not aligned to pixels" },
        { "\u241B", "Dismiss the view" },
        { ",", "Show the settings" },
        { "?", "Show this help" },
    };
    QString text = QStringLiteral("Keyboard Shortcuts\n");
    for (const auto& shortcut : shortcuts) {
        // The length is counted after decoding, in UTF-16 units and not in UTF-8 bytes. The three
        // symbols of the sign-out key are nine bytes but have size 3, so they take two tabs; the
        // shift sign with "Space" has size 6 and takes one.
        const QString key = QString::fromUtf8(shortcut[0]);
        // Short keys take two tabs so that the actions line up.
        text += QLatin1Char('\t') + key + (key.size() < 4 ? QStringLiteral("\t\t") : QStringLiteral("\t"))
            + QString::fromUtf8(shortcut[1]) + QLatin1Char('\n');
    }
    return text;
}

void TSRootViewController::toggleDebugSnapshotView()
{
    if (debugSnapshotView_)
        hideDebugSnapshotView();
    else
        showDebugSnapshotView();
}

void TSRootViewController::showDebugSnapshotView()
{
    auto* window = view() ? view()->window() : nullptr;
    if (!window)
        return;
    // Clears a panel left from an earlier call, so that the field keeps track of the one on
    // screen.
    hideDebugSnapshotView();
    // The flip engine's cached pictures of the previous, current and next pages over their live
    // drawings.
    auto panel = std::make_shared<TSDebugFlipSnapshotView>(platform::Screen::mainScreen().applicationFrame());
    panel->setBackgroundColor(platform::Color::white(0, 0.7f));
    panel->setExclusiveTouch(true);
    // The six pictures are taken once, when the panel is made. It does not follow later page
    // flips; hiding and showing it again takes new ones.
    panel->previousCachedImage = debugPreviousCachedImage();
    panel->currentCachedImage = debugCurrentCachedImage();
    panel->nextCachedImage = debugNextCachedImage();
    panel->previousLiveImage = debugPreviousLiveImage();
    panel->currentLiveImage = debugCurrentLiveImage();
    panel->nextLiveImage = debugNextLiveImage();
    addSubviewAnimated(window, panel);
    debugSnapshotView_ = panel;
}

void TSRootViewController::hideDebugSnapshotView()
{
    if (auto overlay = std::move(debugSnapshotView_))
        removeFromSuperviewAnimated(overlay);
}

void TSRootViewController::debugRemoveRandomTOCSection()
{
    auto user = TSUser::currentUser();
    const SectionList sections = user->tocSections();
    // This check must come before the index is drawn: with no sections, size() - 1 would wrap
    // around to a huge unsigned value.
    if (sections.empty()) {
        TS_LOG_INFO(QStringLiteral("No TOC sections to remove."));
        return;
    }
    // The upper bound is the last valid index, so three sections give a range of 0 to 2.
    const std::uint32_t index = TSRandomIntegerInRange(0, static_cast<std::uint32_t>(sections.size() - 1));
    // The section is kept in a local because it is still needed for the log line after the user
    // has dropped it.
    auto section = sections[index];
    user->removeTOCSection(section);
    TS_LOG_INFO(platform::format("Removed TOC section %@ at index %d.", section->identifier(), index));
}
