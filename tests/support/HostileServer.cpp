/*
 * Turns table entries into httplib handlers that send a body whole, in small chunks, cut short or
 * stalled, and builds canned answers for them. Each entry moves into shared, constant storage that
 * its handlers keep alive for repeated requests, by GET or POST. Stalled entries are handed to the
 * base class, which also releases them.
 */
#include "support/HostileServer.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace testsupport {

void HostileServer::answer(const std::string& path, HostileAnswer answer)
{
    if (answer.pace == Pace::Stall) {
        // substr stops at the end of the body, so a body shorter than pieceSize is sent whole
        // before the stall.
        serveStalled(path, answer.body.substr(0, answer.pieceSize));
        return;
    }
    // httplib calls the content providers after the handler has returned, so they hold the answer
    // by shared pointer and not through the local reference.
    auto shared = std::make_shared<const HostileAnswer>(std::move(answer));
    auto handler = [shared](const httplib::Request&, httplib::Response& response) {
        const HostileAnswer& a = *shared;
        response.status = a.status;
        for (const auto& [key, value] : a.headers)
            response.set_header(key, value);
        // At least 1: with 0, Trickle would write nothing and its offset would never move.
        const std::size_t piece = std::max<std::size_t>(1, a.pieceSize);
        switch (a.pace) {
        case Pace::AtOnce:
        // Stall has already returned above; it is listed to keep the switch complete.
        case Pace::Stall:
            response.set_content(a.body, a.contentType);
            break;
        case Pace::Trickle:
            response.set_chunked_content_provider(
                a.contentType, [shared, piece](std::size_t offset, httplib::DataSink& sink) {
                    const std::string& body = shared->body;
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    // httplib calls again with offset moved on by what was written. A 10-byte body
                    // in pieces of 4 goes out as 4, 4 and 2, and the call at offset 10 ends it.
                    return sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                });
            break;
        case Pace::Cut:
            // Announces 1024 bytes more than the body has, so the client sees a short read even if
            // the piece covers the whole body. Returning false makes httplib close the connection.
            response.set_content_provider(a.body.size() + 1024, a.contentType,
                [shared, piece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset == 0)
                        sink.write(shared->body.data(), std::min(piece, shared->body.size()));
                    return false;
                });
            break;
        }
    };
    server().Get(path, handler);
    server().Post(path, handler);
}

void HostileServer::answer(const std::vector<std::pair<std::string, HostileAnswer>>& table)
{
    for (const auto& [path, a] : table)
        answer(path, a);
}

HostileAnswer HostileServer::redirect(std::string location, int status)
{
    HostileAnswer a;
    a.status = status;
    a.headers.emplace("Location", std::move(location));
    a.contentType = "text/plain";
    return a;
}

HostileAnswer HostileServer::gzipBomb(std::size_t inflatedBytes, char fill)
{
    HostileAnswer a;
    a.headers.emplace("Content-Encoding", "gzip");
    a.body = gzipOfRepeated(std::string(1, fill), inflatedBytes);
    return a;
}

std::string HostileServer::gzipOfRepeated(const std::string& unit, std::size_t count)
{
    // An empty unit must be turned away before the division below, and before zlib has allocated
    // anything that would need freeing.
    z_stream stream {};
    // 15 + 16: the gzip wrapper.
    if (unit.empty()
        || deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Units in a block of about 1 MiB: 349525 for a 3-byte unit, and 1 for a unit longer than the
    // block. The same block feeds each round, so only the compressed output grows with count.
    const std::size_t perBlock = std::max<std::size_t>(1, (1024 * 1024) / unit.size());
    std::string block;
    block.reserve(perBlock * unit.size());
    for (std::size_t i = 0; i < perBlock; ++i)
        block += unit;
    std::string out;
    char buffer[16384];
    std::size_t left = count;
    int flush = Z_NO_FLUSH;
    do {
        const std::size_t units = std::min(left, perBlock);
        left -= units;
        // The last round finishes the stream and writes its trailer. A count of 0 makes the first
        // round the last, which gives a valid stream of no bytes.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
        stream.avail_in = static_cast<uInt>(units * unit.size());
        // A completely filled buffer means that zlib may hold more output. The leading :: below
        // picks zlib's function over the inherited member of the same name.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            ::deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

std::size_t HostileServer::requestCount(const std::string& path) const
{
    const auto all = requests();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const RecordedRequest& r) { return r.path == path; }));
}

} // namespace testsupport
