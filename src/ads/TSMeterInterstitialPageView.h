#pragma once

#include "ui/TSView.h"

#include <memory>

class TSButton;
class TSMeterInterstitialPage;
class TSSubscriptionServiceController;
namespace platform {
class Label;
}

// The page a metered partner's article is preceded by while the reader still has free articles:
// it names the partner, says how many free articles were read, that the next one (named) uses one
// more, and offers the partner's sign-in (sent up the responder chain as the account set-up for the
// partner's service). Flipping on reads the article. Main thread.
class TSMeterInterstitialPageView : public TSView {
public:
    static constexpr float kColumnWidth = 440;
    static constexpr float kPadding = 24;
    static constexpr float kButtonHeight = 44;

    TSMeterInterstitialPageView();
    ~TSMeterInterstitialPageView() override;
    QString className() const override { return QStringLiteral("TSMeterInterstitialPageView"); }

    const std::shared_ptr<TSMeterInterstitialPage>& page() const { return page_; }
    void setPage(const std::shared_ptr<TSMeterInterstitialPage>& page);
    // The controller of the next item's partner, from the service catalogue installed; null when none.
    const std::shared_ptr<TSSubscriptionServiceController>& subscriptionController() const
    {
        return subscriptionController_;
    }

    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::Label* meterLabel() const { return meterLabel_.get(); }
    platform::Label* messageLabel() const { return messageLabel_.get(); }
    platform::Label* nextItemTitleLabel() const { return nextItemTitleLabel_.get(); }
    platform::Label* flipHintLabel() const { return flipHintLabel_.get(); }
    TSButton* signInButton() const { return signInButton_.get(); }

    // Reads the partner's texts again (the meter changed).
    void updateTexts();
    void signInButtonTapped();

    void layoutSubviews() override;

private:
    std::shared_ptr<TSMeterInterstitialPage> page_;
    std::shared_ptr<TSSubscriptionServiceController> subscriptionController_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> meterLabel_;
    std::shared_ptr<platform::Label> messageLabel_;
    std::shared_ptr<platform::View> rule_;
    std::shared_ptr<platform::Label> nextItemTitleLabel_;
    std::shared_ptr<TSButton> signInButton_;
    std::shared_ptr<platform::Label> flipHintLabel_;
};
