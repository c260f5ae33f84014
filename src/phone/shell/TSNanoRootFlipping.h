#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <cstdint>
#include <memory>

class TSNanoRootFlippingHost;
namespace platform {
class Image;
}

// The pages the phone root turns by its keys and hooks: those of the first launch, the opened item
// or the top timeline (never the timeline hidden under an opened item); the selected timeline's page
// index; and the testers' pictures of the pages around the selected one, from the snapshot cache and
// drawn now. Made with create(); the root owns it. Main thread.
class TSNanoRootFlipping : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootFlipping>;
    using ImagePtr = std::shared_ptr<platform::Image>;

    static std::shared_ptr<TSNanoRootFlipping> create(TSNanoRootFlippingHost& host);
    TSNanoRootFlipping(Key, TSNanoRootFlippingHost& host);
    ~TSNanoRootFlipping() override;
    QString className() const override { return QStringLiteral("TSNanoRootFlipping"); }

    std::uint32_t selectedContentPageIndex() const;
    void flipToPreviousPage();
    void flipToNextPage();
    // The top timeline reloads as the person asked, or everything when there is none.
    void debugKeyboardReloadPressed();
    // The debug pictures of the page at an index: the one in the snapshot cache and one drawn now.
    // Every page the flip engine has, the last one too, has them.
    ImagePtr debugCachedImageAtIndex(std::int32_t index);
    ImagePtr debugLiveImageAtIndex(std::int32_t index);
    // Of the selected page (0), the one before (-1) or after (1).
    ImagePtr debugImage(std::int32_t offset, bool cached);

private:
    TSNanoRootFlippingHost& host_;
};
