/*
 * Brings the service up and down around one httplib server. start() loads the content, binds the
 * port, fills the context, adds the routes and then listens on a thread of its own; a failure in
 * either of the first two steps ends it with false. The routes go on using the context that the
 * service owns, so the listening has to end and the thread has to be joined before the members go.
 * The logger counts each answered request and, if asked to, prints it.
 */
#include "DemoService.h"

#include "DemoAccountEndpoints.h"
#include "DemoAccountListsEndpoint.h"
#include "DemoAdEndpoints.h"
#include "DemoAdPageEndpoints.h"
#include "DemoComposeEndpoints.h"
#include "DemoDiagnosticsEndpoints.h"
#include "DemoFeedEndpoint.h"
#include "DemoMagazineEndpoints.h"
#include "DemoSearchEndpoints.h"
#include "DemoServiceSignInEndpoints.h"
#include "DemoSocialEndpoints.h"
#include "DemoSocialListEndpoints.h"
#include "DemoStaticEndpoints.h"
#include "DemoUsageEndpoints.h"
#include "DemoUserEndpoints.h"

#include <httplib.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include <atomic>
#include <cstdio>

namespace {

// The request line as logged: the path and the query as sent (never the body), with the password
// and the device's and user's identifiers left out.
std::string loggedTarget(const httplib::Request& request)
{
    // The query comes from the target and not from request.params, which also holds a posted
    // form's pairs. It is taken apart and put together again, so values are printed decoded:
    // "/a?udid=7&x=b%20c" is logged as "/a?udid=(hidden)&x=b c".
    const std::size_t mark = request.target.find('?');
    std::string target = request.path;
    if (mark == std::string::npos)
        return target;
    httplib::Params query;
    httplib::detail::parse_query_text(request.target.substr(mark + 1), query);
    char separator = '?';
    for (const auto& [name, value] : query) {
        const bool hidden = name == "password" || name == "udid" || name == "tuuid";
        target += separator + name + '=' + (hidden ? std::string("(hidden)") : value);
        separator = '&';
    }
    return target;
}

// A new reader's contents: every section of the content, the cover stories first.
QJsonObject initialState(const DemoContent& content, const DemoItemWriter& items)
{
    QJsonArray toc;
    for (const DemoSection& section : content.sections())
        if (!section.magazine && section.partner.isEmpty())
            toc.append(items.section(section));
    return QJsonObject { { QStringLiteral("tocSections"), toc },
        { QStringLiteral("coverStoriesHidden"), false } };
}

} // namespace

DemoService::DemoService(DemoServiceOptions options)
    : options_(std::move(options))
{
}

DemoService::~DemoService()
{
    // A std::thread destroyed while still joinable ends the program, so it is joined here even
    // when the owner never called stop().
    stop();
}

QStringList DemoService::defaultPhotoFolders()
{
    return { QStringLiteral("/usr/share/wallpapers"), QStringLiteral("/usr/share/backgrounds") };
}

bool DemoService::start(QString* error)
{
    context_.content = DemoContent::loadFromFolder(options_.contentFolder, error);
    if (!context_.content)
        return false;
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(options_.keepAliveMaxCount);
    // Port 0 lets the system choose and the call returns the number; a fixed port only reports
    // success, which is turned into the port itself or -1. Either way a port_ of 0 or less means
    // failure.
    port_ = options_.port == 0 ? server_->bind_to_any_port("127.0.0.1")
                               : (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        if (error)
            *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(options_.port);
        return false;
    }
    context_.resourcesFolder = options_.resourcesFolder;
    context_.social = std::make_unique<DemoSocialStore>();
    // The order counts from here: baseURL() needs the bound port, the feed writer needs the item
    // writer, and so does the user store's initial state.
    context_.items = std::make_unique<DemoItemWriter>(*context_.content, *context_.social, baseURL());
    context_.feeds = std::make_unique<DemoFeedWriter>(*context_.content, *context_.items);
    context_.images = std::make_unique<DemoImageStore>(*context_.content, options_.photoFolders);
    context_.users = std::make_unique<DemoUserStore>(initialState(*context_.content, *context_.items));
    context_.usage = std::make_unique<DemoUsageRecorder>(options_.usageLogPath);

    // For one method httplib takes the first route added that matches the path, so moving a line
    // here can change who answers. The routes are all in place before the thread starts to listen.
    DemoFeedEndpoint::install(*server_, context_);
    // Before the items' articles: the ads' pages share their addresses.
    DemoAdPageEndpoints::install(*server_);
    DemoStaticEndpoints::install(*server_, context_);
    DemoUserEndpoints::install(*server_, context_);
    DemoAccountEndpoints::install(*server_, context_);
    DemoServiceSignInEndpoints::install(*server_, context_);
    DemoAccountListsEndpoint::install(*server_, context_);
    DemoSocialEndpoints::install(*server_, context_);
    DemoComposeEndpoints::install(*server_, context_);
    DemoMagazineEndpoints::install(*server_, context_);
    DemoSocialListEndpoints::install(*server_, context_);
    DemoSearchEndpoints::install(*server_, context_);
    DemoUsageEndpoints::install(*server_, context_);
    DemoDiagnosticsEndpoints::install(*server_, context_);
    DemoAdEndpoints::install(*server_, context_, baseURL(), options_.serveAds);
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        // This runs on the server's worker threads, hence the atomic counter; requests are counted
        // even when logging is off.
        ++requestCount_;
        if (!options_.logRequests)
            return;
        // A refusal names its reason, so that the log says what to mend on which side.
        std::string reason;
        if (response.status >= 400) {
            const QJsonObject answer
                = QJsonDocument::fromJson(QByteArray::fromStdString(response.body)).object();
            const QString message = answer.value(QLatin1String("errormessage")).toString();
            reason = message.isEmpty() ? std::string() : " (" + message.toStdString() + ")";
        }
        std::fprintf(stderr, "%s %s -> %d%s\n", request.method.c_str(), loggedTarget(request).c_str(),
            response.status, reason.c_str());
    });
    // Shared because the thread writes it when listening ends, long after start() has returned and
    // its locals are gone. The loop below reads it too, or it would spin for ever if listening
    // ended before the server was seen running.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([server = server_.get(), ended] {
        server->listen_after_bind();
        *ended = true;
    });
    // Answer only once requests are taken, so that a caller may send its first one at once.
    while (!server_->is_running() && !*ended)
        std::this_thread::yield();
    return true;
}

void DemoService::stop()
{
    requestStop();
    wait();
}

void DemoService::requestStop()
{
    if (server_)
        server_->stop();
}

void DemoService::wait()
{
    // Not joinable before start() has succeeded or once it has been joined, so a second wait()
    // returns at once.
    if (thread_.joinable())
        thread_.join();
}
