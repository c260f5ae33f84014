#include "net/TSJSONRequest.h"

#include "foundation/DataUtility.h"
#include "foundation/ErrorUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/URLUtility.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/URLConnection.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kLoggedLineCap = 1024;

// Parsed objects join the main thread's queue this many at a time (or fewer at the end of a chunk).
constexpr std::size_t kPublishedGroup = 32;

// How long a parse lane waits for its next chunk before it ends.
constexpr std::chrono::milliseconds kParseLinger { 50 };

const QString kParseQueueLabel = QStringLiteral("com.tessary.reader.jsonstream");

} // namespace

// One line's outcome, made ready on its parse lane: what the delegate is handed (an array of the
// line's object, or empty for nothing), whether the line parsed, whether it ends the stream, and the
// lane that made it, where it is freed. The array is built on the lane rather than on the main
// thread, which then neither allocates nor touches the object's reference count while handing it
// over.
struct TSJSONRequest::Parsed {
    platform::Value objects;
    bool parsed = false;
    bool end = true;
    std::uint8_t lane = 0;
};

// A complete line: a range of a received chunk (shared, not copied) or a line put together from
// pieces of several chunks.
struct TSJSONRequest::Line {
    QByteArray bytes;
    qsizetype offset = 0;
    qsizetype length = 0;
};

// The complete lines of one received chunk, numbered in the order the chunks arrived.
struct TSJSONRequest::Chunk {
    std::uint64_t sequence = 0;
    std::vector<Line> lines;
};

// The receiving side (pending, inFlight, reachedEnd, needsToFinishLoading, disabled, lineError,
// chunksSent) is touched only on the thread that receives the connection's data and hands objects
// over, the main thread. The parse lanes and the main thread meet only in the fields under the mutex.
struct TSJSONRequest::StreamState {
    QByteArray pending; // bytes after the last line feed, waiting for the rest of their line
    std::uint32_t inFlight = 0; // lines sent to the parse lanes and not yet handed over
    bool reachedEnd = false; // an empty or unparsable line has been handed over
    bool needsToFinishLoading = false; // the transfer ended while lines were in flight
    bool disabled = false; // an error status: the body is not a stream
    platform::ErrorPtr lineError; // the first line that did not parse
    std::uint64_t chunksSent = 0;

    // One worker's share of the stream: every kTSJSONStreamParseLanes-th received chunk.
    struct Lane {
        std::condition_variable linesArrived;
        std::deque<Chunk> toParse; // this lane's chunks, in order, not yet parsed
        bool parsing = false; // the lane's job runs, or is about to
        std::vector<Parsed> released; // handed over, to be freed on this lane
    };

    std::mutex mutex;
    std::condition_variable moved; // the main thread took what was ready, or a chunk joined `ready`
    std::deque<Parsed> ready; // parsed, in stream order, waiting for the main thread
    bool drainPosted = false;
    std::uint64_t nextToPublish = 0; // the chunk whose objects join `ready` next
    // Chunks parsed whole before their turn came, by number, and how many objects they hold.
    std::map<std::uint64_t, std::vector<Parsed>> parked;
    std::size_t parkedObjects = 0;
    std::array<Lane, kTSJSONStreamParseLanes> lanes;
    bool transferEnded = false; // no more lines will arrive
    bool abandoned = false; // the request is gone: no lane waits for a chunk that will not come

    // Stops every lane of this stream, waiting or not.
    void abandon()
    {
        {
            std::lock_guard lock(mutex);
            abandoned = true;
        }
        moved.notify_all();
        for (Lane& lane : lanes)
            lane.linesArrived.notify_all();
    }
};

TSJSONRequestDelegate::~TSJSONRequestDelegate() = default;

TSJSONRequest::TSJSONRequest()
    : stream_(std::make_shared<StreamState>())
{
    setProcessResultsOffMainThread(true);
}

TSJSONRequest::~TSJSONRequest() = default;

void TSJSONRequest::registerCodingClass()
{
    TSHTTPRequest::registerCodingClass();
    static std::once_flag once;
    std::call_once(once,
        [] { platform::CodingRegistry::registerClass<TSJSONRequest>(QStringLiteral("TSJSONRequest")); });
}

void TSJSONRequest::resetForBegin()
{
    TSHTTPRequest::resetForBegin();
    // Lanes still busy with an earlier life stop at once: what they would hand over reaches nobody,
    // and the lanes' queues are free for this one.
    stream_->abandon();
    stream_ = std::make_shared<StreamState>();
    if (usingObjectStream_)
        maximumLineLength_ = ts_maximumBodyLength(TSBodyKind::FeedObject);
}

bool TSJSONRequest::failIfLineTooLong(qsizetype length)
{
    if (maximumLineLength_ <= 0 || length <= maximumLineLength_)
        return false;
    // One object past the limit ends the stream, and what was read of it goes at once.
    stream_->pending = QByteArray();
    TS_LOG_ERROR(QStringLiteral("A streamed object of more than %1 bytes from %2")
                     .arg(maximumLineLength_)
                     .arg(ts_loggingSafeURL(url()).absoluteString()));
    didFailWithError(
        platform::urlConnectionError(platform::NSURLErrorDataLengthExceedsMaximum, ts_loggingSafeURL(url())));
    return true;
}

void TSJSONRequest::setResponse(std::shared_ptr<const platform::URLResponse> response)
{
    TSHTTPRequest::setResponse(std::move(response));
    if (hasErrorStatusCode())
        stream_->disabled = true;
}

void TSJSONRequest::resetData()
{
    TSHTTPRequest::resetData();
    stream_->pending = QByteArray();
}

void TSJSONRequest::appendData(const QByteArray& data)
{
    if (!usingObjectStream_ || stream_->disabled) {
        TSHTTPRequest::appendData(data);
        return;
    }
    auto state = stream_;
    const bool verbose = platform::Logger::isEnabled(platform::LogFlagVerbose);
    if (verbose)
        TS_LOG_VERBOSE(QStringLiteral("Trying to parse %1 new bytes").arg(data.size()));
    std::vector<Line> lines;
    qsizetype position = 0;
    for (;;) {
        const qsizetype newline = data.indexOf('\n', position);
        if (newline < 0)
            break;
        const qsizetype length = newline - position + 1;
        if (failIfLineTooLong(state->pending.size() + length))
            return;
        if (verbose)
            TS_LOG_VERBOSE(QStringLiteral("Found newline at index %1").arg(length));
        if (!state->pending.isEmpty()) {
            TS_ASSERT(
                position == 0, QStringLiteral("Found pendingData but parsing from index %1").arg(position));
            if (verbose)
                TS_LOG_VERBOSE(QStringLiteral("Concatenated %1 leftover bytes with %2 new bytes")
                                   .arg(state->pending.size())
                                   .arg(length));
            QByteArray line = std::move(state->pending);
            state->pending = QByteArray();
            line.append(data.constData() + position, length);
            const qsizetype lineLength = line.size();
            lines.push_back({ std::move(line), 0, lineLength });
        } else {
            // Parsed in place: the chunk is shared, not copied.
            lines.push_back({ data, position, length });
        }
        position = newline + 1;
    }
    if (position < data.size()) {
        if (failIfLineTooLong(state->pending.size() + (data.size() - position)))
            return;
        if (verbose)
            TS_LOG_VERBOSE(
                QStringLiteral("Appended %1 leftover bytes to %2 existing bytes, from %3 total new bytes")
                    .arg(data.size() - position)
                    .arg(state->pending.size())
                    .arg(data.size()));
        state->pending.append(data.constData() + position, data.size() - position);
    }
    if (!lines.empty())
        parseLines(state, std::move(lines));
}

void TSJSONRequest::parseLines(const std::shared_ptr<StreamState>& state, std::vector<Line> lines)
{
    state->inFlight += static_cast<std::uint32_t>(lines.size());
    const std::uint64_t sequence = state->chunksSent++;
    const auto laneIndex = static_cast<std::size_t>(sequence % kTSJSONStreamParseLanes);
    StreamState::Lane& lane = state->lanes[laneIndex];
    auto& queue = parseQueues_[laneIndex];
    if (!queue)
        queue = platform::DispatchQueue::createSerial(
            kParseQueueLabel, platform::DispatchQueue::global(platform::DispatchQueue::Priority::High));
    bool start = false;
    {
        std::lock_guard lock(state->mutex);
        lane.toParse.push_back({ sequence, std::move(lines) });
        start = !std::exchange(lane.parsing, true);
    }
    if (!start) {
        lane.linesArrived.notify_one();
        return;
    }
    queue->async([weak = weakFrom(this), state, laneIndex] { parseLane(weak, state, laneIndex); });
}

void TSJSONRequest::parseLane(const std::weak_ptr<TSJSONRequest>& weak,
    const std::shared_ptr<StreamState>& state, std::size_t laneIndex)
{
    // A lane's job parses its chunks for as long as they keep coming, waiting briefly for the next
    // before it gives its worker back. Each lane keeps to one thread and frees what it made, so
    // that the objects' memory stays with one allocator (a worker freeing objects another had made
    // contended for that worker's allocator).
    StreamState::Lane& lane = state->lanes[laneIndex];
    std::vector<Parsed> group;
    group.reserve(kPublishedGroup);
    for (;;) {
        Chunk chunk;
        {
            std::unique_lock lock(state->mutex);
            lane.linesArrived.wait_for(lock, kParseLinger,
                [&] { return !lane.toParse.empty() || state->transferEnded || state->abandoned; });
            // Parsing runs at most kTSJSONStreamParseAheadLimit objects ahead of the main thread,
            // counting those parked; the chunk whose turn it is always goes ahead, as the main
            // thread waits for it.
            if (!lane.toParse.empty())
                state->moved.wait(lock, [&] {
                    return state->abandoned || lane.toParse.front().sequence == state->nextToPublish
                        || state->ready.size() + state->parkedObjects <= kTSJSONStreamParseAheadLimit;
                });
            if (lane.toParse.empty() || state->abandoned) {
                lane.parsing = false;
                return;
            }
            chunk = std::move(lane.toParse.front());
            lane.toParse.pop_front();
        }
        auto self = weak.lock();
        if (!self) {
            {
                std::lock_guard lock(state->mutex);
                lane.parsing = false;
            }
            state->abandon();
            return;
        }
        for (std::size_t i = 0; i < chunk.lines.size(); ++i) {
            group.push_back(self->parseLine(chunk.lines[i]));
            group.back().lane = static_cast<std::uint8_t>(laneIndex);
            const bool last = i + 1 == chunk.lines.size();
            if ((last || group.size() % kPublishedGroup == 0)
                && !self->publishParsed(state, laneIndex, group, chunk.sequence, last)) {
                std::lock_guard lock(state->mutex);
                lane.parsing = false;
                return;
            }
        }
    }
}

TSJSONRequest::Parsed TSJSONRequest::parseLine(const Line& line)
{
    // Read where it lies in the received chunk: the chunk's bytes after the line spare the reader
    // a copy of it.
    QString parseError;
    const platform::Value object = platform::JSON::parse(
        line.bytes, line.offset, line.length, platform::JSON::Fragments::Allowed, &parseError);
    if (object.isValid()) {
        TS_ASSERT(object.isDictionary(),
            QStringLiteral("Expected dictionary, but received %1")
                .arg(object.debugDescription().left(kLoggedLineCap)));
        platform::Value result = resultObjectFromStreamingObject(object);
        const bool end = result.size() == 0;
        platform::Value::Array objects;
        if (!end)
            objects.append(std::move(result));
        return { std::move(objects).build(), true, end };
    }
    const QByteArray bytes = QByteArray::fromRawData(line.bytes.constData() + line.offset, line.length);
    if (line.length <= kLoggedLineCap) {
        TS_LOG_WARNING(
            QStringLiteral("Couldn't parse JSON string: %1\nError: %2")
                .arg(ts_stringByRedactingSensitiveURLParameters(QString::fromUtf8(bytes)), parseError));
    } else {
        TS_LOG_WARNING(QStringLiteral("Couldn't parse JSON string (capped at %1 bytes): %2\nError: %3")
                           .arg(kLoggedLineCap)
                           .arg(ts_stringByRedactingSensitiveURLParameters(
                                    QString::fromUtf8(bytes.constData(), kLoggedLineCap)),
                               parseError));
    }
    return { platform::Value::Array().build(), false, true };
}

bool TSJSONRequest::publishParsed(const std::shared_ptr<StreamState>& state, std::size_t laneIndex,
    std::vector<Parsed>& group, std::uint64_t sequence, bool last)
{
    // Objects reach the main thread in stream order, in batches: the main thread is called when a
    // received chunk's lines are all parsed or a window of objects is waiting. The lane whose chunk
    // is next publishes as it parses, a small group at a time, so that the threads meet at the lock
    // once per group rather than once per line. A lane whose chunk is not next parks it once it is
    // whole and goes on to its next one: the lane that publishes the chunk before it publishes it
    // then, so no lane waits for another. Only the lane whose turn it is waits, for the main thread,
    // when kTSJSONStreamParseAheadLimit objects are ready: the main thread never waits for a lane.
    bool post = false;
    bool advanced = false;
    std::vector<Parsed> released;
    {
        std::unique_lock lock(state->mutex);
        if (state->abandoned)
            return false;
        if (state->nextToPublish != sequence) {
            if (!last)
                return true;
            state->parkedObjects += group.size();
            state->parked.emplace(sequence, std::move(group));
        } else {
            state->moved.wait(lock, [&] {
                return state->abandoned || state->ready.empty()
                    || state->ready.size() + group.size() <= kTSJSONStreamParseAheadLimit;
            });
            if (state->abandoned)
                return false;
            for (Parsed& item : group)
                state->ready.push_back(std::move(item));
            if (last) {
                advanced = true;
                ++state->nextToPublish;
                for (auto next = state->parked.begin();
                     next != state->parked.end() && next->first == state->nextToPublish;
                     next = state->parked.erase(next)) {
                    state->parkedObjects -= next->second.size();
                    for (Parsed& item : next->second)
                        state->ready.push_back(std::move(item));
                    ++state->nextToPublish;
                }
            }
            if (!state->drainPosted && (last || state->ready.size() >= kTSJSONStreamHandOverWindow)) {
                state->drainPosted = true;
                post = true;
            }
        }
        released.swap(state->lanes[laneIndex].released);
    }
    group.clear();
    if (advanced)
        state->moved.notify_all();
    if (post) {
        auto self = sharedFrom(this);
        platform::RunLoop::main().post([self, state] { self->drainParsedObjects(state); });
    }
    // Objects the main thread has handed over are released here, where they were built: freeing
    // them on the main thread would contend with this lane's allocator.
    released.clear();
    return true;
}

void TSJSONRequest::drainParsedObjects(const std::shared_ptr<StreamState>& state)
{
    std::deque<Parsed> batch;
    {
        std::lock_guard lock(state->mutex);
        batch.swap(state->ready);
        state->drainPosted = false;
    }
    state->moved.notify_all();
    for (const auto& item : batch)
        didParseObject(state, item);
    std::lock_guard lock(state->mutex);
    for (auto& item : batch)
        state->lanes[item.lane].released.push_back(std::move(item));
}

platform::Value TSJSONRequest::resultObjectFromStreamingObject(const platform::Value& object)
{
    return object;
}

void TSJSONRequest::didParseObject(const std::shared_ptr<StreamState>& state, const Parsed& item)
{
    TS_ASSERT(platform::RunLoop::isMainThread(),
        QStringLiteral("Called %1 from non-main thread.").arg(QStringLiteral("didParseObject")));
    auto self = sharedFrom(this);
    if (state->inFlight > 0)
        --state->inFlight;
    if (!item.parsed && !state->lineError)
        state->lineError = platform::Error::create(TSErrorDomain, kTSJSONStreamUnparsableLineErrorCode,
            platform::Value(platform::Value::Dictionary { { platform::NSLocalizedDescriptionKey,
                QStringLiteral("A line of the response is not JSON.") } }));
    if (item.end)
        state->reachedEnd = true;
    const bool endOfStream = state->inFlight == 0 && state->reachedEnd;

    // Lines of an earlier life, or of a request that was cancelled meanwhile, reach nobody.
    if (state != stream_ || isDone())
        return;
    if (auto delegate = delegate_.lock())
        delegate->didParseObjectsFromStream(self, item.objects, endOfStream);
    // Once the transfer has ended, nothing more can arrive: the last hand-over ends the request,
    // with an error when the stream never reached its end.
    if (state == stream_ && !isDone() && state->needsToFinishLoading && state->inFlight == 0) {
        state->needsToFinishLoading = false;
        TSHTTPRequest::didFinishLoading();
    }
}

void TSJSONRequest::didFinishLoading()
{
    if (usingObjectStream_) {
        // Nothing more will arrive: the lanes end once they have parsed what they hold.
        {
            std::lock_guard lock(stream_->mutex);
            stream_->transferEnded = true;
        }
        for (StreamState::Lane& lane : stream_->lanes)
            lane.linesArrived.notify_all();
    }
    if (usingObjectStream_ && !stream_->disabled && stream_->inFlight > 0) {
        stream_->needsToFinishLoading = true;
        return;
    }
    TSHTTPRequest::didFinishLoading();
}

platform::Value TSJSONRequest::resultObjectForData(const QByteArray& data)
{
    if (usingObjectStream_ && !stream_->disabled) {
        const auto state = stream_;
        if (!state->pending.isEmpty())
            TS_LOG_ERROR(QStringLiteral("Unparsed streaming JSON data: %1")
                             .arg(ts_stringByRedactingSensitiveURLParameters(
                                 QString::fromUtf8(state->pending.left(kLoggedLineCap)))));
        if (state->lineError)
            setError(state->lineError);
        else if (!state->reachedEnd)
            setError(platform::Error::create(TSErrorDomain, kTSJSONStreamEndedEarlyErrorCode,
                platform::Value(platform::Value::Dictionary {
                    { platform::NSLocalizedDescriptionKey,
                        QStringLiteral("The response ended before its last line.") },
                    { platform::NSURLErrorFailingURLStringErrorKey,
                        ts_loggingSafeURL(url()).absoluteString() } })));
        return platform::Value();
    }
    platform::Value result;
    if (!data.isEmpty())
        result = ts_objectFromJSON(data);
    if (result.isDictionary())
        setError(errorFromTessaryServerResponseDictionary(result, url()));
    return result;
}
