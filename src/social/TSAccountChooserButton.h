#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/Control.h"

#include <QtCore/QString>

#include <memory>

class TSAccount;
class TSAvatarView;
class TSSection;
namespace platform {
class ActivityIndicatorView;
class Font;
class ImageView;
class Label;
} // namespace platform

// Which account a message goes out on: the account's avatar with its service badge, the service's
// name, under it the account's name or the share targets chosen for it, a small down arrow while
// there is something to choose, a spinner while the targets load, and a grey overlay while pressed
// or while what it opened is up. It only shows and reports touches; its owner decides what a tap
// does. Main thread.
class TSAccountChooserButton : public platform::Control {
public:
    TSAccountChooserButton();
    ~TSAccountChooserButton() override;
    QString className() const override { return QStringLiteral("TSAccountChooserButton"); }

    const std::shared_ptr<TSAccount>& selectedAccount() const { return selectedAccount_; }
    void setSelectedAccount(const std::shared_ptr<TSAccount>& account);
    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    void setMagazine(const std::shared_ptr<TSSection>& magazine);
    bool showProfileImage() const { return showProfileImage_; }
    void setShowProfileImage(bool show);
    bool showSpinny() const { return showSpinny_; }
    void setShowSpinny(bool show);
    bool keepHighlighted() const { return keepHighlighted_; }
    void setKeepHighlighted(bool keep);
    void setHighlighted(bool highlighted) override;

    QString titleText() const;
    QString detailText() const;
    QString shareTargetText() const;
    bool shouldShowShareTargetsLabel() const;
    bool shouldShowPicker() const { return isEnabled(); }
    // Share targets' text for an account whose service posts to them: one target's name, or the count
    // and the service's plural name for them.
    static QString shareTargetTextForAccount(const std::shared_ptr<TSAccount>& account);

    float accountProfileImageSize() const;
    float accountProfileImageToTextMargin() const;
    float downArrowMargin() const;
    std::shared_ptr<const platform::Font> titleFont() const;
    std::shared_ptr<const platform::Font> detailFont() const;
    float maxTextWidth() const;
    QString accessibilityLabel() const;
    QString accessibilityValue() const;

    const std::shared_ptr<TSAvatarView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<platform::ImageView>& downArrowView() const { return downArrow_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& spinny() const { return spinny_; }
    const std::shared_ptr<platform::View>& highlightOverlay() const { return overlay_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSAccount> selectedAccount_;
    std::shared_ptr<TSSection> magazine_;
    bool showProfileImage_ = true;
    bool showSpinny_ = false;
    bool keepHighlighted_ = false;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::ImageView> downArrow_;
    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
    std::shared_ptr<platform::View> overlay_;
    platform::ObservationToken targetsToken_;
};
