#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/Control.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSButton;
class TSItem;
class TSMiniShoppingButton;
class TSMiniSocialButton;
class TSMiniSocialButtonsView;

// What the row tells its holder; the button is the tapped one, its context the row's item.
class TSMiniSocialButtonsViewDelegate {
public:
    virtual ~TSMiniSocialButtonsViewDelegate() = default;
    virtual void miniSocialButtonsViewLikeButtonTapped(TSMiniSocialButtonsView& row, TSButton* button) = 0;
    virtual void miniSocialButtonsViewUnlikeButtonTapped(TSMiniSocialButtonsView& row, TSButton* button) = 0;
    virtual void miniSocialButtonsViewCommentButtonTapped(TSMiniSocialButtonsView& row, TSButton* button) = 0;
    virtual void miniSocialButtonsViewShareButtonTapped(TSMiniSocialButtonsView& row, TSButton* button) = 0;
    virtual void miniSocialButtonsViewSendButtonTapped(TSMiniSocialButtonsView& row, TSButton* button) = 0;
    virtual void miniSocialButtonsViewShoppingButtonTapped(TSMiniSocialButtonsView&, TSButton*) { }
};

// The compact row of small like, comment, share and send buttons under a phone item, each titled
// with its count, and a price tag for a shoppable item. It acts on nothing itself: it follows the
// item's counts and the person's like as the item posts them, and tells its delegate of each tap.
// Buttons are laid out left to right; one that would run past the right edge is hidden, and when
// even the price does not fit beside them, only the price shows. Main thread.
class TSMiniSocialButtonsView : public TSView {
public:
    explicit TSMiniSocialButtonsView(const platform::Rect& frame = platform::Rect());
    ~TSMiniSocialButtonsView() override;

    QString className() const override { return QStringLiteral("TSMiniSocialButtonsView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    // 0 white over pictures, 1 the button colour, 2 the secondary text colour.
    std::int32_t buttonStyle() const { return buttonStyle_; }
    void setButtonStyle(std::int32_t style) { buttonStyle_ = style; }
    bool useTinyButtons() const { return useTinyButtons_; }
    void setUseTinyButtons(bool tiny) { useTinyButtons_ = tiny; }
    void setHideLikeButton(bool hide) { hideLikeButton_ = hide; }
    void setHideCommentButton(bool hide) { hideCommentButton_ = hide; }
    void setHideShareButton(bool hide) { hideShareButton_ = hide; }
    // Off until a holder turns it on.
    void setHideSendButton(bool hide) { hideSendButton_ = hide; }
    const QString& shoppingButtonPriceString() const { return shoppingButtonPriceString_; }
    void setShoppingButtonPriceString(const QString& price);
    void setDelegate(std::weak_ptr<TSMiniSocialButtonsViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    QString serviceName() const;

    static bool shouldShowMiniLikeButtonForItem(const std::shared_ptr<TSItem>& item, bool hide);
    static bool shouldShowMiniCommentButtonForItem(const std::shared_ptr<TSItem>& item, bool hide);
    // Only posts of services that reshare from the row (Twitter, Tumblr) get a share button.
    static bool shouldShowMiniShareButtonForItem(const std::shared_ptr<TSItem>& item, bool hide);
    static bool shouldShowMiniSendButtonForItem(const std::shared_ptr<TSItem>& item, bool hide);
    static bool shouldShowMiniShoppingButtonForPriceString(const QString& price);
    static bool shouldShowMiniSocialButtonsViewForItem(const std::shared_ptr<TSItem>& item, bool hideLike,
        bool hideComment, bool hideShare, bool hideSend, const QString& priceString);
    // The gap after a small button: 24 points after an untitled one, 20 after one with a title.
    static float miniButtonToButtonWithLeftButtonTitle(const QString& title);

    bool shouldShowMiniLikeButton() const;
    bool shouldShowMiniCommentButton() const;
    bool shouldShowMiniShareButton() const;
    bool shouldShowMiniSendButton() const;
    bool shouldShowMiniShoppingButton() const;
    bool shouldSelectMiniLikeButton() const;
    QString miniLikeButtonTitle() const;
    QString miniCommentButtonTitle() const;
    QString miniShareButtonTitle() const;

    TSMiniSocialButton* miniLikeButton();
    TSMiniSocialButton* miniCommentButton();
    TSMiniSocialButton* miniShareButton();
    TSMiniSocialButton* miniSendButton();
    TSMiniShoppingButton* miniShoppingButton();

    void updateMiniLikeButtonAppearance();
    void updateMiniCommentButtonAppearance();
    void updateMiniShareButtonAppearance();
    void updateMiniSendButtonAppearance();
    void updateMiniShoppingButtonAppearance();

    // The shown buttons' widths and the gaps between them.
    float preferredWidth();
    bool shouldForceHideAllOtherButtonsToFitShoppingButtonInWidth(float width);
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    platform::Color buttonColor() const;
    std::optional<platform::Color> buttonShadowColor() const;
    std::int32_t buttonTitleFontWeight() const;

private:
    std::shared_ptr<TSMiniSocialButton> makeButton(const platform::Action<void(platform::Control*)>& tapped);
    // Sets a button's title and images, sizing it to fit only when one of them changed.
    void applyButtonAppearance(
        TSMiniSocialButton& button, const QString& title, const QString& mask, const QString& selectedMask);
    void miniLikeButtonTapped(platform::Control* sender);
    void miniCommentButtonTapped(platform::Control* sender);
    void miniShareButtonTapped(platform::Control* sender);
    void miniSendButtonTapped(platform::Control* sender);
    void miniShoppingButtonTapped(platform::Control* sender);

    std::shared_ptr<TSItem> item_;
    std::int32_t buttonStyle_ = 0;
    bool useTinyButtons_ = false;
    bool hideLikeButton_ = false;
    bool hideCommentButton_ = false;
    bool hideShareButton_ = false;
    bool hideSendButton_ = true;
    QString shoppingButtonPriceString_;
    std::weak_ptr<TSMiniSocialButtonsViewDelegate> delegate_;
    std::shared_ptr<TSMiniSocialButton> likeButton_;
    std::shared_ptr<TSMiniSocialButton> commentButton_;
    std::shared_ptr<TSMiniSocialButton> shareButton_;
    std::shared_ptr<TSMiniSocialButton> sendButton_;
    std::shared_ptr<TSMiniShoppingButton> shoppingButton_;
    std::vector<platform::ObservationToken> tokens_;
};
