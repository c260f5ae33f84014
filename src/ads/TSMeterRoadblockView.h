#pragma once

#include "ui/TSView.h"

#include <QtCore/QString>

#include <memory>

class TSButton;
class TSSubscriptionServiceController;
namespace platform {
class Label;
}

// The partner meter's roadblock over an article the reader has no free read left for: the page dims
// under a card that says how many free articles were read and offers the partner's sign-in (sent up
// the responder chain as the account set-up for the partner's service). It takes every touch on the
// article, so the article under it cannot be read around it. Main thread.
class TSMeterRoadblockView : public TSView {
public:
    static constexpr float kCardWidth = 320;
    static constexpr float kPadding = 20;
    static constexpr float kButtonHeight = 40;

    TSMeterRoadblockView();
    ~TSMeterRoadblockView() override;
    QString className() const override { return QStringLiteral("TSMeterRoadblockView"); }

    const QString& subscriptionServiceIdentifier() const { return subscriptionServiceIdentifier_; }
    void setSubscriptionServiceIdentifier(const QString& identifier);
    // The controller of the partner: the one given (a page that carries it), else the installed
    // catalogue's for the partner named; null when none.
    std::shared_ptr<TSSubscriptionServiceController> subscriptionController() const;
    void setSubscriptionController(const std::shared_ptr<TSSubscriptionServiceController>& controller);

    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::Label* messageLabel() const { return messageLabel_.get(); }
    TSButton* signInButton() const { return signInButton_.get(); }
    platform::View* cardView() const { return card_.get(); }

    // Reads the partner's texts again (the meter changed).
    void updateTexts();
    void signInButtonTapped();

    void layoutSubviews() override;

private:
    QString subscriptionServiceIdentifier_;
    std::shared_ptr<TSSubscriptionServiceController> subscriptionController_;
    std::shared_ptr<platform::View> card_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> messageLabel_;
    std::shared_ptr<TSButton> signInButton_;
};
