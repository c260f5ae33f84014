#pragma once

#include "net/TSHTTPRequest.h"

#include <QtCore/QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class DispatchQueue;
}

class TSJSONRequest;

// Codes in TSErrorDomain of a streamed response that ended badly.
// The transfer ended before a line with an empty object (or bytes were left without their line feed).
inline constexpr std::int64_t kTSJSONStreamEndedEarlyErrorCode = 46;
// A line of the stream did not parse as JSON.
inline constexpr std::int64_t kTSJSONStreamUnparsableLineErrorCode = 47;

// How many parsed objects the main thread is called for at once (fewer when a received chunk's lines
// end first): enough to hand them over in batches with few wake-ups of the main thread.
inline constexpr std::size_t kTSJSONStreamHandOverWindow = 256;
// How many workers (lanes) parse one stream, the received chunks dealt to them in turn. Parsing a
// feed costs more than inflating it, and more again on a worker than alone (the objects wait for the
// main thread, and the text was just written by the decoding worker), so one worker set the pace of
// the whole stream; with three the stream keeps up with its transfer on a busy machine.
inline constexpr std::size_t kTSJSONStreamParseLanes = 3;
// How many parsed objects may wait for the main thread before the lanes wait for it. Several
// batches, so that parsing goes on while the main thread takes the previous batch or is busy
// receiving (stopping at every batch made the threads take turns, each waiting for the other to
// wake; with four batches parsing still waited for a busy main thread a fifth of the time), and
// still few enough that parsing never runs far ahead of the main thread.
inline constexpr std::size_t kTSJSONStreamParseAheadLimit = 8 * kTSJSONStreamHandOverWindow;

// Receives the objects of a streamed response on the main thread, one line at a time, in order.
class TSJSONRequestDelegate {
public:
    virtual ~TSJSONRequestDelegate();
    // `objects` is an array holding the line's object, or empty for a line that did not parse or
    // that the subclass hook dropped. endOfStream: the end has been reached and no line is in flight.
    virtual void didParseObjectsFromStream(
        const std::shared_ptr<TSJSONRequest>& request, const platform::Value& objects, bool endOfStream)
        = 0;
};

// A request whose result is JSON. Whole-body mode parses the body when the transfer ends, off the main
// thread, and turns a reply dictionary that reports a server failure into the request's error.
// Streaming mode (usingObjectStream) reads the body as one JSON object per line: each complete line
// is parsed off the main thread as soon as its chunk arrives (each chunk on one of the request's
// parse lanes) and handed to the delegate on the main thread, in stream order; the request ends once the
// transfer has ended and every line has been handed over. A stream must end with an empty object ({}); a
// transfer that ends without it, or a line that does not parse, ends the request with an error.
class TSJSONRequest : public TSHTTPRequest {
public:
    TSJSONRequest();
    ~TSJSONRequest() override;

    QString className() const override { return QStringLiteral("TSJSONRequest"); }

    // Set before begin.
    bool usingObjectStream() const { return usingObjectStream_; }
    void setUsingObjectStream(bool value) { usingObjectStream_ = value; }
    // Held weakly.
    std::shared_ptr<TSJSONRequestDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSJSONRequestDelegate> delegate) { delegate_ = std::move(delegate); }

    static void registerCodingClass();

protected:
    // The object to hand over for one parsed line, on a parse lane (never touch main-thread
    // state here): an array, a dictionary, or invalid for nothing. By default the object itself.
    virtual platform::Value resultObjectFromStreamingObject(const platform::Value& object);

    platform::Value resultObjectForData(const QByteArray& data) override;
    void didFinishLoading() override;
    void appendData(const QByteArray& data) override;
    void resetData() override;
    void setResponse(std::shared_ptr<const platform::URLResponse> response) override;
    void resetForBegin() override;

private:
    struct StreamState;

    struct Line;
    struct Chunk;
    struct Parsed;

    // Sends the complete lines of one received chunk to its parse lane.
    void parseLines(const std::shared_ptr<StreamState>& state, std::vector<Line> lines);
    // A lane's job: parses the lane's chunks as they arrive and publishes them in turn.
    static void parseLane(const std::weak_ptr<TSJSONRequest>& weak, const std::shared_ptr<StreamState>& state,
        std::size_t laneIndex);
    // On a parse lane: one line parsed.
    Parsed parseLine(const Line& line);
    // On a parse lane: a group of the chunk `sequence`'s parsed lines queued for the main thread when
    // every earlier chunk's are, else kept (a whole chunk parked) until they are; `last` says whether
    // it ends the chunk, so the main thread is called once per batch. False when the request was
    // abandoned meanwhile.
    bool publishParsed(const std::shared_ptr<StreamState>& state, std::size_t laneIndex,
        std::vector<Parsed>& group, std::uint64_t sequence, bool last);
    // On the main thread: hands over every parsed object waiting, in order.
    void drainParsedObjects(const std::shared_ptr<StreamState>& state);
    void didParseObject(const std::shared_ptr<StreamState>& state, const Parsed& item);

    // Fails the request when a line of the stream, read so far, is longer than an object may be.
    bool failIfLineTooLong(qsizetype length);

    bool usingObjectStream_ = false;
    // The longest line (object) of a stream, from the settings at begin.
    std::int64_t maximumLineLength_ = 0;
    std::weak_ptr<TSJSONRequestDelegate> delegate_;
    // The state of the current response's stream; replaced at every begin so that lines of an earlier
    // life still on a parse lane never reach a later one.
    std::shared_ptr<StreamState> stream_;
    std::array<std::shared_ptr<platform::DispatchQueue>, kTSJSONStreamParseLanes> parseQueues_;
};
