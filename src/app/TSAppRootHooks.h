#pragma once

#include "notifications/TSNotificationPresentationManagerDelegate.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TSItem;
class TSSection;

// What the application delegate asks of the installed root controller: the navigation that URL
// commands and pushes drive, what is on screen for usage events and state restoration, and the
// alerts of the shell. The root controllers implement it; every method has a harmless default so
// that a plain root (and a test's recording root) implements only what it serves.
class TSAppRootHooks : public TSNotificationPresentationManagerDelegate {
public:
    virtual ~TSAppRootHooks();

    // What is on screen.
    virtual std::shared_ptr<TSSection> selectedSection() const { return nullptr; }
    virtual QString selectedFeedIdentifier() const { return QString(); }
    virtual QString selectedItemRemoteID() const { return QString(); }
    virtual std::shared_ptr<TSItem> selectedItem() const { return nullptr; }
    virtual std::uint32_t selectedContentPageIndex() const { return 0x7FFFFFFF; }
    virtual bool isPresentingModal() const { return false; }

    // Navigation.
    virtual void showSection(const std::shared_ptr<TSSection>& /*section*/, bool /*pushBackButtonSection*/,
        bool /*resetStack*/, const platform::Value& /*fromContext*/)
    {
    }
    virtual void showContentGuide(const QStringList& /*selectionPath*/, const QString& /*scrollToSection*/) {
    }
    virtual void presentAccountSetup(const QString& /*serviceName*/, const QString& /*from*/) { }
    virtual void presentTessaryAccountSetup(const QString& /*contextString*/) { }
    virtual void presentLightbox(const QString& /*urlString*/, const QString& /*title*/) { }
    virtual void showSearch(const QString& /*term*/) { }
    virtual void escapeToTopNavigationView() { }
    virtual void closeAppStoreWebViewIfNeeded() { }

    // The flip sheet for a page or an image file; the callbacks are the caller's own URLs.
    virtual bool canShowQuickPickUI() const { return false; }
    virtual void showQuickPick(
        const QString& /*urlString*/, const QString& /*successURL*/, const QString& /*cancelURL*/)
    {
    }

    // Audio and mail commands: `item` is the item's dictionary.
    virtual void playAudio(const platform::Value& /*item*/, bool /*pause*/) { }
    virtual void presentMailComposer(const platform::Value& /*item*/, std::int32_t /*composerType*/,
        const platform::Value& /*emailAddresses*/, const QString& /*body*/, const QString& /*from*/)
    {
    }

    // Pushes and saving.
    virtual void presentRemoteNotification(const platform::Value& /*payload*/, bool /*wasInBackground*/) { }
    // The banner manager hands pushes over here.
    void didReceivePushNotificationWithUserInfo(
        TSNotificationPresentationManager&, const platform::Value& payload, bool wasInBackground) override
    {
        presentRemoteNotification(payload, wasInBackground);
    }
    virtual void saveLoadedFeeds() { }
    // A share helper's finished download (its file and the address it was fetched from), taken up
    // by the common root; the file goes once this returns.
    virtual void handleBackgroundTaskWithResultURL(
        const platform::URL& /*resultURL*/, const platform::URL& /*originalURL*/)
    {
    }

    // Alerts: `buttons` are localized titles, the first one the cancel button; `done` receives the
    // title tapped. Answers false when no alert could be shown.
    virtual bool showAlert(const QString& /*title*/, const QString& /*message*/,
        const QStringList& /*buttons*/, std::function<void(const QString&)> /*done*/)
    {
        return false;
    }
    virtual bool isShowingAlert() const { return false; }

    // A short toast at the bottom of the screen; logged until a root shows it.
    virtual void showUserFeedbackText(const QString& text);
    // The internal testers' debug screen for an item (its remote ID, empty when none is selected);
    // logged until a root has the screen.
    virtual void showDebugViewControllerForItem(const QString& itemRemoteID);
};
