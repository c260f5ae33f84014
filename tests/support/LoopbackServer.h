#pragma once

#include "platform/base/URL.h"

#include <httplib.h>

#include <QtCore/QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// One request as the server received it. A body sent with Content-Encoding gzip or deflate is
// recorded inflated; the headers still name the coding.
struct RecordedRequest {
    std::string method;
    std::string path; // without the query
    std::string target; // path and query as sent
    httplib::Params params; // the query's names and values, decoded
    httplib::Headers headers;
    std::string body;

    // The first value of a header (letter case aside), or "".
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// The state shared by a server and what its handlers wait on, so that stopping the server wakes
// every handler that is still waiting.
struct LoopbackState {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool stallsReleased = false;
    int stalledNow = 0; // handlers waiting in a stall at this moment
};

// Chunks of a streamed body that a test hands to the server one step at a time. The server thread
// writes each pushed chunk as its own HTTP chunk (compressed on the way when the stream is gzip) and
// waits for the next one; finish() ends the body properly and drop() closes the connection in the
// middle. Any thread.
class ChunkFeed {
public:
    explicit ChunkFeed(std::shared_ptr<LoopbackState> state);

    void push(std::string bytes);
    void finish();
    void drop();
    // Chunks the server has written to the socket so far.
    std::size_t written() const;

    // Server side: waits for the next step. Answers false when the body ends (ended tells whether
    // properly) or the server stops.
    bool next(std::string& chunk, bool& ended);
    void noteWritten();

private:
    std::shared_ptr<LoopbackState> state_;
    std::deque<std::string> chunks_; // guarded by state_->mutex
    bool finished_ = false;
    bool dropped_ = false;
    std::size_t written_ = 0;
};

// An HTTP server on 127.0.0.1 at a free port, serving on its own threads from the moment it is made
// until it is destroyed. Register handlers on server() (cpp-httplib's interface) or use the canned
// ones. The server never compresses on its own: gzip bodies are the canned handlers' choice.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    QString baseURL() const;
    // The URL of a path (with any query) on this server: url("/feed?x=1").
    platform::URL url(const QString& pathAndQuery) const;
    httplib::Server& server() { return server_; }

    // A fixed body with a status and extra header fields.
    void serve(const std::string& path, std::string body, std::string contentType = "text/plain",
        int status = 200, httplib::Headers headers = {});
    // A body compressed with gzip, "Content-Encoding: gzip".
    void serveGzip(
        const std::string& path, const std::string& body, std::string contentType = "application/json");
    // A redirect to location (relative or absolute) with the status; POST and GET alike.
    void serveRedirect(const std::string& path, std::string location, int status = 302);
    // A body with validators: a GET whose If-None-Match names the ETag or whose If-Modified-Since
    // equals Last-Modified is answered 304 with the validators and no body. Empty validators are
    // left out.
    void serveConditional(const std::string& path, std::string body, std::string etag,
        std::string lastModified, std::string contentType = "application/json");
    // A streamed body in chunks the test pushes through the returned feed; gzip compresses the stream
    // (each chunk flushed, so the client can decode it as it arrives).
    std::shared_ptr<ChunkFeed> serveChunks(
        const std::string& path, std::string contentType = "application/json", bool gzip = false);
    // Sends the header and prefix, then waits until releaseStalls() (or the server stops) and ends
    // the body. Nothing more is sent in between, so a client's idle time-out fires. With
    // headersFirst false it waits before answering at all.
    void serveStalled(const std::string& path, std::string prefix = {}, bool headersFirst = true);
    // Sends a header declaring a longer body and the prefix, then closes the connection.
    void serveDropped(const std::string& path, std::string prefix = {});

    void releaseStalls();
    // Handlers waiting in a stall now.
    int stalledCount() const;

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // The last request received; an empty record when none.
    RecordedRequest lastRequest() const;

    static std::string gzip(const std::string& data);
    // zlib format, as a request body sent with "Content-Encoding: deflate".
    static std::string deflate(const std::string& data);

private:
    httplib::Server server_;
    std::shared_ptr<LoopbackState> state_ = std::make_shared<LoopbackState>();
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex recordMutex_;
    std::vector<RecordedRequest> requests_;
};

} // namespace testsupport
