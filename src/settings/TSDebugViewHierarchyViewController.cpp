/*
 * Fills the text screen once, at load, with the first window's view tree; with no windows, no text
 * is set.
 */
#include "settings/TSDebugViewHierarchyViewController.h"

#include "foundation/ViewUtility.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

void TSDebugViewHierarchyViewController::viewDidLoad()
{
    TSDebugTextViewController::viewDidLoad();
    const auto& windows = platform::Application::shared().windows();
    if (!windows.empty())
        setText(ts_recursiveDescription(windows.front().get()));
}
