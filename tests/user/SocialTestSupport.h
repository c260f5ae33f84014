/*
 * Connects a real social controller to a loopback HTTP server and replaces what the user would see
 * or the app would report with recording fakes. SetUp points the standard defaults at the server,
 * installs the fakes through static setters, signs in a user and only then creates the controller.
 * A test starts an action, calls settle() to let the requests end, and reads the vectors of the
 * fakes and the delegate, or the parameters the server received. The installed fakes are
 * process-wide state, so TearDown takes them out again.
 */
#pragma once

#include "UserTestSupport.h"

#include "user/TSAccount.h"
#include "user/TSSocialAlertPresenting.h"
#include "user/TSSocialController.h"
#include "user/TSSocialFormatting.h"
#include "user/TSSocialRequest.h"
#include "user/TSSocialUsageReporting.h"
#include "user/TSUser.h"

#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestClassDelegate.h"

#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include "platform/base/UserDefaults.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace socialtest {

// Alerts as the user would see them; a test answers them by tapping a button.
class FakeAlerts : public TSSocialAlertPresenting {
public:
    // Holds the completion next to the texts so that a test can answer the alert later, or leave
    // it open.
    struct Alert {
        QString title;
        QString message;
        QString cancelButton;
        QString otherButton;
        Completion completion;
    };
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QString& otherButtonTitle, Completion completion) override
    {
        // Only stores the completion. The code that showed the alert gets no answer until tap()
        // runs, so a test can check the state while the alert is still open.
        alerts.push_back({ title, message, cancelButtonTitle, otherButtonTitle, std::move(completion) });
    }
    void tap(std::size_t index, bool cancel)
    {
        // Indexes count from the first alert of the test, as tapping removes nothing. at() throws
        // when fewer alerts were shown, which fails the test instead of reading past the end.
        const auto& alert = alerts.at(index);
        // The completion receives the title of the tapped button as well as the cancel flag. An
        // alert without a completion is only a notice, and tapping it does nothing.
        if (alert.completion)
            alert.completion(cancel ? alert.cancelButton : alert.otherButton, cancel);
    }
    std::vector<Alert> alerts;
};

// Gives every like, unlike and follow alert a text, so that whether one shows can be seen.
class FakeFormatting : public TSSocialFormatting {
public:
    QString likeErrorTitleForService(const std::shared_ptr<TSServiceDescription>&) const override
    {
        return QStringLiteral("like-title");
    }
    QString likeErrorMessageForService(
        const std::shared_ptr<TSServiceDescription>&, bool offline) const override
    {
        // The text depends on the flag, so a test can read from the alert which value was passed
        // in.
        return offline ? QStringLiteral("like-offline") : QStringLiteral("like-generic");
    }
    QString unlikeErrorTitleForService(const std::shared_ptr<TSServiceDescription>&) const override
    {
        return QStringLiteral("unlike-title");
    }
    QString unlikeErrorMessageForService(
        const std::shared_ptr<TSServiceDescription>&, bool, bool supported) const override
    {
        // Only `supported` chooses the text; the unnamed flag before it has no effect here.
        return supported ? QStringLiteral("unlike-generic") : QStringLiteral("unlike-unsupported");
    }
    QString followErrorTitleForService(const std::shared_ptr<TSServiceDescription>&) const override
    {
        return QStringLiteral("follow-title");
    }
    QString followErrorMessageForService(const std::shared_ptr<TSServiceDescription>&, bool) const override
    {
        return QStringLiteral("follow-generic");
    }
};

// The events the controller records, as "<kind>" plus their exit path when they have one.
class FakeUsage : public TSSocialUsageReporting {
public:
    // Derives from platform::Object because the reporting interface passes events around under
    // that type.
    class Event : public platform::Object {
    public:
        Kind kind;
        platform::Value::Dictionary data;
        Arguments arguments;
    };
    std::shared_ptr<platform::Object> makeEvent(Kind kind, const Arguments& arguments) override
    {
        auto event = std::make_shared<Event>();
        event->kind = kind;
        event->arguments = arguments;
        return event;
    }
    void setInteractionDataValue(const std::shared_ptr<platform::Object>& event, const platform::Value& value,
        const QString& key) override
    {
        // The cast is unchecked, so the event must be one that makeEvent() of this class returned.
        std::static_pointer_cast<Event>(event)->data.set(key, value);
    }
    void recordEvent(const std::shared_ptr<platform::Object>& event) override
    {
        // Keeps the same object, not a copy: data set after recording still shows in the entry. An
        // event that was made but never recorded does not appear.
        recorded.push_back(std::static_pointer_cast<Event>(event));
    }
    std::vector<std::shared_ptr<Event>> recorded;
};

// Marks failed requests as kept for retry when asked, as the retry queue does for offline failures.
class RetryMarkingDelegate : public TSHTTPRequestClassDelegate {
public:
    platform::URL rewrittenURLForRequestURL(const platform::URL& url) override { return url; }
    void requestDidReceiveResponse(const std::shared_ptr<TSHTTPRequest>&) override { }
    void requestDidFail(const std::shared_ptr<TSHTTPRequest>& request) override
    {
        // Writes the flag on each failure, false included, and sets it only when the request
        // itself allows queueing.
        request->setQueuedForRetry(queue && request->canQueueForRetry());
    }
    // Off by default, so a failure is not marked for retry unless the test asks for it.
    bool queue = false;
};

// Sorts the controller's callbacks into lists. Holding the requests by shared pointer keeps them
// readable after they have ended; the errors are not kept.
class Delegate : public TSSocialControllerDelegate {
public:
    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request) override
    {
        finished.push_back(request);
    }
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr&) override
    {
        failed.push_back(request);
    }
    void imageUploadFinished(const std::shared_ptr<TSJSONRequest>& request) override
    {
        uploadsFinished.push_back(request);
    }
    void imageUploadFailed(const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr&) override
    {
        uploadsFailed.push_back(request);
    }
    std::vector<std::shared_ptr<TSSocialRequest>> finished, failed;
    std::vector<std::shared_ptr<TSJSONRequest>> uploadsFinished, uploadsFailed;
};

// A signed-in user (id 7, with Twitter and own-service accounts) whose requests go to a loopback
// server; alerts, formatter and usage are fakes.
class SocialTest : public usertest::UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        TSRegisterItemClasses();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        TSHTTPRequest::setClassDelegate(classDelegate);
        TSSocialAlertPresenting::setShared(alerts);
        TSSocialFormatting::setShared(formatting);
        TSSocialUsageReporting::setShared(usage);
        user = TSUser::currentUser();
        user->setUserId(7);
        user->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("42")));
        // The own account repeats the user's id, 7, while the Twitter account has 42, so an id in
        // a request shows which account it came from.
        user->setTessaryAccount(account(QStringLiteral("tessary"), QStringLiteral("7")));
        controller = TSSocialController::create();
        controller->setDelegate(delegate);
    }
    void TearDown() override
    {
        // The order matters: the controller is released first, then open requests are cancelled,
        // and only then are the shared fakes removed, so a callback caused by cancelling still
        // finds them installed.
        controller.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        TSHTTPRequest::setClassDelegate(nullptr);
        TSSocialAlertPresenting::setShared(nullptr);
        TSSocialFormatting::setShared(nullptr);
        TSSocialUsageReporting::setShared(nullptr);
        user.reset();
        UserTest::TearDown();
    }

    // A post of the service with a social identifier, an author and a source.
    static std::shared_ptr<TSPost> post(const QString& id, const QString& service = QStringLiteral("twitter"))
    {
        auto item = std::make_shared<TSPost>();
        item->setRemoteID(id);
        item->setServiceName(service);
        item->setSourceURLString(QStringLiteral("https://news.example/") + id);
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(QStringLiteral("author-") + id);
        author->setUsername(QStringLiteral("ann"));
        item->setAuthor(author);
        item->setCanFetchCommentary(true);
        return item;
    }
    static std::shared_ptr<TSFeed> feedOf(
        const QString& sectionIdentifier, const QString& service = QStringLiteral("twitter"))
    {
        auto feed = std::make_shared<TSFeed>(sectionIdentifier);
        // The identifier serves as the section's title too.
        auto section = TSSection::sectionWithIdentifier(sectionIdentifier, sectionIdentifier);
        section->setServiceName(service);
        feed->setSection(section);
        return feed;
    }
    // Pumps until every request the controller tracks has ended, and a little more.
    bool settle(double bound = 5.0)
    {
        // Looks at the static list of active requests, not at the controller. The result is false
        // when `bound` seconds pass with a request still active.
        const bool done
            = testsupport::pumpUntil([&] { return TSHTTPRequest::activeRequests().empty(); }, bound);
        testsupport::pumpEvents();
        return done;
    }
    // The parameters of the last request the server received, as "name=value" in order.
    QStringList lastParameters() const
    {
        // Covers one request only, so call it before another request reaches the server. A
        // parameter id with value 42 reads "id=42".
        QStringList list;
        for (const auto& [name, value] : server.lastRequest().params)
            list << QString::fromStdString(name + "=" + value);
        return list;
    }

    // Declared first and therefore destroyed last, after the fakes and the controller that may
    // still refer to it.
    testsupport::LoopbackServer server;
    std::shared_ptr<RetryMarkingDelegate> classDelegate = std::make_shared<RetryMarkingDelegate>();
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    std::shared_ptr<FakeFormatting> formatting = std::make_shared<FakeFormatting>();
    std::shared_ptr<FakeUsage> usage = std::make_shared<FakeUsage>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<TSUser> user;
    std::shared_ptr<TSSocialController> controller;
};

} // namespace socialtest
