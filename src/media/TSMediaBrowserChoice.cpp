/*
 * Answers the settings' questions by asking the shared browser controller anew each time, so count
 * and name follow the user defaults.
 */
#include "media/TSMediaBrowserChoice.h"

#include "media/TSBrowserController.h"
#include "media/TSBrowserPickerViewController.h"

std::size_t TSMediaBrowserChoice::availableBrowserCount() const
{
    // At least 1, since the desktop's own browser is in every list.
    return TSBrowserController::sharedController().availableBrowsers().size();
}

QString TSMediaBrowserChoice::currentBrowserDisplayName() const
{
    return TSBrowserController::sharedController().currentBrowserDisplayName();
}

std::shared_ptr<platform::ViewController> TSMediaBrowserChoice::makeBrowserPicker()
{
    return std::make_shared<TSBrowserPickerViewController>();
}

void TSMediaBrowserChoice::install()
{
    TSBrowserChoice::setShared(std::make_shared<TSMediaBrowserChoice>());
}
