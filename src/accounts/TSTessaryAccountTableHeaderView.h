#pragma once

#include "ui/TSView.h"

#include "platform/base/ObservationToken.h"

#include <memory>
#include <vector>

namespace platform {
class ImageView;
}
class TSAccount;
class TSAttributedText;
class TSAvatarButton;
class TSButton;
class TSLabel;
class TSSection;
class TSTessaryAccountTableHeaderView;

// The owner of the own-account band (the profile screen): it opens what the person tapped.
class TSTessaryAccountTableHeaderViewDelegate {
public:
    virtual ~TSTessaryAccountTableHeaderViewDelegate() = default;
    virtual void tessaryAccountTableHeaderViewDidPressEdit(TSTessaryAccountTableHeaderView& header) = 0;
    // The account's own profile section; null when it has none.
    virtual void tessaryAccountTableHeaderViewDidPressProfileButtonForSection(
        TSTessaryAccountTableHeaderView& header, const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void tessaryAccountTableHeaderViewDidPressCreateAccount(TSTessaryAccountTableHeaderView& header)
        = 0;
    virtual void tessaryAccountTableHeaderViewDidPressSignIn(TSTessaryAccountTableHeaderView& header) = 0;
};

// The band at the top of the profile screen that says who the person is on our own network: signed
// in, the picture, full name, user name and bio with a chevron, the whole band one button that opens
// the person's profile; signed out, a two-line invitation with Create Account and Sign In. It
// follows the current user by itself (sign-ins, sign-outs, resets, a changed profile). Made with
// create(); the owner sizes it with sizeThatFits. Main thread.
class TSTessaryAccountTableHeaderView : public TSView {
public:
    static std::shared_ptr<TSTessaryAccountTableHeaderView> create(
        const platform::Rect& frame = platform::Rect());
    explicit TSTessaryAccountTableHeaderView(const platform::Rect& frame = platform::Rect());
    QString className() const override { return QStringLiteral("TSTessaryAccountTableHeaderView"); }

    static constexpr float kEdgeInset = 10;
    static constexpr float kProfileImageHeight = 64;
    static float loggedOutVerticalMargin();

    std::shared_ptr<TSTessaryAccountTableHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSTessaryAccountTableHeaderViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    bool shouldShowBio() const { return shouldShowBio_; }
    void setShouldShowBio(bool show);
    const std::shared_ptr<TSAccount>& tessaryAccount() const { return tessaryAccount_; }
    void setTessaryAccount(std::shared_ptr<TSAccount> account);
    bool shouldShowBioLabel() const { return shouldShowBio_ && tessaryAccount_; }

    std::shared_ptr<TSAttributedText> bioAttributedString() const;
    static std::shared_ptr<TSAttributedText> loggedOutAttributedString();
    platform::Rect contentFrame() const;

    const std::shared_ptr<TSButton>& backgroundButton() const { return backgroundButton_; }
    const std::shared_ptr<TSAvatarButton>& profileImageButton() const { return profileImageButton_; }
    const std::shared_ptr<TSLabel>& bioLabel() const { return bioLabel_; }
    const std::shared_ptr<TSLabel>& loggedOutLabel() const { return loggedOutLabel_; }
    const std::shared_ptr<platform::View>& loggedOutButtonContainerView() const
    {
        return loggedOutButtonContainerView_;
    }

    void backgroundButtonTapped();
    void editPressed();
    void showCreateAccount();
    void showSignIn();

    platform::Size sizeThatFits(platform::Size size) const override;
    void sizeDidChange() override { setNeedsLayout(); }
    void layoutSubviews() override;

private:
    void followCurrentUser();

    std::weak_ptr<TSTessaryAccountTableHeaderViewDelegate> delegate_;
    bool shouldShowBio_ = false;
    std::shared_ptr<TSAccount> tessaryAccount_;
    std::shared_ptr<TSButton> backgroundButton_;
    std::shared_ptr<TSAvatarButton> profileImageButton_;
    std::shared_ptr<platform::ImageView> chevronImageView_;
    std::shared_ptr<TSLabel> bioLabel_;
    std::shared_ptr<platform::View> bottomLineView_;
    std::shared_ptr<TSLabel> loggedOutLabel_;
    std::shared_ptr<platform::View> loggedOutButtonContainerView_;
    std::vector<platform::ObservationToken> observations_;
};
