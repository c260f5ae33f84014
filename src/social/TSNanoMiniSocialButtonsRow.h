#pragma once

#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoMiniSocialButtons.h"
#include "platform/base/ConstructionKey.h"
#include "social/TSMiniSocialButtonsView.h"

#include <memory>

// The social layer's row of small social buttons where the timeline's attribution views place
// one: it fills this view and its taps reach the holder's delegate with this view as the row.
// install() makes it the timeline's maker, beside whatever other makers are installed. Main thread.
class TSNanoMiniSocialButtonsRow final : public TSNanoMiniSocialButtons,
                                         public TSMiniSocialButtonsViewDelegate {
    using Key = platform::ConstructionKey<TSNanoMiniSocialButtonsRow>;

public:
    static std::shared_ptr<TSNanoMiniSocialButtonsRow> create();
    explicit TSNanoMiniSocialButtonsRow(Key);
    static void install();
    static void uninstall();
    // Puts its maker among the attribution parts' makers.
    static void addMakers(TSNanoAttributionParts::Makers& makers);

    QString className() const override { return QStringLiteral("TSNanoMiniSocialButtonsRow"); }
    TSMiniSocialButtonsView& buttonsView() const { return *view_; }

    void setDelegate(std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate) override;
    void setButtonStyle(std::int32_t style) override;
    void setUseTinyButtons(bool tiny) override;
    void setItem(const std::shared_ptr<TSItem>& item) override;
    void setHideLikeButton(bool hide) override;
    void setHideCommentButton(bool hide) override;
    void setHideShareButton(bool hide) override;
    void setHideSendButton(bool hide) override;
    void setShoppingButtonPriceString(const QString& price) override;
    void setBackgroundColor(const platform::Color& color) override;

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    void miniSocialButtonsViewLikeButtonTapped(TSMiniSocialButtonsView&, TSButton* button) override;
    void miniSocialButtonsViewUnlikeButtonTapped(TSMiniSocialButtonsView&, TSButton* button) override;
    void miniSocialButtonsViewCommentButtonTapped(TSMiniSocialButtonsView&, TSButton* button) override;
    void miniSocialButtonsViewShareButtonTapped(TSMiniSocialButtonsView&, TSButton* button) override;
    void miniSocialButtonsViewSendButtonTapped(TSMiniSocialButtonsView&, TSButton* button) override;
    void miniSocialButtonsViewShoppingButtonTapped(TSMiniSocialButtonsView&, TSButton* button) override;

private:
    std::shared_ptr<TSMiniSocialButtonsView> view_;
    std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate_;
};
