/*
 * Plays one audio item at a time on an internal platform player and moves through the audio items
 * of a feed. A chosen item goes to setUpNewPlayerItemAndBeginStreamingWithAudioItem, which makes
 * it current and loads its URL; sound starts later, when the internal player reports the item
 * ready. Those reports arrive in callbacks that update buffering_, post notifications and open or
 * finish a usage event. startReason_ and stopReason_ carry the cause of a start or stop to the
 * rate report that logs it, so they are set before the play or pause.
 */
#include "media/TSAudioPlayer.h"

#include "foundation/ApplicationUtility.h"

#include "foundation/TSStringManager.h"
#include "images/TSAnimatedImage.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "items/TSAudioPlayerNotifications.h"
#include "model/TSAudio.h"
#include "model/TSFeed.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "net/TSReachability.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioSession.h"
#include "platform/media/NowPlayingInfoCenter.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <cmath>

namespace {

using TSAudioPlayerSlot = std::shared_ptr<TSAudioPlayer>;

// The size class of the now-playing artwork.
constexpr std::uint32_t kNowPlayingArtworkSize = 500;

// The item itself is the sender, which is how observers such as the popover learn which audio is
// meant. Without an item the notification goes out under an empty sender identity.
void postAudioNotification(
    const QString& name, const std::shared_ptr<TSAudio>& item, platform::Value userInfo = platform::Value())
{
    auto& center = platform::NotificationCenter::defaultCenter();
    if (item)
        center.post(name, item, std::move(userInfo));
    else
        center.post(name, platform::SenderIdentity(), std::move(userInfo));
}

// The shared player, made on first use: not an implementation a layer installs, so it is held apart
// from the installed slots (whose directory lists what start-up must fill).
platform::InstalledSlot<TSAudioPlayerSlot>& sharedAudioPlayerHolder()
{
    static platform::InstalledSlot<TSAudioPlayerSlot> holder;
    return holder;
}

} // namespace

std::shared_ptr<TSAudioPlayer> TSAudioPlayer::sharedPlayer()
{
    return sharedAudioPlayerHolder().getOrInstall([] { return std::make_shared<TSAudioPlayer>(Key()); });
}

// Null before the first sharedPlayer call and after a reset. Use it where asking must not create a
// player, since the constructor also sets the audio session's category and takes its route
// listener.
std::shared_ptr<TSAudioPlayer> TSAudioPlayer::sharedPlayerIfMade()
{
    return sharedAudioPlayerHolder().get();
}

// Drops only the holder's reference: a caller that still has the player keeps it alive, while the
// next sharedPlayer call makes a new one.
void TSAudioPlayer::resetSharedPlayer()
{
    sharedAudioPlayerHolder().reset();
}

// An exact, case-sensitive match on the route name. The Bluetooth routes count as well, so
// airPlayIsActive is also true for "HeadphonesBT".
bool TSAudioPlayer::isExternalRoute(const QString& routeName)
{
    static const QStringList external { QStringLiteral("AirPlay"), QStringLiteral("AirTunes"),
        QStringLiteral("HeadphonesBT"), QStringLiteral("BluetoothHFPOutput"),
        QStringLiteral("BluetoothA2DPOutput") };
    return external.contains(routeName);
}

// Two nulls are not the same audio, so with nothing loaded a question about a null item gets
// false.
bool TSAudioPlayer::isSameAudio(const std::shared_ptr<TSAudio>& a, const std::shared_ptr<TSAudio>& b)
{
    return a && b && (a == b || a->isEqual(*b));
}

TSAudioPlayer::TSAudioPlayer(Key)
{
    TS_ASSERT_MAIN_THREAD();
    // Must come first: other methods use player_ without a null check and rely on the constructor
    // having made it.
    setUpNewInternalPlayer();
    auto& session = platform::AudioSession::shared();
    session.setCategory(QStringLiteral("AVAudioSessionCategoryPlayback"));
    session.setRouteChangeListener(
        [this](const platform::Value& change) { audioRouteDidChangeWithDictionary(change); });
    auto& center = platform::NotificationCenter::defaultCenter();
    tokens_.push_back(
        center.addObserver(TSImageDidLoadNotification, {}, [this](const platform::Notification& n) {
            // Image load notices arrive for any image; imageDidBecomeReady picks out the one that
            // is the current item's album art.
            if (const auto notice = std::dynamic_pointer_cast<TSImageLoadNotice>(n.sender()))
                imageDidBecomeReady(notice->uniqueIdentifier());
        }));
    // Muting an author or hiding a URL can change what the feed offers, so the queue is rebuilt
    // each time, without touching the item that is playing.
    for (const QString& name : { kTSUserDidMuteAuthorNotification, kTSUserDidUnmuteAuthorNotification,
             kTSUserDidHideURLStringNotification, kTSUserDidUnhideURLStringNotification,
             kTSUserDidUnhideAllURLStringsNotification })
        tokens_.push_back(
            center.addObserver(name, {}, [this](const platform::Notification&) { updateAudioFeedItems(); }));
}

TSAudioPlayer::~TSAudioPlayer()
{
    // The session is shared and its listener captures this, so it has to be cleared before the
    // player is gone.
    platform::AudioSession::shared().setRouteChangeListener({});
}

void TSAudioPlayer::setUpNewInternalPlayer()
{
    // The callbacks and the time observer capture this. Detaching them from the old player keeps
    // its late reports from being taken for those of the new one.
    if (player_) {
        player_->setPeriodicTimeObserver(0, {});
        player_->setCallbacks({});
    }
    player_ = platform::AudioPlayer::make();
    platform::AudioPlayer::Callbacks callbacks;
    callbacks.rateDidChange = [this](float oldRate, float newRate) { rateDidChange(oldRate, newRate); };
    callbacks.statusDidChange = [this] { playerStatusDidChange(); };
    callbacks.itemStatusDidChange = [this] { itemStatusDidChange(); };
    callbacks.itemDidPlayToEnd = [this] { playerItemDidFinishPlaying(); };
    player_->setCallbacks(std::move(callbacks));
    player_->setPeriodicTimeObserver(kTimeInterval, [this](double seconds) { postCurrentTime(seconds); });
}

// Serves both the periodic observer and the skip methods, which call it to announce a position
// they have just jumped to.
void TSAudioPlayer::postCurrentTime(double seconds)
{
    platform::Value::Dictionary info;
    info.set(kTSAudioPlayerCurrentTimeKey, seconds);
    postAudioNotification(
        kTSAudioPlayerCurrentTimeDidChangeNotification, audioItem_, std::move(info).build());
}

// --- Playback ----------------------------------------------------------------------------------------------

bool TSAudioPlayer::canStreamAudioItem(const std::shared_ptr<TSAudio>& item) const
{
    if (item && !item->audioURLString().isEmpty())
        return true;
    TS_LOG_WARNING(platform::format("audioItem.audioURLString should not be nil or of length 0. "
                                    "TSAudioPlayer can not set up streaming for "
                                    "audio item: %@",
        item ? item->description() : QStringLiteral("(null)")));
    return false;
}

// Starts an item somebody picked, with the feed that becomes its queue. The item is checked before
// setFeed, so one without a URL only posts a failure, and the current item and queue stay as they
// were.
void TSAudioPlayer::beginStreamingAudioItem(
    const std::shared_ptr<TSAudio>& item, const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    // Holds a reference until the method returns, because an observer of a notification posted
    // below could drop the last other one.
    auto self = sharedFrom(this);
    // If a picked item fails, playback stops there; only items reached by moving forward are
    // skipped on failure.
    skipAfterFailures_ = false;
    if (!canStreamAudioItem(item)) {
        postAudioNotification(kTSAudioPlayerPlaybackDidFailNotification, item);
        return;
    }
    setFeed(feed);
    setUpNewPlayerItemAndBeginStreamingWithAudioItem(item);
}

void TSAudioPlayer::setAudioItem(const std::shared_ptr<TSAudio>& item)
{
    // Compares pointers, so setting the same object again keeps the internal player. From one
    // ordinary item to another the player is also kept; from a playlist to an ordinary item, or
    // the reverse, it is replaced.
    const auto old = audioItem_;
    audioItem_ = item;
    // A playlist plays on a player of its own.
    if (old != item && ((old && old->isLikelyPlaylistItem()) || (item && item->isLikelyPlaylistItem())))
        setUpNewInternalPlayer();
}

void TSAudioPlayer::setUpNewPlayerItemAndBeginStreamingWithAudioItem(const std::shared_ptr<TSAudio>& item)
{
    const auto previous = audioItem_;
    // Comes before the notification, so observers that ask for audioItem() get the new item, and
    // before replaceCurrentItem, because it may put a new internal player in player_.
    setAudioItem(item);
    platform::Value::Dictionary info;
    if (item)
        info.set(kTSAudioPlayerNewItemKey, platform::Value(std::static_pointer_cast<platform::Object>(item)));
    if (previous)
        info.set(kTSAudioPlayerPreviousItemKey,
            platform::Value(std::static_pointer_cast<platform::Object>(previous)));
    postAudioNotification(kTSAudioPlayerPlaybackItemDidChangeNotification, item, std::move(info).build());
    updateNowPlayingInfoCenter();
    player_->replaceCurrentItem(platform::URL(item->audioURLString()));
    // Nothing plays yet: itemStatusDidChange ends the buffering and calls play. If the previous
    // item was still buffering, this changes nothing and the one hold on the network indicator
    // carries over.
    setBuffering(true);
}

// Posts nothing itself: the pause notification and the end of the usage event follow from the rate
// report in rateDidChange.
void TSAudioPlayer::pauseStreaming()
{
    player_->pause();
}

void TSAudioPlayer::resumeStreaming()
{
    player_->play();
}

void TSAudioPlayer::seekToTime(double seconds)
{
    // Rounds to whole seconds, halves away from zero: 12.4 seeks to 12 and 12.5 to 13.
    player_->seekToTime(std::round(seconds));
}

double TSAudioPlayer::currentTime() const
{
    const auto time = player_ ? player_->currentTime() : std::nullopt;
    // A missing, infinite or NaN time is given as 0, so callers can compare and log it without
    // checks.
    return time && std::isfinite(*time) ? *time : 0;
}

bool TSAudioPlayer::isStreaming() const
{
    return player_->rate() == 1.0f;
}

bool TSAudioPlayer::isStreamingAudioItem(const std::shared_ptr<TSAudio>& item) const
{
    // While buffering_ is set the item counts as buffering and not as streaming, so this and
    // isBufferingAudioItem are never both true.
    return isSameAudio(item, audioItem_) && isStreaming() && !buffering_;
}

bool TSAudioPlayer::isBufferingAudioItem(const std::shared_ptr<TSAudio>& item) const
{
    return isSameAudio(item, audioItem_) && buffering_;
}

QString TSAudioPlayer::audioRouteName() const
{
    return platform::AudioSession::shared().routeName();
}

bool TSAudioPlayer::airPlayIsActive() const
{
    return isExternalRoute(audioRouteName());
}

// --- The queue ---------------------------------------------------------------------------------------------

void TSAudioPlayer::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    // Setting the same feed again keeps the queue and the loading observer.
    if (feed == feed_)
        return;
    feedLoadingToken_ = {};
    feed_ = feed;
    if (feed_) {
        // The feed may still be loading when it is set, so the queue is taken once now and again
        // whenever loading ends.
        feedLoadingToken_ = feed_->addObserver(kTSFeedLoadingKey, [this](const platform::KeyValueChange&) {
            if (feed_ && !feed_->isLoading())
                updateAudioFeedItems();
        });
    }
    updateAudioFeedItems();
}

void TSAudioPlayer::updateAudioFeedItems()
{
    // The current item may be missing from the new list; indexOfCurrentItem then gives -1, and
    // there is neither a next nor a previous item.
    audioFeedItems_
        = feed_ ? feed_->audioItemsDedupedByAudioURLString() : std::vector<std::shared_ptr<TSAudio>>();
}

// Matches by URL and not by object, in keeping with a list deduped by URL: the current item may be
// another object than the feed's entry for the same audio.
std::ptrdiff_t TSAudioPlayer::indexOfCurrentItem() const
{
    if (!audioItem_)
        return -1;
    for (std::size_t i = 0; i < audioFeedItems_.size(); ++i) {
        if (audioFeedItems_[i]->audioURLString() == audioItem_->audioURLString())
            return std::ptrdiff_t(i);
    }
    return -1;
}

std::shared_ptr<TSAudio> TSAudioPlayer::nextAudioItem() const
{
    const std::ptrdiff_t at = indexOfCurrentItem();
    // Without this check -1 would become a start index of 0, and an item outside the queue would
    // be followed by the queue's first.
    if (at < 0)
        return nullptr;
    for (std::size_t i = std::size_t(at) + 1; i < audioFeedItems_.size(); ++i) {
        if (audioFeedItems_[i]->canAutoplay())
            return audioFeedItems_[i];
    }
    return nullptr;
}

std::shared_ptr<TSAudio> TSAudioPlayer::previousAudioItem() const
{
    // Needs no check for -1: the loop would start at -2 and not run. For the first item, index 0,
    // it starts at -1 and also finds nothing.
    for (std::ptrdiff_t i = indexOfCurrentItem() - 1; i >= 0; --i) {
        if (audioFeedItems_[std::size_t(i)]->canAutoplay())
            return audioFeedItems_[std::size_t(i)];
    }
    return nullptr;
}

// Moves to the next item that may autoplay. With none left, or with the current item no longer in
// the queue, it goes to the end of the current item and reports the feed as finished.
void TSAudioPlayer::skipForward()
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (isStreaming())
        pauseStreaming();
    // From here on a failing item is passed over instead of ending playback, as long as the
    // network is reachable.
    skipAfterFailures_ = true;
    if (const auto next = nextAudioItem()) {
        if (canStreamAudioItem(next))
            setUpNewPlayerItemAndBeginStreamingWithAudioItem(next);
        else
            postAudioNotification(kTSAudioPlayerPlaybackDidFailNotification, next);
        return;
    }
    // The position is posted by hand so that time displays show the end at once; with no current
    // item it is 0.
    const double end = audioItem_ ? audioItem_->duration() : 0;
    player_->seekToTime(end);
    postCurrentTime(end);
    postAudioNotification(kTSAudioPlayerFeedDidFinishPlayingNotification, nullptr);
}

void TSAudioPlayer::skipBack()
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (isStreaming())
        pauseStreaming();
    // Far enough into an item, back means its start. Playback was paused above, so it has to be
    // resumed here.
    if (currentTime() >= kSkipBackRestartThreshold) {
        player_->seekToTime(0);
        resumeStreaming();
        return;
    }
    if (const auto previous = previousAudioItem()) {
        if (canStreamAudioItem(previous))
            setUpNewPlayerItemAndBeginStreamingWithAudioItem(previous);
        else
            postAudioNotification(kTSAudioPlayerPlaybackDidFailNotification, previous);
        return;
    }
    // No earlier item: the current one is left at its start, and no play call follows.
    player_->seekToTime(0);
    postCurrentTime(0);
    postAudioNotification(kTSAudioPlayerFeedDidFinishPlayingNotification, nullptr);
}

void TSAudioPlayer::resetPlayerAndClearFeed()
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (isStreaming()) {
        // Set before the pause, whose rate report hands it to the usage event; set only when
        // streaming, so it does not stick to a later stop.
        stopReason_ = QStringLiteral("reset");
        pauseStreaming();
    }
    setAudioItem(nullptr);
    setFeed(nullptr);
    // Nothing plays any more: the system shows nothing of what played last.
    platform::NowPlayingInfoCenter::shared().setNowPlayingInfo(platform::Value());
    postAudioNotification(kTSAudioPlayerDidResetNotification, nullptr);
    // Cleared at the end, because the rate report of the pause above sets it to the current time.
    lastPlaybackSessionEndDate_.reset();
}

// --- What the internal player reports ----------------------------------------------------------------------

void TSAudioPlayer::setBuffering(bool buffering)
{
    // Repeated values stop here: true, true, false posts one start and one finish, with one push
    // and one pop.
    if (buffering == buffering_)
        return;
    buffering_ = buffering;
    postAudioNotification(buffering ? kTSAudioPlayerBufferingDidStartNotification
                                    : kTSAudioPlayerBufferingDidFinishNotification,
        audioItem_);
    // One hold on the network-activity indicator while buffering; only changes act, so the holds
    // stay balanced.
    if (buffering)
        TSPushNetworkActivity();
    else
        TSPopNetworkActivity();
}

// Carries on what loading an item began: ready starts the sound, failed goes to the failure
// handling, unknown waits for the next report.
void TSAudioPlayer::itemStatusDidChange()
{
    auto self = sharedFrom(this);
    switch (player_->itemStatus()) {
    case platform::AudioPlayerStatus::Failed:
        // Ends the buffering before the failure is handled, since that may load the next item,
        // which starts a buffering of its own.
        setBuffering(false);
        playbackDidFailWithItem(audioItem_, player_->itemError());
        break;
    case platform::AudioPlayerStatus::ReadyToPlay: {
        // Must precede play: the start notification would otherwise reach observers while
        // isStreamingAudioItem still says false.
        setBuffering(false);
        player_->play();
        const auto duration = player_->itemDuration();
        // A duration that is missing or not finite leaves the item's own value alone.
        if (audioItem_ && duration && std::isfinite(*duration)) {
            audioItem_->setDuration(*duration);
            postAudioNotification(kTSAudioPlayerPlaybackItemDidUpdateDurationNotification, audioItem_);
        }
        break;
    }
    case platform::AudioPlayerStatus::Unknown:
        break;
    }
}

// Handles a failure of the player itself, not of an item. It is replaced first, because the
// failure handling may go on to load the next item into player_.
void TSAudioPlayer::playerStatusDidChange()
{
    if (player_->status() != platform::AudioPlayerStatus::Failed)
        return;
    auto self = sharedFrom(this);
    setBuffering(false);
    // The item and the error are taken before the swap; afterwards player_ is the new player and
    // no longer has this error.
    const auto item = audioItem_;
    const auto error = player_->error();
    setUpNewInternalPlayer();
    playbackDidFailWithItem(item, error);
}

// Turns rate changes into listening sessions: 0 to 1 opens one, 1 to 0 closes it. A drop to 0
// while buffering_ is set is not a pause, so it posts nothing and leaves the usage event open.
void TSAudioPlayer::rateDidChange(float oldRate, float newRate)
{
    auto self = sharedFrom(this);
    if (oldRate == 0.0f && newRate == 1.0f) {
        postAudioNotification(kTSAudioPlayerPlaybackDidStartNotification, audioItem_);
        listenUsageEvent_
            = audioItem_ ? TSUsageFactoryV1::listenEventForAudioItem(audioItem_, feed_) : nullptr;
        if (listenUsageEvent_) {
            listenUsageEvent_->setInteractionDataValue(startReason_, QStringLiteral("startReason"));
            // Passing through float limits the logged time to single precision: 0.1 becomes about
            // 0.100000001.
            listenUsageEvent_->setInteractionDataValue(
                double(float(currentTime())), QStringLiteral("startTime"));
        }
        // A reason names one start: a later one that nobody explains carries none.
        startReason_.clear();
        // Taken from the route at the start; audioRouteDidChangeWithDictionary can still turn it
        // on during the session.
        listenUsageEventDidUseAirPlay_ = airPlayIsActive();
    } else if (oldRate == 1.0f && newRate == 0.0f && !buffering_) {
        lastPlaybackSessionEndDate_ = platform::Date::now();
        postAudioNotification(kTSAudioPlayerPlaybackDidPauseNotification, audioItem_);
        tryFinishListenUsageEvent();
    }
}

// The end of an item leads on to the next through skipForward, the same path as a skip by hand;
// only the two reasons tell them apart in the usage events.
void TSAudioPlayer::playerItemDidFinishPlaying()
{
    auto self = sharedFrom(this);
    skipAfterFailures_ = true;
    // Whoever follows this item (its button, its page) hears that it ended.
    postAudioNotification(kTSAudioPlayerPlaybackDidFinishNotification, audioItem_);
    stopReason_ = QStringLiteral("playbackFinished");
    startReason_ = QStringLiteral("autoPlayAfterPlaybackFinished");
    skipForward();
}

// Either moves on or gives up. If B in a queue A, B, C fails after A has ended, C is loaded while
// the network is reachable; offline, the failure is posted and the queue cleared. Several failures
// in a row move on one by one until an item plays or skipForward finds no next one.
void TSAudioPlayer::playbackDidFailWithItem(
    const std::shared_ptr<TSAudio>& item, const platform::ErrorPtr& error)
{
    TS_LOG_ERROR(
        platform::format(QStringLiteral("TSAudioPlayer playback failed with audioItem: %@\n AVPlayerItem: "
                                        "%@\nerror: %@"),
            item ? item->description() : QStringLiteral("(null)"),
            item ? item->audioURLString() : QStringLiteral("(null)"),
            error ? error->localizedDescription() : QStringLiteral("(null)")));
    if (skipAfterFailures_ && TSReachability::reachabilityForInternetConnection()->isReachable()) {
        stopReason_ = QStringLiteral("playbackFailed");
        startReason_ = QStringLiteral("autoPlayAfterPlaybackFailed");
        skipForward();
        return;
    }
    // Posted before the reset, which clears the current item and the feed, so observers hear of
    // the failure while both are still set.
    postAudioNotification(kTSAudioPlayerPlaybackDidFailNotification, item);
    resetPlayerAndClearFeed();
}

// Completes the event that rateDidChange opened and hands it to the logger, if there is one. The
// event and its flags are cleared either way, so nothing carries over into the next session.
void TSAudioPlayer::tryFinishListenUsageEvent()
{
    if (listenUsageEvent_) {
        listenUsageEvent_->finish();
        listenUsageEvent_->setInteractionDataValue(stopReason_, QStringLiteral("stopReason"));
        // Written only when true: an event without this key had no external route at its start and
        // did not switch to one later.
        if (listenUsageEventDidUseAirPlay_)
            listenUsageEvent_->setInteractionDataValue(true, QStringLiteral("airPlay"));
        if (auto logger = TSUsageLogger::sharedLogger())
            logger->tryAddUsageEvent(listenUsageEvent_);
    }
    listenUsageEvent_.reset();
    listenUsageEventDidUseAirPlay_ = false;
    // A reason names one stop: a later one that nobody explains carries none.
    stopReason_.clear();
}

// --- Now playing, routes, interruptions --------------------------------------------------------------------

void TSAudioPlayer::updateNowPlayingInfoCenter()
{
    // Builds the whole set anew each time, so a field the current item lacks does not linger from
    // the one before; without an item the set is empty.
    platform::Value::Dictionary info;
    if (audioItem_) {
        if (!audioItem_->title().isEmpty())
            info.set(QStringLiteral("title"), audioItem_->title());
        QString artist = audioItem_->artist();
        // Falls back from the item's artist to the source's author, then to the poster; if all are
        // empty the field is left out.
        if (artist.isEmpty()) {
            const auto source = audioItem_->primarySourceItem();
            if (source && !source->authorDisplayName().isEmpty())
                artist = platform::format(
                    TSLocString(QStringLiteral("SHARED_BY_FORMAT")), source->authorDisplayName());
            else if (!audioItem_->postedBy().isEmpty())
                artist = platform::format(
                    TSLocString(QStringLiteral("POSTED_BY_FORMAT")), audioItem_->postedBy());
        }
        if (!artist.isEmpty())
            info.set(QStringLiteral("artist"), artist);
        QString album = audioItem_->album();
        // The album always gets a value: the item's album, else the feed's section name in a
        // format, else the app title.
        if (album.isEmpty()) {
            const auto section = feed_ ? feed_->section() : nullptr;
            album = section && !section->displayName().isEmpty()
                ? platform::format(
                    TSLocString(QStringLiteral("SECTION_NAME_ON_TESSARY_FORMAT")), section->displayName())
                : TSLocString(QStringLiteral("TESSARY_APP_TITLE"));
        }
        info.set(QStringLiteral("albumTitle"), album);
        std::shared_ptr<platform::Object> artwork;
        // The item's own artwork goes before the remote image. If the cache gives no image, the
        // info goes out without artwork, and imageDidBecomeReady sends it again once the image has
        // loaded.
        if (const auto media = audioItem_->albumArtMediaItem()) {
            artwork = media;
        } else if (const auto remote = audioItem_->albumArtImage()) {
            const auto image
                = TSImageCache::sharedCache()->imageForRemoteImage(remote, kNowPlayingArtworkSize);
            // For an animated image only its still poster image is handed over.
            if (const auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(image))
                artwork = animated->posterImage();
            else
                artwork = image;
        }
        if (artwork)
            info.set(QStringLiteral("artwork"), platform::Value(artwork));
    }
    platform::NowPlayingInfoCenter::shared().setNowPlayingInfo(std::move(info).build());
}

void TSAudioPlayer::imageDidBecomeReady(const QString& uniqueIdentifier)
{
    const auto remote = audioItem_ ? audioItem_->albumArtImage() : nullptr;
    if (remote && remote->uniqueIdentifier() == uniqueIdentifier)
        updateNowPlayingInfoCenter();
}

// Reports only crossings between built-in and external routes: "AirPlay" to "HeadphonesBT" posts
// nothing, since both are external.
void TSAudioPlayer::audioRouteDidChangeWithDictionary(const platform::Value& change)
{
    const bool oldExternal
        = isExternalRoute(change.value(platform::AudioSession::kAudioSessionOldRouteKey).toString());
    const bool newExternal
        = isExternalRoute(change.value(platform::AudioSession::kAudioSessionNewRouteKey).toString());
    if (newExternal && !oldExternal) {
        // One use during a session is enough: going back to an internal route does not clear it.
        // With no session open it has no effect, as the next start sets it afresh.
        listenUsageEventDidUseAirPlay_ = true;
        postAudioNotification(kTSAudioPlayerDidStartAirplay, nullptr);
    } else if (oldExternal && !newExternal) {
        postAudioNotification(kTSAudioPlayerDidEndAirplay, nullptr);
    }
}

// Does not pause anything itself; it notes whether sound was playing, so that the end of the
// interruption does not start audio that was already paused.
void TSAudioPlayer::beginInterruption()
{
    wasStreamingBeforeInterruption_ = isStreaming();
    if (wasStreamingBeforeInterruption_)
        stopReason_ = QStringLiteral("interruptionBegan");
}

void TSAudioPlayer::endInterruptionWithFlags(std::uint32_t flags)
{
    // Resumes only when flags is exactly 1 and sound was playing before.
    if (flags == 1 && wasStreamingBeforeInterruption_) {
        startReason_ = QStringLiteral("interruptionEnded");
        resumeStreaming();
    }
    // Cleared in both cases, so a second end without a new beginning does not resume.
    wasStreamingBeforeInterruption_ = false;
}

// Carries out a play or pause command whose item comes as a dictionary. A pause applies to
// whatever is playing and ignores the dictionary and the feed.
void TSAudioPlayer::performAudioCommand(
    const platform::Value& itemDictionary, bool pause, const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (pause) {
        stopReason_ = QStringLiteral("audioURLPause");
        pauseStreaming();
        return;
    }
    startReason_ = QStringLiteral("audioURLPlay");
    const auto item = TSAudio::audioFromDictionary(itemDictionary);
    // The same URL as the current item resumes where it stopped and leaves the queue alone, so the
    // given feed is not used. A null item or one with an empty URL goes on to
    // beginStreamingAudioItem, which posts the failure.
    if (item && audioItem_ && !item->audioURLString().isEmpty()
        && item->audioURLString() == audioItem_->audioURLString()) {
        resumeStreaming();
        return;
    }
    beginStreamingAudioItem(item, feed);
}
