#include "support/LoopbackServer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes must be compared first: this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// A zlib stream the server feeds chunk by chunk; each chunk is flushed so it can be decoded alone.
class Compressor {
public:
    // windowBits 15 + 16 writes the gzip wrapper, 15 the zlib one.
    explicit Compressor(int windowBits)
    {
        ok_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY)
            == Z_OK;
    }
    ~Compressor()
    {
        if (ok_)
            deflateEnd(&stream_);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Feeds one piece and returns all the output zlib gives for it. Z_SYNC_FLUSH ends the piece on
    // a byte boundary, so the receiver can decode everything up to there, and keeps the stream
    // open. Z_FINISH closes the stream, after which nothing more may be fed.
    std::string compress(const std::string& data, int flush)
    {
        std::string out;
        if (!ok_)
            return out;
        // zlib's next_in is not declared const by default, but deflate only reads from it.
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = static_cast<uInt>(data.size());
        char buffer[16384];
        int result = Z_OK;
        // A full buffer means more output may be waiting. When finishing, zlib answers Z_OK until
        // the trailer is out and then Z_STREAM_END, so Z_OK also asks for another turn.
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(buffer);
            stream_.avail_out = sizeof buffer;
            result = deflate(&stream_, flush);
            out.append(buffer, sizeof buffer - stream_.avail_out);
        } while (stream_.avail_out == 0 || (flush == Z_FINISH && result == Z_OK));
        return out;
    }

private:
    z_stream stream_ {};
    // False if zlib could not set up the stream; compress then returns nothing and the destructor
    // has nothing to end.
    bool ok_ = false;
};

// Holds the client's Accept-Encoding between the two routing handlers. Under this name httplib
// does not recognize it, and the record gets the real name back.
const std::string setAsideAcceptEncoding = "X-Loopback-Set-Aside-Accept-Encoding";

std::string compressAll(const std::string& data, int windowBits)
{
    Compressor compressor(windowBits);
    return compressor.compress(data, Z_FINISH);
}

} // namespace

// Returns the first field that matches. A field with no value and a missing one both give an empty
// string; hasHeader tells them apart.
std::string RecordedRequest::header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name))
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const
{
    return std::any_of(
        headers.begin(), headers.end(), [&](const auto& h) { return equalsIgnoringCase(h.first, name); });
}

// The feed's fields are guarded by the server's mutex, and one condition variable wakes feeds and
// stalls alike. Sharing the state also keeps both valid if the test holds the feed longer than the
// server.
ChunkFeed::ChunkFeed(std::shared_ptr<LoopbackState> state)
    : state_(std::move(state))
{
}

void ChunkFeed::push(std::string bytes)
{
    {
        std::lock_guard lock(state_->mutex);
        chunks_.push_back(std::move(bytes));
    }
    // Threads wait on this variable for different things, so waking just one could pick a thread
    // that goes back to sleep and leave the right one waiting.
    state_->changed.notify_all();
}

void ChunkFeed::finish()
{
    {
        std::lock_guard lock(state_->mutex);
        finished_ = true;
    }
    state_->changed.notify_all();
}

// Overtakes the queue: next looks at dropped_ before the chunks, so those still queued are not
// sent. finish, in contrast, lets the queue run out first.
void ChunkFeed::drop()
{
    {
        std::lock_guard lock(state_->mutex);
        dropped_ = true;
    }
    state_->changed.notify_all();
}

// Counts chunks and not bytes, after the provider's write has returned, which does not mean that
// the client has read them.
std::size_t ChunkFeed::written() const
{
    std::lock_guard lock(state_->mutex);
    return written_;
}

// Blocks the worker until there is a chunk or an end. True comes with a chunk, false with ended
// set means a proper end, and false without it means the body must be cut off. After two pushes
// and a finish, three calls give true, true, and false with ended set.
bool ChunkFeed::next(std::string& chunk, bool& ended)
{
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->stopping || dropped_ || !chunks_.empty() || finished_; });
    ended = false;
    if (state_->stopping || dropped_)
        return false;
    if (!chunks_.empty()) {
        chunk = std::move(chunks_.front());
        chunks_.pop_front();
        return true;
    }
    ended = true;
    return false;
}

void ChunkFeed::noteWritten()
{
    {
        std::lock_guard lock(state_->mutex);
        ++written_;
    }
    state_->changed.notify_all();
}

LoopbackServer::LoopbackServer()
{
    // One request per connection: a worker never lingers in keep-alive, so stopping is prompt.
    server_.set_keep_alive_max_count(1);
    // The server would otherwise compress text bodies for any client that accepts gzip; tests choose
    // compression themselves. The field is set aside before routing and restored in the record. The
    // request object is the server's own, not a constant.
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        auto& headers = const_cast<httplib::Request&>(request).headers;
        if (auto it = headers.find("Accept-Encoding"); it != headers.end()) {
            // Adding to the multimap leaves the iterator valid, so it can still be used to erase
            // the old field.
            headers.emplace(setAsideAcceptEncoding, it->second);
            headers.erase(it);
        }
        // Unhandled lets httplib go on to the handler registered for the path; Handled would end
        // the request here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // After the handler, once the body has been read, and before anything is written back.
    server_.set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        // Copied field by field, since httplib's request object does not outlive the exchange.
        RecordedRequest record;
        record.method = request.method;
        record.path = request.path;
        record.target = request.target;
        record.params = request.params;
        record.headers = request.headers;
        record.body = request.body;
        if (auto it = record.headers.find(setAsideAcceptEncoding); it != record.headers.end()) {
            record.headers.emplace("Accept-Encoding", it->second);
            record.headers.erase(it);
        }
        std::lock_guard lock(recordMutex_);
        requests_.push_back(std::move(record));
    });
    // The system picks a free port, so test programs can run side by side. If binding fails the
    // port is not positive, and no thread is started.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ > 0) {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server whose loop has begun; a server stopped before that would
        // keep its thread listening for ever.
        while (!server_.is_running())
            std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer()
{
    {
        // Must come before stop() and the join. A worker blocked in a feed or a stall wakes only
        // when its condition holds, and the server's thread does not end while a worker is still
        // busy.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

QString LoopbackServer::baseURL() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

platform::URL LoopbackServer::url(const QString& pathAndQuery) const
{
    return platform::URL(baseURL() + pathAndQuery);
}

void LoopbackServer::serve(
    const std::string& path, std::string body, std::string contentType, int status, httplib::Headers headers)
{
    // The captures are constant inside the lambda, so repeated requests get the same answer.
    auto handler = [body = std::move(body), contentType = std::move(contentType), status,
                       headers = std::move(headers)](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        for (const auto& [key, value] : headers)
            response.set_header(key.c_str(), value.c_str());
        response.set_content(body, contentType.c_str());
    };
    server_.Get(path, handler);
    server_.Post(path, handler);
    server_.Put(path, handler);
    server_.Delete(path, handler);
}

void LoopbackServer::serveGzip(const std::string& path, const std::string& body, std::string contentType)
{
    // Compressed once, here, and not again for each request.
    serve(path, gzip(body), std::move(contentType), 200, { { "Content-Encoding", "gzip" } });
}

void LoopbackServer::serveRedirect(const std::string& path, std::string location, int status)
{
    auto handler = [location = std::move(location), status](const httplib::Request&,
                       httplib::Response& response) { response.set_redirect(location, status); };
    server_.Get(path, handler);
    server_.Post(path, handler);
}

void LoopbackServer::serveConditional(const std::string& path, std::string body, std::string etag,
    std::string lastModified, std::string contentType)
{
    server_.Get(path,
        [body = std::move(body), etag = std::move(etag), lastModified = std::move(lastModified),
            contentType = std::move(contentType)](
            const httplib::Request& request, httplib::Response& response) {
            // Set before the comparison, so a 304 carries the validators as well.
            if (!etag.empty())
                response.set_header("ETag", etag);
            if (!lastModified.empty())
                response.set_header("Last-Modified", lastModified);
            // Either match is enough, and the text must be identical: a list of tags or a later
            // date does not match. The empty checks matter because get_header_value gives an empty
            // string for a missing field, which would equal an empty etag and answer 304 to a
            // plain first request.
            const bool etagMatches = !etag.empty() && request.get_header_value("If-None-Match") == etag;
            const bool dateMatches
                = !lastModified.empty() && request.get_header_value("If-Modified-Since") == lastModified;
            if (etagMatches || dateMatches) {
                response.status = 304;
                return;
            }
            response.set_content(body, contentType.c_str());
        });
}

std::shared_ptr<ChunkFeed> LoopbackServer::serveChunks(
    const std::string& path, std::string contentType, bool gzip)
{
    // One feed for the path, not one for each request. A chunk goes to the request that takes it
    // first, so a second request continues where the first stopped.
    auto feed = std::make_shared<ChunkFeed>(state_);
    auto handler = [feed, contentType = std::move(contentType), gzip](
                       const httplib::Request&, httplib::Response& response) {
        if (gzip)
            response.set_header("Content-Encoding", "gzip");
        // Each response needs a stream of its own, starting with a new gzip header. The provider
        // runs after the handler has returned and must be copyable, which a Compressor is not,
        // hence the shared pointer.
        auto compressor = gzip ? std::make_shared<Compressor>(15 + 16) : nullptr;
        response.set_chunked_content_provider(
            contentType, [feed, compressor](std::size_t, httplib::DataSink& sink) {
                std::string chunk;
                bool ended = false;
                if (!feed->next(chunk, ended)) {
                    if (!ended)
                        return false; // dropped, or the server stops: close mid-body
                    if (compressor) {
                        // The trailer with the checksum and length; without it the client's
                        // decoder would find the stream incomplete.
                        const std::string tail = compressor->compress({}, Z_FINISH);
                        if (!tail.empty() && !sink.write(tail.data(), tail.size()))
                            return false;
                    }
                    // Writes the closing chunk that marks the body as complete. Returning false
                    // instead closes the connection without it, which the client can tell apart.
                    sink.done();
                    return true;
                }
                const std::string out = compressor ? compressor->compress(chunk, Z_SYNC_FLUSH) : chunk;
                // In chunked encoding a chunk of length zero ends the body, so empty output is not
                // written.
                const bool ok = out.empty() || sink.write(out.data(), out.size());
                feed->noteWritten();
                return ok;
            });
    };
    server_.Get(path, handler);
    server_.Post(path, handler);
    return feed;
}

namespace {

// Waits until the test releases the stalls or the server stops; answers whether it was released.
bool waitInStall(LoopbackState& state)
{
    std::unique_lock lock(state.mutex);
    // Raised before the wait, so a test can watch stalledCount() to learn that a request has
    // reached its stall.
    ++state.stalledNow;
    state.changed.notify_all();
    state.changed.wait(lock, [&] { return state.stopping || state.stallsReleased; });
    --state.stalledNow;
    // Stopping wins when both flags are set, so a body in progress is then cut off and not
    // completed.
    return !state.stopping;
}

} // namespace

void LoopbackServer::serveStalled(const std::string& path, std::string prefix, bool headersFirst)
{
    auto state = state_;
    auto handler = [state, prefix = std::move(prefix), headersFirst](
                       const httplib::Request&, httplib::Response& response) {
        if (!headersFirst) {
            // Blocking in the handler itself holds back the status and headers too. The request
            // also enters the record only after the wait, because the recording handler runs after
            // this one.
            waitInStall(*state);
            response.set_content(prefix, "text/plain");
            return;
        }
        response.set_chunked_content_provider(
            "text/plain", [state, prefix](std::size_t offset, httplib::DataSink& sink) {
                // The prefix goes out before the wait in the same call, so the client already has
                // the header and these bytes while the stall lasts. After the release, done() ends
                // the body properly.
                if (offset == 0 && !prefix.empty() && !sink.write(prefix.data(), prefix.size()))
                    return false;
                if (!waitInStall(*state))
                    return false;
                sink.done();
                return true;
            });
    };
    server_.Get(path, handler);
    server_.Post(path, handler);
}

void LoopbackServer::serveDropped(const std::string& path, std::string prefix)
{
    auto handler = [prefix = std::move(prefix)](const httplib::Request&, httplib::Response& response) {
        // Promises more than it sends, so the cut is visible to the client whatever the timing.
        response.set_content_provider(prefix.size() + 1024, "text/plain",
            [prefix](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // Only the first call writes. A 10-byte prefix is announced as 1034 bytes, and the
                // connection closes after 10.
                if (offset == 0 && !prefix.empty())
                    sink.write(prefix.data(), prefix.size());
                return false;
            });
    };
    server_.Get(path, handler);
    server_.Post(path, handler);
}

void LoopbackServer::releaseStalls()
{
    {
        std::lock_guard lock(state_->mutex);
        // A flag and not just a wake-up, so a request that reaches its stall after this call goes
        // straight through.
        state_->stallsReleased = true;
    }
    state_->changed.notify_all();
}

int LoopbackServer::stalledCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->stalledNow;
}

std::vector<RecordedRequest> LoopbackServer::requests() const
{
    std::lock_guard lock(recordMutex_);
    return requests_;
}

std::size_t LoopbackServer::requestCount() const
{
    std::lock_guard lock(recordMutex_);
    return requests_.size();
}

// Last in order of recording, which follows the end of the handlers: a request stalled before its
// headers comes after one that arrived later but was answered sooner. With no requests, the result
// is a default record.
RecordedRequest LoopbackServer::lastRequest() const
{
    std::lock_guard lock(recordMutex_);
    return requests_.empty() ? RecordedRequest() : requests_.back();
}

std::string LoopbackServer::gzip(const std::string& data)
{
    return compressAll(data, 15 + 16);
}

// Keeps the zlib header and checksum around the data, which is the form HTTP means by the deflate
// coding, not a raw deflate stream.
std::string LoopbackServer::deflate(const std::string& data)
{
    return compressAll(data, 15);
}

} // namespace testsupport
