#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

class TSAvatarView;
class TSButton;
class TSFeed;
class TSItem;
class TSLabel;

namespace platform {
class Font;
class Label;
class View;
} // namespace platform

// The name of the cover story on screen, at the lower left of the cover: a kicker in the accent
// colour, the headline (one line at 110 points when it fits, else the headline face), the author's
// picture and name, the site and the reason the story is on the cover; at the upper right the people
// whose posts brought the stories to the cover, under a short heading; and the share button at the
// lower right. Its views live in the cover's snapshot container, so they show in the page's
// snapshot. With no story every part is hidden. Main thread only.
class TSCoverStoryCaption {
public:
    static constexpr float kBigHeadlineSize = 110;
    static constexpr float kHeadlineMaxHeight = 280;
    static constexpr int kLongHeadlineLength = 100;

    TSCoverStoryCaption();
    ~TSCoverStoryCaption();

    // Lays the caption out for the story in the container's bounds; the cover's feed names the
    // people behind its stories. A text-only cover sets dark text without shadow; logoBottom places
    // a big headline in portrait.
    void layout(platform::View& container, const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& feed, bool textOnly, const platform::Color& accent, float logoBottom);

    // The item's own reason for being on the cover, else its commentary line.
    static QString coverStoriesReasonTextForItem(const std::shared_ptr<TSItem>& item);
    static std::shared_ptr<platform::Font> reasonFont();

    // The headline without web addresses (each becomes an ellipsis) and without a leading ellipsis,
    // a leading or trailing dash or colon, a trailing ellipsis and the spaces next to them. A null
    // string when the second step finds no match (the caller then keeps the text as it was).
    static QString filteredTitle(const QString& title);

    const std::shared_ptr<platform::View>& containerView() const { return container_; }
    const std::shared_ptr<platform::Label>& kickerLabel() const { return kicker_; }
    const std::shared_ptr<TSLabel>& titleLabel() const { return title_; }
    const std::shared_ptr<TSAvatarView>& avatarView() const { return avatar_; }
    const std::shared_ptr<platform::Label>& authorNameLabel() const { return author_; }
    const std::shared_ptr<platform::Label>& siteAttributionLabel() const { return site_; }
    const std::shared_ptr<platform::Label>& reasonLabel() const { return reason_; }
    const std::shared_ptr<platform::Label>& provenanceHeadingLabel() const { return provenanceHeading_; }
    const std::shared_ptr<TSLabel>& provenanceLabel() const { return provenance_; }
    const std::shared_ptr<TSButton>& shareButton() const { return shareButton_; }
    bool showsBigHeadline() const { return bigHeadline_; }

private:
    void layoutProvenance(platform::View& parent, const std::shared_ptr<TSFeed>& feed,
        const platform::Color& textColor, const platform::Color& accent,
        const std::optional<platform::Color>& shadow);

    std::shared_ptr<platform::View> container_;
    std::shared_ptr<platform::Label> kicker_;
    std::shared_ptr<TSLabel> title_;
    std::shared_ptr<TSAvatarView> avatar_;
    std::shared_ptr<platform::Label> author_;
    std::shared_ptr<platform::Label> site_;
    std::shared_ptr<platform::Label> reason_;
    std::shared_ptr<platform::Label> provenanceHeading_;
    std::shared_ptr<TSLabel> provenance_;
    std::shared_ptr<TSButton> shareButton_;
    bool bigHeadline_ = false;
};
