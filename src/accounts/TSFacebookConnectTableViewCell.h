/*
 * Declares a sign-in row and the delegate its tap is reported to. The owner sets the type before
 * the first layout and keeps the delegate alive itself, because the cell holds it weakly.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>

namespace platform {
class ShapeLayer;
}
class TSFacebookConnectTableViewCell;
class TSLabel;
class TSPaperButton;

class TSFacebookConnectTableViewCellDelegate {
public:
    virtual ~TSFacebookConnectTableViewCellDelegate() = default;
    // Called on each tap, with the cell still alive for the length of the call; the cell itself
    // starts no sign-in.
    virtual void facebookConnectButtonTapped(TSFacebookConnectTableViewCell& cell) = 0;
};

// The own-account forms' row that offers signing in (type 0) or up (type 1) with a Facebook account:
// a blue button above a centred "or" between dashed lines, which leads on to the form below. Main
// thread.
class TSFacebookConnectTableViewCell : public platform::TableViewCell {
public:
    static std::shared_ptr<TSFacebookConnectTableViewCell> create();
    explicit TSFacebookConnectTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    QString className() const override { return QStringLiteral("TSFacebookConnectTableViewCell"); }

    // For the owner to give the row; layout works from the actual bounds. The button takes 40 of
    // it and the space under the label 10, leaving 45 for the label and the gaps.
    static constexpr float kDesiredHeight = 95;
    // Not in the China variant.
    static bool canShowFacebookSignIn();

    std::int32_t type() const { return type_; }
    // Has no effect on a button already built, whose title was read at the first layout.
    void setType(std::int32_t type) { type_ = type; }
    std::shared_ptr<TSFacebookConnectTableViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFacebookConnectTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    float horizontalMargin() const { return horizontalMargin_; }
    // Moves only the outer ends of the dashed lines; the button and the label stay centred.
    void setHorizontalMargin(float margin) { horizontalMargin_ = margin; }
    QString buttonText() const;

    // Null until the first layout pass, like the label and the two lines below.
    const std::shared_ptr<TSPaperButton>& facebookButton() const { return facebookButton_; }
    const std::shared_ptr<TSLabel>& orLabel() const { return orLabel_; }
    const std::shared_ptr<platform::ShapeLayer>& leftDashedDividerLine() const
    {
        return leftDashedDividerLine_;
    }
    const std::shared_ptr<platform::ShapeLayer>& rightDashedDividerLine() const
    {
        return rightDashedDividerLine_;
    }

    void facebookButtonTapped();
    void layoutSubviews() override;

private:
    std::int32_t type_ = 0;
    // Weak, so that an owner which also holds the cell forms no cycle with it.
    std::weak_ptr<TSFacebookConnectTableViewCellDelegate> delegate_;
    float horizontalMargin_ = 0;
    std::shared_ptr<TSPaperButton> facebookButton_;
    std::shared_ptr<TSLabel> orLabel_;
    std::shared_ptr<platform::ShapeLayer> leftDashedDividerLine_;
    std::shared_ptr<platform::ShapeLayer> rightDashedDividerLine_;
};
