#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>

class TSButton;
class TSItem;
class TSLabel;

namespace platform {
class Label;
class View;
} // namespace platform

// The name of the cover story on screen, at the lower left of the cover: a kicker in the accent
// colour, the headline (one line at 110 points when it fits, else the headline face), the author,
// the site and the reason the story is on the cover; and the share button at the lower right. Its
// views live in the cover's snapshot container, so they show in the page's snapshot. With no story
// every part is hidden. Main thread only.
class TSCoverStoryCaption {
public:
    static constexpr float kBigHeadlineSize = 110;
    static constexpr float kHeadlineMaxHeight = 280;
    static constexpr int kLongHeadlineLength = 100;

    TSCoverStoryCaption();
    ~TSCoverStoryCaption();

    // Lays the caption out for the story in the container's bounds. A text-only cover sets dark
    // text without shadow; logoBottom places a big headline in portrait.
    void layout(platform::View& container, const std::shared_ptr<TSItem>& item, bool textOnly,
        const platform::Color& accent, float logoBottom);

    // The headline without web addresses (each becomes an ellipsis) and without a leading ellipsis,
    // a leading or trailing dash or colon, a trailing ellipsis and the spaces next to them. A null
    // string when the second step finds no match (the caller then keeps the text as it was).
    static QString filteredTitle(const QString& title);

    const std::shared_ptr<platform::View>& containerView() const { return container_; }
    const std::shared_ptr<platform::Label>& kickerLabel() const { return kicker_; }
    const std::shared_ptr<TSLabel>& titleLabel() const { return title_; }
    const std::shared_ptr<platform::Label>& authorNameLabel() const { return author_; }
    const std::shared_ptr<platform::Label>& siteAttributionLabel() const { return site_; }
    const std::shared_ptr<platform::Label>& reasonLabel() const { return reason_; }
    const std::shared_ptr<TSButton>& shareButton() const { return shareButton_; }
    bool showsBigHeadline() const { return bigHeadline_; }

private:
    std::shared_ptr<platform::View> container_;
    std::shared_ptr<platform::Label> kicker_;
    std::shared_ptr<TSLabel> title_;
    std::shared_ptr<platform::Label> author_;
    std::shared_ptr<platform::Label> site_;
    std::shared_ptr<platform::Label> reason_;
    std::shared_ptr<TSButton> shareButton_;
    bool bigHeadline_ = false;
};
