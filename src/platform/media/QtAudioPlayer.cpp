/*
 * Plays through Qt Multimedia and turns its signals into the shared reports. rate_ holds what the
 * caller asked for, not what QMediaPlayer is doing, so play() counts during loading and carries
 * over to the next item. The output device follows the audio session's chosen route while the
 * token is held.
 */
#include "platform/media/QtAudioPlayer.h"

#include "platform/base/ThreadCheck.h"
#include "platform/media/AudioSession.h"

#include <QtGui/QGuiApplication>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaPlayer>

namespace platform {

bool QtAudioPlayer::canPlayHere()
{
    if (qEnvironmentVariable("TESSARY_AUDIO_OUTPUT") == QLatin1String("null"))
        return false;
    // The cast gives null both without an application and for one without a GUI.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    // Asked last, so a run on the offscreen or minimal platform does not query the audio devices
    // here.
    return !QMediaDevices::audioOutputs().isEmpty();
}

QtAudioPlayer::QtAudioPlayer()
    : context_(std::make_unique<QObject>())
    , player_(std::make_unique<QMediaPlayer>())
    , output_(std::make_unique<QAudioOutput>())
{
    player_->setAudioOutput(output_.get());
    // context_ is the receiver of both connections, so destroying it cuts them.
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, context_.get(),
        [this](QMediaPlayer::MediaStatus) { mediaStatusChanged(); });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, context_.get(),
        [this](QMediaPlayer::Error, const QString& message) { failed(message); });
    // The route the person chose, now and from now on.
    auto& session = AudioSession::shared();
    if (!session.chosenRoute().isEmpty())
        useOutput(session.chosenRoute());
    routeToken_ = session.followChosenRoute([this](const QString& route) { useOutput(route); });
}

void QtAudioPlayer::useOutput(const QString& route)
{
    // The default output stays in use when no device carries the route's name.
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    for (const QAudioDevice& output : QMediaDevices::audioOutputs()) {
        if (output.description() == route)
            device = output;
    }
    output_->setDevice(device);
}

QtAudioPlayer::~QtAudioPlayer()
{
    // No callback may reach a player half torn down.
    routeToken_.reset();
    context_.reset();
    player_->stop();
}

void QtAudioPlayer::replaceCurrentItem(const URL& url)
{
    TS_ASSERT_MAIN_THREAD();
    url_ = url;
    itemStatus_ = AudioPlayerStatus::Unknown;
    itemError_.reset();
    // The fields above are reset first, so that a signal raised during this call is judged against
    // the new item.
    player_->setSource(url.isValid() ? url.toQUrl() : QUrl());
    // The rate outlives the item, so a new stream starts without another play().
    if (url.isValid() && rate_ != 0)
        player_->play();
}

void QtAudioPlayer::mediaStatusChanged()
{
    switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        // Loaded and buffered can both arrive for one item; only the first is reported.
        if (itemStatus_ == AudioPlayerStatus::Unknown) {
            itemStatus_ = AudioPlayerStatus::ReadyToPlay;
            reportItemStatusChange();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        failed(player_->errorString());
        break;
    case QMediaPlayer::EndOfMedia:
        reportPlayedToEnd();
        // A listener may have set a new item, sought or paused during the report, so the rate
        // falls to 0 only if the player is still at the end.
        if (rate_ != 0 && player_->mediaStatus() == QMediaPlayer::EndOfMedia)
            setRate(0);
        break;
    default:
        break;
    }
}

void QtAudioPlayer::failed(const QString& message)
{
    // Invalid media and an error signal can both tell of one failure; the first counts. Without an
    // item there is nothing to fail.
    if (itemStatus_ == AudioPlayerStatus::Failed || !url_.isValid())
        return;
    itemStatus_ = AudioPlayerStatus::Failed;
    itemError_ = Error::create(NSURLErrorDomain, NSURLErrorCannotDecodeContentData,
        message.isEmpty() ? QStringLiteral("The stream cannot be played.") : message);
    reportItemStatusChange();
}

std::optional<double> QtAudioPlayer::itemDuration() const
{
    const qint64 ms = player_->duration();
    // A duration of 0 counts as unknown; 2500 ms gives 2.5 seconds.
    return ms > 0 ? std::optional<double>(double(ms) / 1000.0) : std::nullopt;
}

void QtAudioPlayer::play()
{
    setRate(1);
}

void QtAudioPlayer::pause()
{
    setRate(0);
}

void QtAudioPlayer::setRate(float rate)
{
    TS_ASSERT_MAIN_THREAD();
    if (rate == rate_)
        return;
    const float old = rate_;
    rate_ = rate;
    if (rate != 0)
        player_->play();
    else
        player_->pause();
    reportRateChange(old, rate);
}

std::optional<double> QtAudioPlayer::currentTime() const
{
    if (!url_.isValid())
        return std::nullopt;
    return double(player_->position()) / 1000.0;
}

void QtAudioPlayer::seekToTime(double seconds)
{
    player_->setPosition(qint64(std::max(0.0, seconds) * 1000.0));
}

} // namespace platform
