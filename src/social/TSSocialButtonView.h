#pragma once

#include "platform/ui/Control.h"
#include "ui/TSView.h"

#include <cstdint>
#include <memory>

class TSButton;
class TSCuratorButton;
class TSFeed;
class TSItem;
class TSLikeButton;
class TSShareButton;

// The row of social buttons for one item: flip into a magazine, the phone's commentary, an action
// ("more") button, like, share, the tablet's comment button and the author button, as the item's
// capabilities allow. The class methods say which buttons an item gets and how wide the row is, so
// that a host can make room before the row exists; the row makes its buttons on its first layout,
// places them right to left and hides the others. It performs no social action itself: every
// button sends its action with no target, up the responder chain, with itself as the sender and
// the item as its context. One row serves one item. Main thread.
class TSSocialButtonView : public TSView {
public:
    static constexpr float kButtonToButtonMargin = 30;
    static constexpr float kHeight = 40;

    explicit TSSocialButtonView(const platform::Rect& frame = platform::Rect());
    ~TSSocialButtonView() override;

    // --- Which buttons an item gets ---------------------------------------------------------------
    static bool showCuratorButtonForItem(const std::shared_ptr<TSItem>& item, bool hidePickButton);
    static bool showCommentaryButtonForItem(const std::shared_ptr<TSItem>& item, bool hideCommentaryButton);
    static bool showActionButtonForItem(const std::shared_ptr<TSItem>& item);
    static bool showLikeButtonForItem(const std::shared_ptr<TSItem>& item, bool hideLikeButton);
    static bool showShareButtonForItem(const std::shared_ptr<TSItem>& item, bool hideShareButton);
    static bool showCommentButtonForItem(const std::shared_ptr<TSItem>& item, bool hideCommentButton);
    // The author button: the humanoid item's author has at least one action in this feed.
    static bool showHumanoidButtonForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);

    struct Vetoes {
        bool hidePickButton = false;
        bool hideLikeButton = false;
        bool hideCommentButton = false;
        bool hideShareButton = false;
    };
    static float widthForItem(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSItem>& humanoidItem, bool displayCommentaryButton, const Vetoes& vetoes,
        const std::shared_ptr<TSFeed>& feed);
    static float widthForItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);

    // --- The row's item and look ------------------------------------------------------------------
    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item) { item_ = item; }
    const std::shared_ptr<TSItem>& humanoidItem() const { return humanoidItem_; }
    void setHumanoidItem(const std::shared_ptr<TSItem>& item) { humanoidItem_ = item; }
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    Vetoes& vetoes() { return vetoes_; }
    bool hideCommentaryButton() const { return hideCommentaryButton_; }
    void setHideCommentaryButton(bool hide) { hideCommentaryButton_ = hide; }
    bool leftJustify() const { return leftJustify_; }
    void setLeftJustify(bool left) { leftJustify_ = left; }
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    // How far the buttons may reach outside the bounds.
    const platform::EdgeInsets& insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }

    bool shouldShowCuratorButton() const;
    bool useOpaqueAsset() const;

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    // Offers the hints of the like, share, comment, action and humanoid buttons that are shown.
    void tryShowHint();

    // The buttons made so far; null until a layout needed them.
    TSCuratorButton* curatorButton() const { return curatorButton_.get(); }
    TSButton* commentaryCardButton() const { return commentaryCardButton_.get(); }
    TSButton* actionButton() const { return actionButton_.get(); }
    TSLikeButton* likeButton() const { return likeButton_.get(); }
    TSShareButton* shareButton() const { return shareButton_.get(); }
    TSButton* commentButton() const { return commentButton_.get(); }
    TSButton* humanoidButton() const { return humanoidButton_.get(); }

private:
    std::shared_ptr<TSButton> maskButton(const QString& mask, const platform::ControlAction& action,
        const QString& accessibilityKey, const std::shared_ptr<TSItem>& context);
    void placeButton(platform::View& button, float& x) const;

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSItem> humanoidItem_;
    std::shared_ptr<TSFeed> feed_;
    Vetoes vetoes_;
    bool hideCommentaryButton_ = false;
    bool leftJustify_ = false;
    std::uint32_t style_ = 0;
    platform::EdgeInsets insets_;

    std::shared_ptr<TSCuratorButton> curatorButton_;
    std::shared_ptr<TSButton> commentaryCardButton_;
    std::shared_ptr<TSButton> actionButton_;
    std::shared_ptr<TSLikeButton> likeButton_;
    std::shared_ptr<TSShareButton> shareButton_;
    std::shared_ptr<TSButton> commentButton_;
    std::shared_ptr<TSButton> humanoidButton_;
};
