#pragma once

#include "support/LoopbackServer.h"

#include <httplib.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// How an answer's body goes out.
enum class Pace {
    AtOnce, // whole, with its length
    Trickle, // chunked, pieceSize bytes at a time, each written on its own
    Cut, // declares the whole length, sends pieceSize bytes and closes the connection
    Stall, // the header and the first pieceSize bytes, then nothing until releaseStalls()
};

// One answer of the table: what the server says to every request on its path.
struct HostileAnswer {
    int status = 200;
    httplib::Headers headers;
    std::string body;
    Pace pace = Pace::AtOnce;
    std::size_t pieceSize = 16 * 1024;
    std::string contentType = "application/json";
};

// A loopback server that plays a service gone bad: each path answers from a table (status, header
// fields, body and pace), so a test walks its rows and checks after each that the reader's state is
// what it was before. The canned bodies it makes (compression bombs, redirects) are built without
// holding what they inflate to.
class HostileServer : public LoopbackServer {
public:
    void answer(const std::string& path, HostileAnswer answer);
    void answer(const std::vector<std::pair<std::string, HostileAnswer>>& table);

    // A redirect to location (absolute, relative or of any scheme).
    static HostileAnswer redirect(std::string location, int status = 302);
    // A gzip body that inflates to `inflatedBytes` copies of `fill`, sent as Content-Encoding gzip.
    static HostileAnswer gzipBomb(std::size_t inflatedBytes, char fill = ' ');
    // The gzip stream of `count` copies of `unit`, made a piece at a time.
    static std::string gzipOfRepeated(const std::string& unit, std::size_t count);

    // The requests received on one path, or on all of them.
    using LoopbackServer::requestCount;
    std::size_t requestCount(const std::string& path) const;
};

} // namespace testsupport
