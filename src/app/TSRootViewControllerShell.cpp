// TSRootViewController: what the application delegate asks of the installed root, answered through the
// root's hooks and flows.
#include "TSRootViewController.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "platform/ui/AlertView.h"
#include "ui/TSAlertView.h"

// Null both when no feed is selected and when the selected feed has no section, so callers must
// check.
std::shared_ptr<TSSection> TSRootViewController::selectedSection() const
{
    auto feed = selectedFeed();
    return feed ? feed->section() : nullptr;
}

// A null string stands for no selected feed; it cannot be told from an empty identifier with
// isEmpty().
QString TSRootViewController::selectedFeedIdentifier() const
{
    auto feed = selectedFeed();
    return feed ? feed->identifier() : QString();
}

QString TSRootViewController::selectedItemRemoteID() const
{
    auto item = selectedItem();
    return item ? item->remoteID() : QString();
}

bool TSRootViewController::isPresentingModal() const
{
    return topModalViewController() != nullptr;
}

// The null relogin account picks the three-argument overload, with from as its context.
void TSRootViewController::presentAccountSetup(const QString& serviceName, const QString& from)
{
    presentAccountSetupControllerWithServiceNamed(serviceName, nullptr, from);
}

void TSRootViewController::presentTessaryAccountSetup(const QString& contextString)
{
    presentTessaryAccountSetupViewWithContextString(contextString);
}

void TSRootViewController::showSearch(const QString& term)
{
    showSearchWithTerm(term);
}

void TSRootViewController::saveLoadedFeeds()
{
    if (environment_.itemSource)
        environment_.itemSource->saveLoadedFeeds();
}

// The first button goes in on its own and the rest as a list: { "Cancel", "Delete" } becomes
// "Cancel" and { "Delete" }. An empty list is fine, as value(0) then yields an empty string. The
// method returns as soon as the alert is shown; the tapped title reaches done later.
bool TSRootViewController::showAlert(const QString& title, const QString& message, const QStringList& buttons,
    std::function<void(const QString&)> done)
{
    auto alert = TSAlertView::create(title, message, buttons.value(0), buttons.mid(1));
    alert->showWithCompletionBlock([done = std::move(done)](const QString& tapped, bool) {
        if (done)
            done(tapped);
    });
    return true;
}

bool TSRootViewController::isShowingAlert() const
{
    // Counts any visible alert, not just those raised through showAlert.
    return !platform::AlertView::visibleAlerts().empty();
}
