#pragma once

#include "ui/TSView.h"

#include <memory>

class TSAttributedText;
class TSAvatarView;
class TSButton;
class TSFeed;
class TSItem;
class TSLabel;
class TSImageReference;
class TSRemoteImage;
class TSService;

// A one-line attribution strip, 21 points high, at the foot of a high-density item and under the
// title of a dense full-bleed post: the author's avatar when the item came through a social post,
// then who it comes from, linked to that author's section. A tap on it never opens the item: the
// item view asks it for the author to show instead.
class TSNanoMiniFooterView : public TSView {
public:
    static constexpr float kHeight = 21;

    TSNanoMiniFooterView();
    ~TSNanoMiniFooterView() override;

    QString className() const override { return QStringLiteral("TSNanoMiniFooterView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    bool forceHideFlipButton() const { return forceHideFlipButton_; }
    void setForceHideFlipButton(bool hide) { forceHideFlipButton_ = hide; }

    // The social post the item came through, else the item; kept once asked.
    std::shared_ptr<TSItem> sourceItem();
    std::shared_ptr<TSItem> authorItem();
    // The author to show for a tap on a view inside the strip, else null.
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* subview);

    bool shouldShowAttributionLabel();
    bool shouldShowAuthorAvatarView();
    // A status writer's own picture, anyone else's the picture of their section.
    std::shared_ptr<TSImageReference> authorAvatarImage();
    // The 16-point icon of the author item's network.
    std::shared_ptr<TSRemoteImage> authorServiceImage();
    bool shouldShowServiceImageForItem(const std::shared_ptr<TSItem>& item);
    // The flip button at the right opens the flip-into sheet for the author item.
    bool shouldShowFlipButton();
    // Built once: the social author's name, else the site's name linked to its section.
    const std::shared_ptr<TSAttributedText>& attributionAttributedString();

    TSLabel* attributionLabel() const { return attributionLabel_.get(); }
    TSAvatarView* authorAvatarView() const { return authorAvatarView_.get(); }
    TSButton* flipButton() const { return flipButton_.get(); }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    // What a screen reader says for the strip, set as its label at each layout: the attribution's
    // text and the source item's short relative date.
    QString accessibilityLabelText();

private:
    static std::shared_ptr<TSService> serviceOfItem(const std::shared_ptr<TSItem>& item);
    std::shared_ptr<TSAttributedText> socialAttributionString();
    std::shared_ptr<TSAttributedText> nonsocialAttributionString();

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    bool translucent_ = false;
    bool forceHideFlipButton_ = false;
    std::shared_ptr<TSItem> sourceItem_;
    std::shared_ptr<TSItem> authorItem_;
    bool sourceItemKnown_ = false;
    bool authorItemKnown_ = false;
    std::shared_ptr<TSAttributedText> attributionAttributedString_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::shared_ptr<TSLabel> attributionLabel_;
    std::shared_ptr<TSButton> flipButton_;
};
