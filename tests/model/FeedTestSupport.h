#pragma once

#include "ModelTestSupport.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "platform/base/Observable.h"

#include <string>
#include <vector>

namespace modeltest {

// An item of the base class with the remote identifier.
inline std::shared_ptr<TSItem> makeItem(const QString& remoteID)
{
    auto item = std::make_shared<TSItem>();
    item->setRemoteID(remoteID);
    return item;
}

// The remote identifiers of the items, in order.
inline std::vector<std::string> remoteIDs(const std::vector<std::shared_ptr<TSItem>>& items)
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item ? item->remoteID().toStdString() : std::string("<null>"));
    return result;
}

// Records every announcement of the feed's four keys as "will:<key>" and "did:<key>", in order.
// It asks for old and new values too, so that it notices if the feed ever hands one out.
class FeedRecorder {
public:
    explicit FeedRecorder(TSFeed& feed)
    {
        for (const QString& key :
            { kTSFeedItemsKey, kTSFeedLoadingKey, kTSFeedSidebarKey, kTSFeedSidebarSectionGroupListKey })
            tokens_.push_back(feed.addObserver(
                key,
                [this](const platform::KeyValueChange& change) {
                    events.push_back((change.isPrior ? "will:" : "did:") + change.key.toStdString());
                    if (change.oldValue.isValid() || change.newValue.isValid())
                        valuesSeen = true;
                    if (onChange)
                        onChange(change);
                },
                platform::Observable::Prior | platform::Observable::Old | platform::Observable::New));
    }

    // The announcements as will/did pairs of these keys, in order.
    static std::vector<std::string> pairs(std::initializer_list<const char*> keys)
    {
        std::vector<std::string> result;
        for (const char* key : keys) {
            result.push_back(std::string("will:") + key);
            result.push_back(std::string("did:") + key);
        }
        return result;
    }

    std::vector<std::string> events;
    bool valuesSeen = false;
    std::function<void(const platform::KeyValueChange&)> onChange;

private:
    std::vector<platform::ObservationToken> tokens_;
};

} // namespace modeltest
