#pragma once

#include "ui/TSButton.h"

#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Font;
}

class TSAccount;
class TSAvatarView;
class TSLabel;

// The contents' button that stands for the person's account on our own network: the avatar, and
// beside it the account's name over the number of the person's magazines, or, signed out, a title
// over a line inviting the person in. It follows the current user by itself (sign-ins, sign-outs,
// resets, magazines, the sync, settings, a saved profile) and reads everything it shows afresh at
// each layout. Its owner decides what a tap does. Made with create(). Main thread.
class TSTessaryAccountButton : public TSButton {
public:
    static std::shared_ptr<TSTessaryAccountButton> create(const platform::Rect& frame = platform::Rect());
    explicit TSTessaryAccountButton(const platform::Rect& frame = platform::Rect());
    ~TSTessaryAccountButton() override;
    QString className() const override { return QStringLiteral("TSTessaryAccountButton"); }

    static float defaultImageWidth();
    static constexpr float kAccountImageToTextMargin = 8;
    static std::shared_ptr<const platform::Font> titleFont();
    static std::shared_ptr<const platform::Font> subtitleFont();

    // Null while signed out.
    const std::shared_ptr<TSAccount>& tessaryAccount() const { return tessaryAccount_; }
    void setTessaryAccount(std::shared_ptr<TSAccount> account);
    // 1 (the default): the title in the text colour; 0: in white, for dark backgrounds.
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    platform::EdgeInsets insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets);
    platform::Size imageSize() const { return imageSize_; }
    void setImageSize(platform::Size size);

    QString titleText() const;
    // Empty when there is no second line.
    QString subtitleText() const;
    platform::Color titleTextColor() const;
    QString accessibilityHint() const;

    const std::shared_ptr<TSAvatarView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<TSLabel>& accountLabel() const { return accountLabel_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void setHighlighted(bool highlighted) override;

private:
    void followCurrentUser();
    void takeCurrentAccount();

    std::shared_ptr<TSAccount> tessaryAccount_;
    std::int32_t style_ = 1;
    platform::EdgeInsets insets_;
    platform::Size imageSize_;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<TSLabel> accountLabel_;
    std::vector<platform::ObservationToken> observations_;
};
