#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <functional>
#include <memory>

class TSFeed;
class TSItem;
namespace platform {
class View;
}

// The item's source that the comments show above them (the status through which the item was shared,
// else the item itself). The phone timeline installs its primary source view at start; until it does
// (and in this layer's tests) a plain stand-in of this layer shows the author and the text. Main thread.
class TSCommentsSource {
public:
    // What the comments ask of the view when they make it.
    struct Settings {
        bool showsMiniSocialButtons = false;
        bool hidePickButton = false;
        platform::EdgeInsets insets;
        platform::Color backgroundColor;
    };
    using Maker = std::function<std::shared_ptr<TSCommentsSource>(const Settings&)>;

    virtual ~TSCommentsSource() = default;

    virtual const std::shared_ptr<platform::View>& view() const = 0;
    // The item and the feed it is shown in; a source is given one item for its life.
    virtual void show(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void setMaxAllowedHeight(float height) = 0;
    virtual platform::Size sizeThatFits(platform::Size size) const = 0;
    // The item whose author is shown, when `view` is the avatar or the name (or lies in them).
    virtual std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        const platform::View* view) const = 0;

    // The installed maker's source, else the stand-in.
    static std::shared_ptr<TSCommentsSource> make(const Settings& settings);
    static void setMaker(Maker maker);
};
