// TSAppDelegate: the sessions of transfers that went on while the application was away.
#include "TSAppDelegate.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

// Holds the sessions of background transfers in one map and their completion handlers in a second,
// both keyed by session identifier. Sessions come in through a direct hand-over or through the
// sweep of those with waiting events, which uses the same entry point. Finished downloads pass on
// to the root's hooks; the end of events and invalidation both lead to finishSession, which drops
// both entries and then runs the handler.
void TSAppDelegate::handleEventsForBackgroundTransferSession(
    const QString& identifier, std::function<void()> completionHandler)
{
    TS_ASSERT_MAIN_THREAD();
    auto& session = transferSessions_[identifier];
    const bool isNew = !session;
    if (isNew)
        session = std::make_shared<platform::BackgroundTransferSession>(identifier, weakFrom(this));
    transferCompletionHandlers_[identifier] = std::move(completionHandler);
    // Resumed last, so that the session and its handler are both in the maps before its events can
    // arrive.
    if (isNew)
        session->resume();
}

void TSAppDelegate::handlePendingBackgroundTransfers()
{
    for (const QString& identifier : platform::BackgroundTransferSession::sessionsWithEvents()) {
        // A session already held keeps its real handler; without this test the logging one would
        // replace it.
        if (!transferSessions_.count(identifier))
            handleEventsForBackgroundTransferSession(identifier, [identifier] {
                TS_LOG_INFO(QStringLiteral("Background transfers of %1 taken up").arg(identifier));
            });
    }
}

void TSAppDelegate::didFinishDownloading(
    platform::BackgroundTransferSession&, const QString& location, const platform::URL& originalURL)
{
    if (root_.hooks)
        root_.hooks->handleBackgroundTaskWithResultURL(platform::URL::fileURL(location), originalURL);
}

void TSAppDelegate::didFinishEvents(platform::BackgroundTransferSession& session)
{
    finishSession(session);
}

void TSAppDelegate::didBecomeInvalid(platform::BackgroundTransferSession& session, const platform::ErrorPtr&)
{
    finishSession(session);
}

void TSAppDelegate::finishSession(platform::BackgroundTransferSession& session)
{
    const QString identifier = session.identifier();
    // The session may be the last owner of itself: keep it until this call is over.
    const auto kept = transferSessions_[identifier];
    transferSessions_.erase(identifier);
    std::function<void()> completion;
    if (const auto it = transferCompletionHandlers_.find(identifier);
        it != transferCompletionHandlers_.end()) {
        completion = std::move(it->second);
        transferCompletionHandlers_.erase(it);
    }
    // Called after both entries are gone, so a handler that hands over the same identifier again
    // starts a new session and its entries survive.
    if (completion)
        completion();
}
