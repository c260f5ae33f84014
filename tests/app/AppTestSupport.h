#pragma once

#include "app/TSAppDelegate.h"
#include "app/TSAppRootHooks.h"
#include "app/TSWindow.h"

#include "platform/ui/ViewController.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace apptest {

// A root that records what the shell asks of it, one line per call.
class RecordingRoot : public platform::ViewController, public TSAppRootHooks {
public:
    QString className() const override { return QStringLiteral("RecordingRoot"); }

    std::shared_ptr<TSSection> selectedSection() const override { return section; }
    QString selectedFeedIdentifier() const override { return feedIdentifier; }
    QString selectedItemRemoteID() const override { return itemID; }
    std::uint32_t selectedContentPageIndex() const override { return pageIndex; }
    bool isPresentingModal() const override { return presentingModal; }
    bool canShowQuickPickUI() const override { return quickPickAvailable; }
    bool isShowingAlert() const override { return alertShowing; }

    void showSection(const std::shared_ptr<TSSection>& section, bool push, bool resetStack,
        const platform::Value& context) override;
    void showContentGuide(const QStringList& path, const QString& scrollTo) override;
    void presentAccountSetup(const QString& service, const QString& from) override;
    void presentTessaryAccountSetup(const QString& context) override;
    void presentLightbox(const QString& url, const QString& title) override;
    void showSearch(const QString& term) override;
    void escapeToTopNavigationView() override { calls << QStringLiteral("escapeToTop"); }
    void closeAppStoreWebViewIfNeeded() override { calls << QStringLiteral("closeAppStoreWebView"); }
    void showQuickPick(const QString& url, const QString& success, const QString& cancel) override;
    void playAudio(const platform::Value& item, bool pause) override;
    void presentMailComposer(const platform::Value& item, std::int32_t type, const platform::Value& addresses,
        const QString& body, const QString& from) override;
    void presentRemoteNotification(const platform::Value& payload, bool wasInBackground) override;
    void saveLoadedFeeds() override { calls << QStringLiteral("saveLoadedFeeds"); }
    void handleBackgroundTaskWithResultURL(
        const platform::URL& result, const platform::URL& original) override;
    void showUserFeedbackText(const QString& text) override { calls << QStringLiteral("toast ") + text; }
    void showDebugViewControllerForItem(const QString& item) override
    {
        calls << QStringLiteral("debug ") + item;
    }
    bool showAlert(const QString& title, const QString& message, const QStringList& buttons,
        std::function<void(const QString&)> done) override;

    QStringList calls;
    std::function<void(const QString&)> alertDone;
    platform::Value lastContext;
    std::shared_ptr<TSSection> section;
    QString feedIdentifier;
    QString itemID;
    std::uint32_t pageIndex = 0x7FFFFFFF;
    bool presentingModal = false;
    bool quickPickAvailable = true;
    bool alertShowing = false;
};

// A fresh home, defaults and platform for each test, and a delegate whose outside world records.
class AppTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes and launches a delegate, as the process entry does.
    std::shared_ptr<TSAppDelegate> launch();
    // Ends the running delegate and forgets the shared stores, as a new process would find them.
    void endProcess();

    std::shared_ptr<TSAppDelegate> delegate;
    std::shared_ptr<RecordingRoot> root;
    QStringList events; // debug identifiers of usage events
    QStringList metrics; // "name:type:timestamp"
    QStringList outside; // calls to the outside world
    QStringList opened; // URLs handed to the desktop
    bool previousRunCrashed = false;
};

} // namespace apptest
