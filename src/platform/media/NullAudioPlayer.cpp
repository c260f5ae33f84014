/*
 * Keeps time without sound: the position is a stored value plus the media time passed since the
 * clock started. replaceCurrentItem() starts a load, loaderDidFinish() records its outcome, and
 * the clock runs only while the item is ready and the rate is not 0. A change of rate or position
 * first stops the clock, which folds the elapsed time into the stored position; starting it again
 * also sets the timer for the end. The generation number and the alive token keep posted work away
 * from a later item or a destroyed player.
 */
#include "platform/media/NullAudioPlayer.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URLConnection.h"
#include "platform/base/URLRequest.h"
#include "platform/base/URLResponse.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <algorithm>

namespace platform {

namespace {

// A WAVE header with its format and data chunk headers fits in this much; other streams are
// playable once this much arrived.
constexpr qsizetype kNullAudioHeadLength = 512;

double mediaNow()
{
    return Clock::current()->mediaTime();
}

} // namespace

// Reads the stream's head and tells the player once, then lets the connection go.
class NullAudioPlayer::Loader final : public URLConnectionDelegate {
public:
    explicit Loader(NullAudioPlayer& player)
        : player_(&player)
    {
    }
    void detach() { player_ = nullptr; }

    void didReceiveResponse(URLConnection& connection, const URLResponse& response) override
    {
        if (response.statusCode() >= 400) {
            connection.cancel();
            finish(std::nullopt,
                Error::create(NSURLErrorDomain, NSURLErrorResourceUnavailable,
                    QStringLiteral("The stream is not available (%1).").arg(response.statusCode())));
        }
    }
    void didReceiveData(URLConnection& connection, const QByteArray& data) override
    {
        head_.append(data);
        // Waits until the headers can be complete; a shorter stream is judged when it ends.
        if (head_.size() < kNullAudioHeadLength)
            return;
        connection.cancel();
        finish(waveDuration(head_), nullptr);
    }
    void didFinishLoading(URLConnection&) override
    {
        if (head_.isEmpty())
            finish(std::nullopt,
                Error::create(NSURLErrorDomain, NSURLErrorCannotDecodeContentData, "The stream is empty."));
        else
            finish(waveDuration(head_), nullptr);
    }
    void didFailWithError(URLConnection&, const ErrorPtr& error) override { finish(std::nullopt, error); }

private:
    void finish(std::optional<double> duration, ErrorPtr error)
    {
        // Cleared before the call, so the player hears one outcome at most, whatever the
        // connection delivers afterwards.
        if (auto* player = std::exchange(player_, nullptr))
            player->loaderDidFinish(duration, std::move(error));
    }

    NullAudioPlayer* player_;
    QByteArray head_;
};

NullAudioPlayer::NullAudioPlayer() = default;

NullAudioPlayer::~NullAudioPlayer()
{
    // Detached before the cancel, so nothing the connection still delivers reaches this player.
    if (loader_)
        loader_->detach();
    if (connection_)
        connection_->cancel();
}

// Walks the chunks from byte 12, after the RIFF header, and remembers the format chunk's byte rate
// until the data chunk gives the size. A size of 176400 at a byte rate of 88200 gives 2 seconds.
// The size is the declared one, so the sound data need not be in `head`.
std::optional<double> NullAudioPlayer::waveDuration(const QByteArray& head)
{
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    std::uint32_t byteRate = 0;
    for (qsizetype at = 12; at + 8 <= head.size();) {
        const QByteArray id = head.mid(at, 4);
        const std::uint32_t size = qFromLittleEndian<std::uint32_t>(bytes + at + 4);
        // The byte rate is the four bytes at offset 16 from the chunk's start, so 20 bytes must be
        // present.
        if (id == "fmt " && at + 20 <= head.size())
            byteRate = qFromLittleEndian<std::uint32_t>(bytes + at + 16);
        if (id == "data")
            return byteRate > 0 ? std::optional<double>(double(size) / double(byteRate)) : std::nullopt;
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return std::nullopt;
}

void NullAudioPlayer::replaceCurrentItem(const URL& url)
{
    TS_ASSERT_MAIN_THREAD();
    if (loader_)
        loader_->detach();
    if (connection_)
        connection_->cancel();
    loader_.reset();
    connection_.reset();
    stopClock();
    position_ = 0;
    url_ = url;
    itemStatus_ = AudioPlayerStatus::Unknown;
    itemError_.reset();
    duration_.reset();
    // Work posted for the earlier item now finds another number and returns.
    ++generation_;
    if (!url.isValid())
        return;
    if (url.isFileURL()) {
        // A file is read on the next turn, as a stream's head would arrive.
        RunLoop::main().post([this, alive = std::weak_ptr<bool>(alive_), url, generation = generation_] {
            // The token must be tested first: the members after it belong to a player that may be
            // gone.
            if (!alive.lock() || generation_ != generation || itemStatus_ != AudioPlayerStatus::Unknown)
                return;
            QFile file(url.path());
            if (!file.open(QIODevice::ReadOnly))
                loaderDidFinish(std::nullopt,
                    Error::create(
                        NSURLErrorDomain, NSURLErrorResourceUnavailable, "The file cannot be read."));
            else
                loaderDidFinish(waveDuration(file.read(kNullAudioHeadLength)), nullptr);
        });
        return;
    }
    loader_ = std::make_shared<Loader>(*this);
    connection_ = URLConnection::create(URLRequest(url), loader_);
    if (!connection_) {
        loader_->detach();
        loader_.reset();
        // Posted rather than called, so the failure is not reported from inside
        // replaceCurrentItem().
        RunLoop::main().post([this, alive = std::weak_ptr<bool>(alive_), generation = generation_] {
            if (alive.lock() && generation_ == generation && itemStatus_ == AudioPlayerStatus::Unknown)
                loaderDidFinish(
                    std::nullopt, Error::create(NSURLErrorDomain, NSURLErrorBadURL, "Not a stream."));
        });
    }
}

void NullAudioPlayer::loaderDidFinish(std::optional<double> duration, ErrorPtr error)
{
    loader_.reset();
    connection_.reset();
    if (error) {
        itemStatus_ = AudioPlayerStatus::Failed;
        itemError_ = std::move(error);
        reportItemStatusChange();
        return;
    }
    duration_ = duration;
    itemStatus_ = AudioPlayerStatus::ReadyToPlay;
    // play() may have come during loading; the position starts to move only now.
    if (rate_ != 0)
        startClock();
    reportItemStatusChange();
}

void NullAudioPlayer::play()
{
    setRate(1);
}

void NullAudioPlayer::pause()
{
    setRate(0);
}

void NullAudioPlayer::setRate(float rate)
{
    TS_ASSERT_MAIN_THREAD();
    if (rate == rate_)
        return;
    // Must come before rate_ changes, because the time passed so far counts at the old rate.
    stopClock();
    const float old = rate_;
    rate_ = rate;
    if (isRunning())
        startClock();
    reportRateChange(old, rate);
}

std::optional<double> NullAudioPlayer::currentTime() const
{
    if (!url_.isValid())
        return std::nullopt;
    // With position_ at 3, a clock started at 10, a rate of 1 and a media time of 12.5, the result
    // is 5.5.
    double position = position_;
    if (runningSince_)
        position += (mediaNow() - *runningSince_) * rate_;
    return duration_ ? std::min(position, *duration_) : position;
}

void NullAudioPlayer::seekToTime(double seconds)
{
    TS_ASSERT_MAIN_THREAD();
    const bool running = runningSince_.has_value();
    stopClock();
    position_ = std::max(0.0, duration_ ? std::min(seconds, *duration_) : seconds);
    if (running)
        startClock();
}

void NullAudioPlayer::startClock()
{
    if (runningSince_)
        return;
    runningSince_ = mediaNow();
    scheduleEnd();
}

void NullAudioPlayer::stopClock()
{
    endTimer_.reset();
    if (!runningSince_)
        return;
    // currentTime() needs runningSince_, so it is cleared only afterwards.
    position_ = currentTime().value_or(0);
    runningSince_.reset();
}

void NullAudioPlayer::scheduleEnd()
{
    endTimer_.reset();
    if (!duration_ || rate_ <= 0)
        return;
    // With a duration of 10, a position of 4 and a rate of 1 the timer fires after 6 seconds; at
    // the end already, after 0.
    const double left = std::max(0.0, (*duration_ - position_) / rate_);
    endTimer_ = RunLoop::main().scheduleTimer(left, false, [this] {
        stopClock();
        // Pins the position to the duration, whatever the clock said when the timer fired.
        position_ = duration_.value_or(position_);
        const std::uint64_t generation = generation_;
        const double end = position_;
        reportPlayedToEnd();
        // Whoever heard of the end may have moved on already (a new item, a seek, a pause).
        if (generation == generation_ && rate_ != 0 && !runningSince_ && position_ == end) {
            rate_ = 0;
            reportRateChange(1, 0);
        }
    });
}

} // namespace platform
