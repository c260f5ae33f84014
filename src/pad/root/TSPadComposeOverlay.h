#pragma once

#include "pad/root/TSPadComposeOverlayHost.h"
#include "pad/root/TSPadComposeViewDelegate.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Error.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Responder.h"
#include "platform/base/Timer.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {
class GestureRecognizer;
class Notification;
class TapGestureRecognizer;
} // namespace platform
class TSAccount;
class TSBoundedInteractionIgnoring;
class TSItem;
class TSJSONRequest;
class TSComposeView;
using TSPadComposeView = TSComposeView;
class TSServiceDescription;
class TSSocialRequest;

// The tablet's compose overlay: a 620 × 320 panel that rises from the bottom edge to sit on the
// keyboard, a padding strip under it that covers the gap while the interface turns, and a dimming
// overlay over the pages whose tap closes the panel. It follows the keyboard's notifications (also
// an undocked or split keyboard, which moves without leaving the screen), supplies the panel's
// defaults, asks before text is lost, and sends through the root. While a message is posted the
// application ignores touches, for at most kPostingBound seconds. Made with create(); the root owns
// it. Main thread.
class TSPadComposeOverlay : public platform::Responder, public TSPadComposeViewDelegate {
public:
    static std::shared_ptr<TSPadComposeOverlay> create(TSPadComposeOverlayHost& host);
    using Key = platform::ConstructionKey<TSPadComposeOverlay>;
    TSPadComposeOverlay(Key, TSPadComposeOverlayHost& host);
    ~TSPadComposeOverlay() override;
    QString className() const override { return QStringLiteral("TSPadComposeOverlay"); }

    static constexpr float kComposeWidth = 620;
    static constexpr float kComposeHeight = 320;
    static constexpr float kPaddingHeight = 100;
    static constexpr float kOverlayAlpha = 0.5f;
    static constexpr double kAnimationDuration = 0.3;
    // The longest the application ignores touches for a post that does not end; then the panel
    // comes back with its text, as after a failure.
    static constexpr double kPostingBound = 30;
    inline static const QString kRevealAnimation = QStringLiteral("revealComposeViewAnimation");
    inline static const QString kHideAnimation = QStringLiteral("hideComposeViewAnimation");
    inline static const QString kSentAnimation = QStringLiteral("messageSentAnimation");
    // The text of a section shared with a comment: the section's name and its link.
    inline static const QString kSectionShareTextKey = QStringLiteral("COMPOSE_SECTION_SHARE_TEXT_FORMAT");

    // --- State ----------------------------------------------------------------------------------------
    const std::shared_ptr<TSPadComposeView>& composeView() const { return composeView_; }
    const std::shared_ptr<platform::View>& composeAutorotationPaddingView() const { return paddingView_; }
    const std::shared_ptr<platform::View>& magazineOverlayView() const { return overlayView_; }
    bool isComposeDismissalConfirmed() const { return dismissalConfirmed_; }
    bool shouldHideComposeView() const { return shouldHideComposeView_; }
    float verticalKeyboardOffset() const { return verticalKeyboardOffset_; }
    bool isPostInProgress() const { return postingIgnoring_ != nullptr; }

    // --- Opening and closing --------------------------------------------------------------------------
    void showComposeForItem(const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType,
        const std::shared_ptr<TSAccount>& account = nullptr);
    // The compose shortcuts: a new post (or the share that waited for a sign-in) from the service's
    // account, a share with a comment, and a comment on the sender's item (or the selected one).
    void showCompose();
    void showComposeForService(const std::shared_ptr<TSServiceDescription>& service);
    void showComposeForItemWithService(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service);
    void commentButtonTapped(const std::shared_ptr<platform::View>& sender);
    void layoutComposeView();
    void revealComposeView();
    bool isAnimatingComposeView() const;
    void dismissComposeViewWithStyle(std::int32_t style);
    void confirmedDismissComposeViewWithStyle(std::int32_t style);
    bool shouldShowComposeDataLossConfirmationAlert() const;
    void showComposeDataLossConfirmationAlert();
    void removeAllViewsRelatedToComposeView();
    void showComposeViewWithAnimationDuration(
        double duration, platform::ViewAnimationCurve curve, float keyboardOffset);
    void hideComposeViewWithAnimationDuration(double duration, platform::ViewAnimationCurve curve);
    // The interface is about to turn: on the next turn of the loop the panel is put back on the
    // keyboard as it then stands.
    void showComposeViewAgainAfterRotation();
    void keyboardAnimationDidStop(const QString& animationID, bool finished);
    void updateInterfaceWithMessagePostInProgress(bool inProgress);
    // An escape request: closes the panel (asking about lost text when needed); answers whether there
    // was a panel to close.
    bool escapeComposeView();

    // --- Keyboard -------------------------------------------------------------------------------------
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void keyboardWillChangeFrame(const platform::Notification& notification);
    void keyboardDidChangeFrame(const platform::Notification& notification);

    // --- Gestures -------------------------------------------------------------------------------------
    void handleMagazineOverlayTap(platform::GestureRecognizer& recognizer);
    void handleOneFingerSwipeDown(platform::GestureRecognizer& recognizer);

    // --- Results of the social controller -------------------------------------------------------------
    // After the common root's handling of a failure, before it for a success.
    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request);
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error);
    void imageUploadFailed(const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error);

    // --- The panel's delegate -------------------------------------------------------------------------
    bool shouldShowDismissAlertForComposeView(TSPadComposeView& view) override;
    void showDismissAlertForComposeView(TSPadComposeView& view) override;
    void sendButtonTappedInComposeView(TSPadComposeView& view) override;
    std::shared_ptr<TSAccount> defaultAccountForComposeView(TSPadComposeView& view) override;
    QString defaultTextForComposeView(
        TSPadComposeView& view, const std::shared_ptr<TSAccount>& account) override;
    QString placeholderTextForComposeView(TSPadComposeView& view) override;
    std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) override;
    std::shared_ptr<platform::View> viewToSnapshot() override;

private:
    void startObservingKeyboard();
    float roundedComposeX(float containerWidth) const;
    platform::Rect keyboardEndFrameInRootView(const platform::Notification& notification) const;
    void showLoginAlertIfNoComposeAccount();
    static bool isComposeRequestType(std::int32_t type);

    TSPadComposeOverlayHost& host_;
    std::shared_ptr<TSPadComposeView> composeView_;
    std::shared_ptr<platform::View> paddingView_;
    std::shared_ptr<platform::View> overlayView_;
    bool dismissalConfirmed_ = false;
    bool shouldHideComposeView_ = false;
    float verticalKeyboardOffset_ = 0;
    std::unique_ptr<platform::Timer> delayedShow_;
    std::unique_ptr<platform::Timer> delayedHide_;
    std::shared_ptr<TSBoundedInteractionIgnoring> postingIgnoring_;
    std::unique_ptr<platform::Timer> postingBoundTimer_;
    std::vector<platform::ObservationToken> keyboardTokens_;
};
