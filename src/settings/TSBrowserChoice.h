#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <memory>

namespace platform {
class ViewController;
}

// What the settings ask of the choice of browser, which the web layer above them makes: how many
// browsers the person may choose from, the current one's name, and the screen that chooses. While
// nothing is installed the settings offer no browser row.
class TSBrowserChoice {
public:
    virtual ~TSBrowserChoice();
    virtual std::size_t availableBrowserCount() const = 0;
    virtual QString currentBrowserDisplayName() const = 0;
    virtual std::shared_ptr<platform::ViewController> makeBrowserPicker() = 0;

    static std::shared_ptr<TSBrowserChoice> shared();
    static void setShared(std::shared_ptr<TSBrowserChoice> choice);
};
