#pragma once

#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSButton;
class TSItem;
class TSNanoMiniSocialButtons;

namespace platform {
class Responder;
}

// What a row of small social buttons tells the view that holds it; the button is the tapped one,
// its context the row's item.
class TSNanoMiniSocialButtonsDelegate {
public:
    virtual ~TSNanoMiniSocialButtonsDelegate() = default;
    virtual void miniSocialButtonsLikeButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) = 0;
    virtual void miniSocialButtonsUnlikeButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) = 0;
    virtual void miniSocialButtonsCommentButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) = 0;
    virtual void miniSocialButtonsShareButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) = 0;
    virtual void miniSocialButtonsSendButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) = 0;
    virtual void miniSocialButtonsShoppingButtonTapped(TSNanoMiniSocialButtons&, TSButton*) { }
};

// The answers every view that holds a row gives alike: like, unlike and share go up the responder
// chain from the holder with the tapped button, send with the button's item. The comment button's
// answer is each holder's own.
class TSNanoMiniSocialButtonsHolder : public TSNanoMiniSocialButtonsDelegate {
public:
    void miniSocialButtonsLikeButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;
    void miniSocialButtonsUnlikeButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;
    void miniSocialButtonsShareButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;
    void miniSocialButtonsSendButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;

protected:
    // Where the taps start up the responder chain: the holding view.
    virtual platform::Responder* miniSocialButtonsResponder() = 0;
    // The item a tapped button of the row stands for.
    static std::shared_ptr<TSItem> itemOfMiniSocialButton(TSButton* button);
};

// The row of small like, comment, share and send buttons (and a price button) under a timeline
// item, as the attribution bars and the footer place it. The social layer's row implements it and
// is installed through TSNanoAttributionParts; until then the bars go without the row. The two
// class rules are the row's own, which the bars ask before they make one and to space their
// buttons beside it. Main thread.
class TSNanoMiniSocialButtons : public TSView {
public:
    using TSView::TSView;

    virtual void setDelegate(std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate) = 0;
    // 0 white over pictures, 1 the button colour, 2 the secondary text colour.
    virtual void setButtonStyle(std::int32_t style) = 0;
    // Tiny buttons make an 18-point row instead of 32.
    virtual void setUseTinyButtons(bool tiny) = 0;
    virtual void setItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void setHideLikeButton(bool hide) = 0;
    virtual void setHideCommentButton(bool hide) = 0;
    virtual void setHideShareButton(bool hide) = 0;
    virtual void setHideSendButton(bool hide) = 0;
    virtual void setShoppingButtonPriceString(const QString& price) = 0;

    // Whether any button would show: like (the item can be liked), comment (replied to), share (on a
    // service that shares from the row), send, or a price.
    static bool shouldShowMiniSocialButtonsViewForItem(const std::shared_ptr<TSItem>& item,
        bool hideLikeButton, bool hideCommentButton, bool hideShareButton, bool hideSendButton,
        const QString& priceString);
    // The gap after a small button: 24 points after an untitled one, 20 after one with a title.
    static float miniButtonToButtonWithLeftButtonTitle(const QString& title);
    // The heights of a row of tiny and of normal buttons.
    static constexpr float kTinyRowHeight = 18;
    static constexpr float kRowHeight = 32;
};
