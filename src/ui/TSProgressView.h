#pragma once

#include "platform/base/Action.h"
#include "platform/base/URL.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class ImageView;
} // namespace platform

class TSButton;
class TSLabel;
class TSProgressView;

class TSProgressViewDelegate {
public:
    virtual ~TSProgressViewDelegate() = default;
    virtual void progressViewDidPressCancel(TSProgressView& /*view*/) { }
    virtual void progressViewDidTapURL(
        const platform::URL& /*url*/, const platform::Rect& /*rect*/, const QString& /*text*/)
    {
    }
};

// The modal progress and result toast: a dark rounded panel with a spinner and a line of text that
// can turn into a result (a check mark or a cross with a new text) and then goes away by itself. It
// sits centred in a view, or in a full-screen dimming overlay that blocks touches while the work
// runs. A progress state lasts at least 0.5 s before a result replaces it, and a toast at least 0.8 s
// before it goes. Made with create().
class TSProgressView : public platform::View {
public:
    static std::shared_ptr<TSProgressView> create(const QString& text, bool showsCancel = false);
    explicit TSProgressView(const platform::Rect& frame = platform::Rect());
    ~TSProgressView() override;

    // A spinner-less toast of the text, gone after the duration.
    static std::shared_ptr<TSProgressView> showToastMessage(
        const QString& text, platform::View* view, double duration = 1.0);

    static constexpr double kMinimumProgressTime = 0.5;
    static constexpr double kMinimumShowTime = 0.8;
    static constexpr double kFadeOutDuration = 0.5;
    static constexpr double kFadeInDuration = 0.3;

    void startShowingInView(platform::View* view, bool bounce = false);
    void startShowingInFullscreenOverlayView();
    void stopShowing() { stopShowingImmediately(false); }
    void stopShowingImmediately(bool immediately);
    void stopShowingWithSuccess(bool success, const QString& text);
    // 1 success (check), 2 failure (cross), anything else the text alone; shown 1 s for a failure
    // and 2 s otherwise unless a duration is given.
    void stopShowingWithResult(std::int32_t result, const QString& text);
    void stopShowingWithResult(std::int32_t result, const QString& text, double duration);
    void stopShowingWithResult(std::int32_t result, const QString& text, double duration,
        bool allowInteractionUnderFullscreenOverlayView);

    platform::Size maxTextSize() const;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    void setDelegate(std::weak_ptr<TSProgressViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool hideSpinny() const { return hideSpinny_; }
    void setHideSpinny(bool hide) { hideSpinny_ = hide; }
    bool showsCancel() const { return showsCancel_; }
    void setShowsCancel(bool shows) { showsCancel_ = shows; }
    bool appearanceAnimationsDisabled() const { return appearanceAnimationsDisabled_; }
    void setAppearanceAnimationsDisabled(bool disabled) { appearanceAnimationsDisabled_ = disabled; }
    float horizontalInset() const { return horizontalInset_; }
    float verticalInset() const { return verticalInset_; }
    float fullscreenOverlayBackgroundAlpha() const { return fullscreenOverlayBackgroundAlpha_; }
    void setFullscreenOverlayBackgroundAlpha(float alpha) { fullscreenOverlayBackgroundAlpha_ = alpha; }
    double startShowInterval() const { return startShowInterval_; }

    platform::ActivityIndicatorView* spinny();
    TSLabel* label() const { return label_.get(); }
    platform::ImageView* imageView() const { return imageView_.get(); }
    TSButton* cancelButton() const { return cancelButton_.get(); }
    std::shared_ptr<platform::Image> image() const;
    void setImage(std::shared_ptr<platform::Image> image);
    platform::View* fullscreenOverlayView() const { return fullscreenOverlayView_.lock().get(); }

    void cancelPressed();

private:
    double now() const;
    void stopShowingView(bool overlay, bool immediately);
    void reallyStopShowingView();
    void showResult(std::int32_t result, const QString& text, double duration);
    void releaseOverlay();

    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
    std::shared_ptr<TSLabel> label_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<TSButton> cancelButton_;
    // Kept by the window it covers; the toast only points back at it.
    std::weak_ptr<platform::View> fullscreenOverlayView_;
    double startShowInterval_ = 0;
    bool hideSpinny_ = false;
    bool showsCancel_ = false;
    bool appearanceAnimationsDisabled_ = false;
    float horizontalInset_ = 12;
    float verticalInset_ = 10;
    float fullscreenOverlayBackgroundAlpha_ = 0.4f;
    std::weak_ptr<TSProgressViewDelegate> delegate_;
};

inline constexpr platform::Action<void()> kTSProgressViewStopShowing { "stopShowing" };
inline constexpr platform::Action<void()> kTSProgressViewReallyStopShowing { "reallyStopShowingView:" };
inline constexpr platform::Action<void(std::int32_t, QString, double)> kTSProgressViewStopShowingWithResult {
    "stopShowingWithResult:text:duration:"
};
