#pragma once

#include "ui/TSView.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace platform {
class Label;
}
class TSButton;

// The send-to-friends education card above the item sheet's share buttons: a title, a subtitle and
// a close button that runs the dismiss block once. The tablet root uses it until the education
// cards of the hints screens take its place.
class TSPadEducationHeaderView : public TSView {
public:
    explicit TSPadEducationHeaderView(const platform::Rect& frame = platform::Rect());
    ~TSPadEducationHeaderView() override;

    static constexpr float kPadding = 12;
    static constexpr float kCloseButtonSize = 30;
    static constexpr float kTitleHeight = 20;
    static constexpr float kTitleGap = 4;

    QString title() const;
    void setTitle(const QString& title);
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);
    void setDismissButtonBlock(std::function<void()> block) { dismissButtonBlock_ = std::move(block); }
    TSButton* dismissButton() const { return dismissButton_.get(); }

    // What the close button does.
    void dismissButtonTapped();

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subtitleLabel_;
    std::shared_ptr<TSButton> dismissButton_;
    std::function<void()> dismissButtonBlock_;
};
