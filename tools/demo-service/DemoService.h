#pragma once

#include "DemoContext.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

struct DemoServiceOptions {
    QString contentFolder; // holding sections/*.json
    QString resourcesFolder; // the reader's resources, for the shipped configuration files
    QString usageLogPath; // empty: usage uploads are accepted and not written
    QStringList photoFolders; // searched for photographs; none found means drawn pictures
    int port = 0; // 0: any free port
    bool logRequests = true; // one line per request on stderr
    // Requests one connection may carry; 1 closes each connection after its answer, so that stop()
    // need not wait for idle connections to time out.
    int keepAliveMaxCount = 100;
    // Whether ad queries are answered with ads (off: an empty list, for runs that count pages).
    bool serveAds = true;
};

// The demo service on 127.0.0.1: loads the content, binds the port and serves on its own threads
// from start() until stop() or destruction.
class DemoService {
public:
    explicit DemoService(DemoServiceOptions options);
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // Answers false and says why when the content cannot be read or the port cannot be bound.
    bool start(QString* error);
    void stop();
    // Asks the server to stop without waiting for it (safe from a signal handler's point of view:
    // it only shuts the listening socket).
    void requestStop();
    // Blocks until the server stops.
    void wait();

    int port() const { return port_; }
    QString baseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    DemoContext& context() { return context_; }
    // The requests answered so far, on any connection.
    int requestCount() const { return requestCount_.load(); }

    // The folders where Debian's wallpaper packages put their photographs.
    static QStringList defaultPhotoFolders();

private:
    DemoServiceOptions options_;
    DemoContext context_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requestCount_ { 0 };
};
