#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace platform {
class Label;
}
class TSButton;

// An education card: a title, a subtitle, an optional arrow pointing down at what it explains, and a
// dismiss button in its top-right corner that runs the owner's block. The card paints its own fill,
// so a holder may give the view the background of what it sits on.
class TSEducationHeaderView : public platform::View {
public:
    static constexpr float kPadding = 12;
    static constexpr float kDismissSide = 30;
    static constexpr float kArrowHeight = 20;

    explicit TSEducationHeaderView(const platform::Rect& frame = platform::Rect());
    ~TSEducationHeaderView() override;

    // The height the card needs for these texts at a width.
    static float preferredHeightWithTitle(
        const QString& title, const QString& subtitle, bool showArrow, float width);

    QString title() const;
    void setTitle(const QString& title);
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);
    bool hideArrow() const { return hideArrow_; }
    void setHideArrow(bool hide);
    const std::function<void()>& dismissButtonBlock() const { return dismissButtonBlock_; }
    void setDismissButtonBlock(std::function<void()> block) { dismissButtonBlock_ = std::move(block); }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<platform::Label>& arrowLabel() const { return arrowLabel_; }
    // Made by the first layout pass.
    const std::shared_ptr<TSButton>& dismissButton() const { return dismissButton_; }
    void dismiss();

    // The preferred height of these texts at the given width.
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::View> fill_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subtitleLabel_;
    std::shared_ptr<platform::Label> arrowLabel_;
    std::shared_ptr<TSButton> dismissButton_;
    std::function<void()> dismissButtonBlock_;
    bool hideArrow_ = false;
};
