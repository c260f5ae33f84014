#pragma once

#include "notifications/TSDataLossConfirming.h"
#include "notifications/TSLightboxViewControlling.h"

#include "platform/base/ConstructionKey.h"
#include "platform/ui/ViewController.h"
#include "ui/TSPopoverController.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TSButton;
class TSLightboxViewControllerDelegate;
class TSUsageEventV1;
namespace platform {
class Control;
class Label;
class View;
} // namespace platform

// One page of a lightbox: a title and a paragraph with buttons under them, or, when it names a
// custom identifier, a screen the delegate supplies (the magazine form, the category list). Texts
// and button titles are string-table keys.
struct TSLightboxPage {
    QString titleKey;
    QString bodyKey;
    QStringList buttonKeys;
    QString customIdentifier;
};

// The paged education lightbox: one page at a time, with dots for where the reader is; its buttons
// go to the delegate, which turns it on (advanceToNextPage) or closes it. A condensed lightbox has
// a single custom page and no dots. Its usage event runs from tryStartLogging to
// tryFinishLoggingWithExitPath, which queues it with how far the reader got and how they left.
// Main thread.
class TSLightboxViewController : public platform::ViewController,
                                 public TSLightboxViewControlling,
                                 public TSDataLossConfirming,
                                 public TSPopoverContent {
    using Key = platform::ConstructionKey<TSLightboxViewController>;

public:
    inline static const QString kWelcomeIdentifier = QStringLiteral("welcome");
    inline static const QString kCreateMagazineIdentifier = QStringLiteral("createMagazine");
    inline static const QString kFirstFlipIdentifier = QStringLiteral("firstFlip");
    inline static const QString kCategoryChooserIdentifier = QStringLiteral("categoryChooser");
    inline static const QString kEditMagazinePage = QStringLiteral("editMagazine");
    inline static const QString kCategoryChooserPage = QStringLiteral("categoryChooser");
    inline static const QString kUsageEventIdentifier = QStringLiteral("lightbox");

    static constexpr float kPadding = 20;
    static constexpr float kFooterHeight = 64;
    static constexpr float kPageDotsHeight = 20;
    static constexpr float kButtonHeight = 36;
    // The size a root gives a lightbox it shows over its pages.
    static constexpr float kDefaultWidth = 276;
    static constexpr float kDefaultHeight = 350;

    using Delegate = std::shared_ptr<TSLightboxViewControllerDelegate>;
    static std::shared_ptr<TSLightboxViewController> create(
        const QString& identifier, std::vector<TSLightboxPage> pages, const Delegate& delegate);
    // The first-launch welcome: what the reader does, then an invitation to make an account.
    static std::shared_ptr<TSLightboxViewController> welcomeLightboxViewControllerWithDelegate(
        const Delegate& delegate);
    // One custom page, the magazine form ("editMagazine").
    static std::shared_ptr<TSLightboxViewController> createMagazineLightboxViewControllerWithDelegate(
        const Delegate& delegate);
    // Before someone's first flip: what a magazine is, then the magazine form ("editMagazine").
    static std::shared_ptr<TSLightboxViewController> firstFlipLightboxViewControllerWithDelegate(
        const Delegate& delegate);
    // Condensed, one custom page, the category list ("categoryChooser").
    static std::shared_ptr<TSLightboxViewController>
    magazineCategoryChooserLightboxViewControllerWithDelegate(const Delegate& delegate);

    TSLightboxViewController(Key, QString identifier, std::vector<TSLightboxPage> pages, bool condensed);
    ~TSLightboxViewController() override;
    QString className() const override { return QStringLiteral("TSLightboxViewController"); }
    // In a popover with no room beside its target, the lightbox is centred on the screen.
    bool forceFullScreen() const override { return true; }

    const QString& identifier() const { return identifier_; }
    QString lightboxIdentifier() const override { return identifier_; }
    bool isCondensed() const { return condensed_; }
    const std::vector<TSLightboxPage>& pages() const { return pages_; }
    std::uint32_t currentPageIndex() const { return currentPageIndex_; }
    void setDelegate(const Delegate& delegate) { delegate_ = delegate; }

    // The next page; on the last page nothing changes.
    void advanceToNextPage() override;
    // The page before; on the first page nothing changes.
    void showPreviousPage();
    void showPageAtIndex(std::uint32_t index);

    void tryStartLogging();
    void tryFinishLoggingWithExitPath(const QString& exitPath) override;
    // A popover closing over a lightbox in its own stack: that lightbox finishes its logging.
    static void tryFinishLoggingOfEmbeddedLightbox(
        const std::shared_ptr<platform::ViewController>& content, const QString& exitPath);
    const std::shared_ptr<TSUsageEventV1>& usageEvent() const { return usageEvent_; }

    // YES when a custom page's screen holds input the person has not saved.
    bool shouldShowDataLossConfirmationAlert() const override;
    // The screen of a custom page once it has been made, else null.
    std::shared_ptr<platform::ViewController> customViewControllerForIdentifier(
        const QString& identifier) const;

    void loadView() override;
    void viewDidLayoutSubviews() override;

    // What the page on screen shows, for those who look at it.
    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::Label* bodyLabel() const { return bodyLabel_.get(); }
    const std::vector<std::shared_ptr<TSButton>>& buttons() const { return buttons_; }
    platform::View* pageDotsView() const { return pageDots_.get(); }

private:
    static std::shared_ptr<TSLightboxViewController> make(const QString& identifier,
        std::vector<TSLightboxPage> pages, bool condensed, const Delegate& delegate);
    void showCurrentPage();
    void buttonTapped(platform::Control* sender);
    std::shared_ptr<platform::ViewController> customControllerForPage(std::uint32_t index);
    void removeCustomPageView();

    QString identifier_;
    std::vector<TSLightboxPage> pages_;
    bool condensed_ = false;
    std::weak_ptr<TSLightboxViewControllerDelegate> delegate_;
    std::uint32_t currentPageIndex_ = 0;
    std::uint32_t furthestPageIndex_ = 0;
    std::vector<std::shared_ptr<platform::ViewController>> customControllers_;
    std::shared_ptr<platform::ViewController> shownCustomController_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> bodyLabel_;
    std::shared_ptr<platform::View> pageDots_;
    std::vector<std::shared_ptr<platform::View>> dots_;
    std::vector<std::shared_ptr<TSButton>> buttons_;
    std::shared_ptr<TSUsageEventV1> usageEvent_;
};
