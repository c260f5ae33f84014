#pragma once

#include "platform/base/Object.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <deque>
#include <functional>
#include <memory>

class TSNotificationBannerView;
class TSNotificationPresentationManagerDelegate;

namespace platform {
class Font;
class Image;
class Timer;
class View;
} // namespace platform

// The in-app banners and the arrival of pushes, one manager per process. Banners are queued and
// shown one at a time at the top of the parent view, each for its own time; an identifier already
// queued or on screen is refused, so the same news never stacks up. A tap runs the banner's block
// and closes it. Pushes go to the delegate (the root), and their address is opened only when it is
// one that outside links may open. Timers run on the run loop's clock. Main thread.
class TSNotificationPresentationManager : public platform::Object {
public:
    using TapBlock = std::function<void()>;
    static constexpr double kDefaultDuration = 5.0;
    // The pause between one banner going and the next coming.
    static constexpr double kShortDelay = 0.5;
    static constexpr double kAnimationDuration = 0.3;

    struct Notification {
        QString text;
        // A second line, smaller and dimmer (an address, a section name); may be empty.
        QString detailText;
        std::shared_ptr<platform::Image> image;
        bool shouldShowFullBleedImage = false;
        QString identifier;
        double duration = kDefaultDuration;
        TapBlock tapBlock;
    };

    TSNotificationPresentationManager();
    ~TSNotificationPresentationManager() override;
    QString className() const override { return QStringLiteral("TSNotificationPresentationManager"); }

    // The installed manager; one is made on first use when none is installed.
    static std::shared_ptr<TSNotificationPresentationManager> sharedManager();
    static void setSharedManager(std::shared_ptr<TSNotificationPresentationManager> manager);

    // The banner font: the default font at weight 2, 14 points on a phone and 16 on a tablet.
    static std::shared_ptr<const platform::Font> defaultFont();
    // The reader's own address of the activity page of the content guide.
    static platform::URL contentGuideNotificationsURL();

    // The view the banners appear in and the root that hears of pushes; neither is owned.
    void setParentView(const std::shared_ptr<platform::View>& view) { parentView_ = view; }
    std::shared_ptr<platform::View> parentView() const { return parentView_.lock(); }
    void setDelegate(const std::shared_ptr<TSNotificationPresentationManagerDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    std::shared_ptr<TSNotificationPresentationManagerDelegate> delegate() const { return delegate_.lock(); }
    // Opens an address a push names (the application opens it as a link from outside).
    void setURLOpener(std::function<bool(const platform::URL&)> opener) { urlOpener_ = std::move(opener); }

    // --- Banners ----------------------------------------------------------------------------------------
    // Each answers whether the banner was queued.
    bool showNotification(Notification notification);
    bool showNotificationWithText(
        const QString& text, const QString& identifier, double duration = kDefaultDuration);
    bool showNotificationWithText(const QString& text, const std::shared_ptr<platform::Image>& image,
        const QString& identifier, TapBlock tapBlock);
    bool showNotificationWithText(const QString& text, const std::shared_ptr<platform::Image>& image,
        const QString& identifier, double duration, TapBlock tapBlock);
    bool showNotificationWithAttributedString(const QString& text, const QString& detailText,
        const std::shared_ptr<platform::Image>& image, bool shouldShowFullBleedImage,
        const QString& identifier, double duration, TapBlock tapBlock);

    // Drops the queued banners with the identifier and closes the one on screen when it has it.
    void cancelNotificationWithIdentifier(const QString& identifier);
    // When the banner on screen has the identifier, shortens its time left to the duration.
    void truncatePresentedNotificationDurationWithIdentifier(const QString& identifier, double duration);
    // Closes the banner on screen, if any; the next queued one follows after a short delay.
    void dismiss();
    // With nothing queued, takes the banner view away; otherwise shows the first queued banner when
    // banners may show (none on screen, a parent view, and the root agrees).
    void tryShowPendingNotification();
    void tryShowPendingNotificationAfterShortDelay();
    // The banner on screen was tapped: its block runs, then it closes.
    void didTapPresentedNotification();

    QStringList queuedIdentifiers() const;
    std::size_t queuedCount() const { return queue_.size(); }
    const Notification* presentedNotification() const { return presented_ ? presented_.get() : nullptr; }
    TSNotificationBannerView* bannerView() const { return bannerView_.get(); }
    // Seconds the banner on screen has left; 0 without one.
    double presentedTimeRemaining() const;

    // --- Pushes -----------------------------------------------------------------------------------------
    // A push payload: { "aps": { "alert": text }, "url": address } (or "alert" at the top). The root
    // hears of it first. From the background its address is opened; in front it comes up as a
    // banner whose tap opens the address. Addresses outside links may not open are dropped.
    void showNotificationWithRemoteNotificationDictionary(
        const platform::Value& payload, bool wasInBackground);

private:
    void present(std::unique_ptr<Notification> notification);
    void scheduleDismissal(double seconds);
    bool openPushURL(const platform::URL& url);

    std::weak_ptr<platform::View> parentView_;
    std::weak_ptr<TSNotificationPresentationManagerDelegate> delegate_;
    std::function<bool(const platform::URL&)> urlOpener_;
    std::deque<Notification> queue_;
    std::unique_ptr<Notification> presented_;
    double presentedUntil_ = 0;
    std::shared_ptr<TSNotificationBannerView> bannerView_;
    std::unique_ptr<platform::Timer> dismissTimer_;
    std::unique_ptr<platform::Timer> pendingTimer_;
};
