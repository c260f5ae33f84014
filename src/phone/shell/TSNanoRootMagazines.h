#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <memory>

class TSItem;
class TSNanoRootMagazinesHost;
namespace platform {
class Control;
}

// Flipping into magazines on the phone: the flip sheet, or before a first magazine its form, takes
// the whole screen in the root's popover; the compose way of flipping when it is on. Made with
// create(); the root owns it. Main thread.
class TSNanoRootMagazines : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootMagazines>;

    static std::shared_ptr<TSNanoRootMagazines> create(TSNanoRootMagazinesHost& host);
    TSNanoRootMagazines(Key, TSNanoRootMagazinesHost& host);
    ~TSNanoRootMagazines() override;
    QString className() const override { return QStringLiteral("TSNanoRootMagazines"); }

    // A flip button, whose context is the item it flips.
    void showFlipToMagazineView(platform::Control* sender);
    void showQuickPickUIForItem(const std::shared_ptr<TSItem>& item, bool fromPasteboard);

private:
    TSNanoRootMagazinesHost& host_;
};
