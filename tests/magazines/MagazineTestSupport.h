/*
 * Runs magazine requests against a loopback server and turns what went out and what came back into
 * values a test can compare. SetUp points the Scheme and Host defaults at the server's port, so
 * client code builds its URLs as usual but reaches the test. answer() fills a table that the
 * server's handlers read on their own threads, while requestsTo() and the form helpers look at
 * what was received. waitForRequests() joins the two sides: results should be read after it has
 * returned true.
 */
#pragma once

#include "net/RequestTestSupport.h"

#include "magazines/TSMagazineControllerDelegate.h"

#include "foundation/FoundationFunctions.h"
#include "model/TSSection.h"
#include "net/TSReachability.h"
#include "user/TSUser.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <map>
#include <mutex>
#include <string>

namespace magazinetest {

// The form pairs of a body or query, decoded, in order.
inline std::vector<std::pair<QString, QString>> formPairs(const std::string& text)
{
    std::vector<std::pair<QString, QString>> pairs;
    // Empty pieces are dropped, so "a=1&&b=2" gives two pairs.
    for (const QString& part : QString::fromStdString(text).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The first equals sign splits the pair, so "a=b=c" has the value "b=c". Without one the
        // index is -1, left(-1) returns the whole part as the name, and the value is a null
        // string.
        const auto at = part.indexOf(QLatin1Char('='));
        auto decode = [](QString value) {
            // Plus signs become spaces before the percent codes are decoded; the other way round
            // an encoded plus would be lost. "a%2Bb+c" gives "a+b c".
            return QUrl::fromPercentEncoding(value.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
        };
        pairs.emplace_back(decode(part.left(at)), at < 0 ? QString() : decode(part.mid(at + 1)));
    }
    return pairs;
}

// The values of one key of a form, in order.
inline QStringList formValues(const std::string& text, const QString& key)
{
    // A repeated key yields each of its values and an absent key an empty list, which is how a
    // test shows that a field was not sent.
    QStringList values;
    for (const auto& [name, value] : formPairs(text))
        if (name == key)
            values << value;
    return values;
}

// What the client told its delegate, one line per message.
class RecordingMagazineDelegate : public TSMagazineControllerDelegate {
public:
    void createMagazineFinished(const MagazinePtr& magazine) override
    {
        calls << "created " + magazine->magazineTarget();
    }
    void createMagazineFailed(const MagazinePtr&, const platform::ErrorPtr&, bool suppress) override
    {
        calls << QStringLiteral("createFailed suppress=%1").arg(suppress);
    }
    void requestFinished(const RequestPtr&) override { calls << QStringLiteral("requestFinished"); }
    void requestFailed(const RequestPtr&) override { calls << QStringLiteral("requestFailed"); }
    void flipItemFinished(const ItemPtr&, const FeedPtr&, const MagazinePtr&, const QString&,
        const SectionLinksForRanges&, const QStringList& targets, const platform::Value& success,
        bool promote, std::int32_t count) override
    {
        // The success value is logged by its number of entries and not by its content; the targets
        // are joined with commas.
        calls << QStringLiteral("flipped targets=%1 promote=%2 count=%3 success=%4")
                     .arg(targets.join(QLatin1Char(',')))
                     .arg(promote)
                     .arg(count)
                     .arg(success.size());
    }
    void flipItemFailed(const ItemPtr& item, const FeedPtr&, const MagazinePtr&, const QString&,
        const SectionLinksForRanges&, const QStringList&, bool queued,
        const platform::ErrorPtr& error) override
    {
        // Item and error are logged by presence: 1 when the pointer is set, 0 when it is null.
        calls << QStringLiteral("flipFailed item=%1 queued=%2 error=%3")
                     .arg(item != nullptr)
                     .arg(queued)
                     .arg(error != nullptr);
    }
    void deleteItemFinished(const ItemPtr&, const QString& target) override
    {
        calls << "itemDeleted " + target;
    }
    void deleteItemFailed(const ItemPtr&, const QString& target) override
    {
        calls << "itemDeleteFailed " + target;
    }
    void removeContributorFinished(const LinkPtr&, const MagazinePtr&) override
    {
        calls << QStringLiteral("contributorRemoved");
    }
    void removeContributorFailed(const LinkPtr&, const MagazinePtr&) override
    {
        calls << QStringLiteral("contributorRemoveFailed");
    }
    void listContributorsFinished(const platform::Value& contributors, const MagazinePtr&) override
    {
        calls << QStringLiteral("contributors %1").arg(contributors.size());
        // The log line holds just the count, so the reply is kept for tests that look into it.
        lastContributors = contributors;
    }
    void listContributorsFailed(const MagazinePtr&) override
    {
        calls << QStringLiteral("contributorsFailed");
    }
    void promoteMagazineFinished(
        const MagazinePtr&, const QStringList&, const platform::Value&, std::int32_t count) override
    {
        calls << QStringLiteral("promoted %1").arg(count);
    }
    void promoteMagazineFailed(
        const MagazinePtr&, const QStringList&, const platform::ErrorPtr&, std::int32_t) override
    {
        calls << QStringLiteral("promoteFailed");
    }

    QStringList calls;
    platform::Value lastContributors;
};

// The service's API on a loopback server that answers each path from a table the test fills (any
// method), the person signed in with a user id, online.
class MagazineServiceTest : public RequestTest {
protected:
    void SetUp() override
    {
        // The base comes first because the server's port is needed for the Host default below.
        RequestTest::SetUp();
        TSUser::registerArchiveClasses(); // as at the application's start: the magazines are saved
        TSUser::forgetCurrentUserForTesting();
        QDir(TSDocumentsDirectory()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        setOnline(true);
        // Set after the old user was forgotten, so the id lands on the fresh one.
        TSUser::currentUser()->setUserId(kUserId);
    }
    void TearDown() override
    {
        auto defaults = platform::UserDefaults::standard();
        // The port is valid for this test's server alone, so the address must not stay in the
        // shared defaults.
        defaults->removeObjectForKey(QStringLiteral("Scheme"));
        defaults->removeObjectForKey(QStringLiteral("Host"));
        TSReachability::setInternetReachabilityForTesting(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        RequestTest::TearDown();
    }
    static void setOnline(bool online)
    {
        // Replaces the reachability object with one whose probe reports fixed flags; 0 means no
        // route, so a test can go offline midway by calling this again.
        TSReachability::setInternetReachabilityForTesting(
            TSReachability::create([online]() -> std::optional<std::uint32_t> {
                return online ? TSReachability::kFlagReachable : 0u;
            }));
    }
    // Answers every request under the path with the JSON (the longest matching path wins); a path
    // without an answer hears success. Paths served otherwise (stalls) must be set up first.
    void answer(const std::string& pathPrefix, const std::string& json)
    {
        std::lock_guard lock(answersMutex);
        // An empty table marks the first call. The handlers are registered once, and later calls
        // change just the table. The default success comes from these handlers too, so it takes
        // effect with the first answer().
        if (answers.empty()) {
            auto handler = [this](const httplib::Request& request, httplib::Response& response) {
                // Runs on a server thread while the test may be changing the table, so it takes
                // the same lock as answer().
                std::lock_guard lock(answersMutex);
                std::string body = "{\"success\":true}";
                std::size_t matched = 0;
                for (const auto& [prefix, json] : answers)
                    if (request.path.rfind(prefix, 0) == 0 && prefix.size() >= matched) {
                        // Of "/v1/curator" (11 characters) and "/v1/curator/removeContributor"
                        // (29), a request for the latter matches both and gets the longer one's
                        // reply.
                        body = json;
                        matched = prefix.size();
                    }
                response.set_content(body, "application/json");
            };
            // httplib tries handlers in the order they were registered, so this pattern would
            // swallow a special path added after it.
            server.server().Get(R"(/v1/.*)", handler);
            server.server().Post(R"(/v1/.*)", handler);
        }
        // A second answer for the same prefix overwrites the first, which is how a test turns a
        // refusal into a success.
        answers[pathPrefix] = json;
    }
    // The requests received on a path (without the user id).
    std::vector<testsupport::RecordedRequest> requestsTo(const std::string& path) const
    {
        // The path is given without its leading slash, unlike in answer(), and matches as a
        // prefix. The result covers the whole test so far, in the order of arrival.
        std::vector<testsupport::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path.rfind("/" + path, 0) == 0)
                found.push_back(request);
        return found;
    }
    bool waitForRequests(const std::string& path, std::size_t count)
    {
        // The count is a total since the server started, not the number of new requests.
        const bool heard = testsupport::pumpUntil([&] { return requestsTo(path).size() >= count; }, 10.0);
        // Only the requests to this server: a picture a screen asks of the service's image host
        // (unreachable here) may still be waiting for its name to resolve.
        const auto ownLive = [] {
            std::size_t live = 0;
            for (const auto& request : TSHTTPRequest::activeRequests())
                live += request->url().host() == QLatin1String("127.0.0.1") ? 1 : 0;
            return live;
        };
        // That the server heard a request does not mean the client has dealt with the reply, so
        // this also waits for the client's own requests to end. Each wait has its own limit of 10
        // seconds, and the second is skipped when the first failed.
        const bool ended = heard && testsupport::pumpUntil([&] { return ownLive() == 0; }, 10.0);
        if (!ended) {
            std::string seen;
            for (const auto& request : server.requests())
                seen += " " + request.path;
            std::string live;
            for (const auto& request : TSHTTPRequest::activeRequests())
                // Appended, not joined to a literal: GCC 12 misreads `" " + std::string` at -O3 (its
                // bug 105651).
                live.append(" ").append(request->url().absoluteString().toStdString());
            // Records the failure but does not stop the test; callers wrap the call in ASSERT_TRUE
            // for that.
            ADD_FAILURE() << (heard ? "requests still live:" : "not heard; the server saw:") << seen
                          << "; live:" << live;
        }
        return ended;
    }
    // The section is not added to the user's magazines. A null target is accepted and stands for a
    // magazine the service cannot be asked about.
    static std::shared_ptr<TSSection> magazine(const QString& identifier, const QString& target)
    {
        auto section = TSSection::sectionWithIdentifier(identifier, QStringLiteral("Magazine ") + identifier);
        section->setFeedType(QStringLiteral("magazine"));
        section->setMagazineTarget(target);
        return section;
    }

    static constexpr std::uint32_t kUserId = 42;
    // Guards answers, which the test writes and the server's threads read.
    std::mutex answersMutex;
    std::map<std::string, std::string> answers;
    std::shared_ptr<RecordingMagazineDelegate> delegate = std::make_shared<RecordingMagazineDelegate>();
};

} // namespace magazinetest
