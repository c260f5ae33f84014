#pragma once

#include "ui/TSView.h"

#include <cstdint>
#include <memory>

namespace platform {
class Label;
}

// The phone's home-feed introduction panel: a small title, a headline and a paragraph. Style 0
// welcomes a new account, style 1 an account that already follows sections. Its owner sizes it
// (sizeThatFits gives the height its texts need at a width).
class TSEducationView : public TSView {
public:
    enum Style : std::int32_t { NewAccount = 0, ExistingAccount = 1 };
    static constexpr float kPadding = 20;
    static constexpr float kGap = 8;

    TSEducationView();
    ~TSEducationView() override;
    QString className() const override { return QStringLiteral("TSEducationView"); }

    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    // Room left clear above the texts, for a bar its owner lays over the panel's top.
    float topInset() const { return topInset_; }
    void setTopInset(float inset);

    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::Label* headlineLabel() const { return headlineLabel_.get(); }
    platform::Label* bodyLabel() const { return bodyLabel_.get(); }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::int32_t style_ = NewAccount;
    float topInset_ = 0;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> headlineLabel_;
    std::shared_ptr<platform::Label> bodyLabel_;
};
