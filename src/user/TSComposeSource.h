#pragma once

#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Image;
}
class TSAccount;
class TSItem;

// What a compose screen (above this layer) offers the social controller when the user sends: the
// message, the account to post from, the link the post is about, the item commented on or shared,
// and each attached picture under the short link reserved for it (the picture is null when its view
// shows none). Main thread.
class TSComposeSource {
public:
    using PicturesForURLStrings = std::vector<std::pair<QString, std::shared_ptr<platform::Image>>>;

    virtual ~TSComposeSource() = default;

    virtual QString text() const = 0;
    virtual std::shared_ptr<TSAccount> account() const = 0;
    virtual QString primaryURLString() const = 0;
    virtual std::shared_ptr<TSItem> socialRequestItem() const = 0;
    virtual PicturesForURLStrings imageForURLStrings() const = 0;
};
