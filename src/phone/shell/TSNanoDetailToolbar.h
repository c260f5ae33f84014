#pragma once

#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSButton;
class TSItem;
class TSSocialButtonView;
namespace platform {
class Font;
class Label;
class Toolbar;
} // namespace platform

class TSNanoDetailToolbar;

// What the bar tells its owner: the back button was tapped.
class TSNanoDetailToolbarDelegate {
public:
    virtual ~TSNanoDetailToolbarDelegate() = default;
    virtual void didTapCloseButtonInToolbar(TSNanoDetailToolbar& toolbar) = 0;
};

// The bar along the top of the phone's item detail: a back button on the left, an optional title in
// the middle, the item's social buttons on the right (like, comment, commentary, share, each of
// which can be hidden) and a hairline along the bottom; it can lie on a translucent platform toolbar
// so that scrolling content shows through. Its parts are made at the first layout that needs them
// and only moved, shown or hidden after that, except the back button, which is drawn for the bar's
// colour and so is made again after the colour changes. The social buttons follow the bar's item:
// a new item gets a new row at the next layout. Main thread.
class TSNanoDetailToolbar : public TSView {
public:
    static constexpr float kMargin = 12;

    explicit TSNanoDetailToolbar(const platform::Rect& frame = platform::Rect());
    ~TSNanoDetailToolbar() override;
    QString className() const override { return QStringLiteral("TSNanoDetailToolbar"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    bool showDividerLine() const { return showDividerLine_; }
    void setShowDividerLine(bool on) { showDividerLine_ = on; }
    bool showBackButton() const { return showBackButton_; }
    void setShowBackButton(bool on) { showBackButton_ = on; }
    bool showSocialButtonView() const { return showSocialButtonView_; }
    void setShowSocialButtonView(bool on) { showSocialButtonView_ = on; }
    // 0 tints the buttons in the button colour, 1 draws them white.
    std::uint32_t buttonStyle() const { return buttonStyle_; }
    void setButtonStyle(std::uint32_t style) { buttonStyle_ = style; }
    bool hideCommentButton() const { return hideCommentButton_; }
    void setHideCommentButton(bool hide) { hideCommentButton_ = hide; }
    bool hideCommentaryButton() const { return hideCommentaryButton_; }
    void setHideCommentaryButton(bool hide) { hideCommentaryButton_ = hide; }
    bool hideLikeButton() const { return hideLikeButton_; }
    void setHideLikeButton(bool hide) { hideLikeButton_ = hide; }
    bool hideShareButton() const { return hideShareButton_; }
    void setHideShareButton(bool hide) { hideShareButton_ = hide; }
    bool showTitleLabel() const { return showTitleLabel_; }
    void setShowTitleLabel(bool on) { showTitleLabel_ = on; }
    bool useTranslucentToolbar() const { return useTranslucentToolbar_; }
    void setUseTranslucentToolbar(bool on) { useTranslucentToolbar_ = on; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    std::shared_ptr<TSNanoDetailToolbarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSNanoDetailToolbarDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<platform::Toolbar>& translucentToolbar() const { return translucentToolbar_; }

    // Hides or shows like, commentary and share together; the comment button keeps its own flag.
    void setSocialButtonsHidden(bool hidden, bool animated = false);
    void closeButtonTapped();
    void tryShowHint();
    static std::shared_ptr<const platform::Font> titleFont();

    // The parts, once made.
    const std::shared_ptr<TSButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<TSSocialButtonView>& socialButtonView() const { return socialButtonView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& dividerView() const { return dividerView_; }

    void setBackgroundColor(const platform::Color& color) override;
    void layoutSubviews() override;

private:
    void layoutBackButton(const platform::Rect& content);
    void layoutSocialButtons();

    std::shared_ptr<TSItem> item_;
    bool showDividerLine_ = true;
    bool showBackButton_ = true;
    bool showSocialButtonView_ = true;
    std::uint32_t buttonStyle_ = 0;
    bool hideCommentButton_ = true;
    bool hideCommentaryButton_ = false;
    bool hideLikeButton_ = false;
    bool hideShareButton_ = false;
    bool showTitleLabel_ = false;
    bool useTranslucentToolbar_ = false;
    QString title_;
    std::weak_ptr<TSNanoDetailToolbarDelegate> delegate_;
    std::shared_ptr<platform::Toolbar> translucentToolbar_;
    std::shared_ptr<TSButton> closeButton_;
    std::shared_ptr<TSSocialButtonView> socialButtonView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> dividerView_;
};
