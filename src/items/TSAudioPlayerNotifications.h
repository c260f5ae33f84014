#pragma once

#include <QtCore/QString>

// What the shared audio player announces; the object of each is the audio item concerned, or none
// for the feed's end, the reset and the route changes. Observers register for any sender: the item
// views, the contents page and web pages of both forms follow the player through these.
inline const QString kTSAudioPlayerBufferingDidStartNotification
    = QStringLiteral("kTSAudioPlayerBufferingDidStartNotification");
// Stopped and dropped its item.
inline const QString kTSAudioPlayerDidResetNotification
    = QStringLiteral("kTSAudioPlayerDidResetNotification");
// The duration of the item it plays is known.
inline const QString kTSAudioPlayerPlaybackItemDidUpdateDurationNotification
    = QStringLiteral("kTSAudioPlayerPlaybackItemDidUpdateDurationNotification");
inline const QString kTSAudioPlayerPlaybackItemDidChangeNotification
    = QStringLiteral("kTSAudioPlayerPlaybackItemDidChangeNotification");
inline const QString kTSAudioPlayerBufferingDidFinishNotification
    = QStringLiteral("kTSAudioPlayerBufferingDidFinishNotification");
inline const QString kTSAudioPlayerPlaybackDidStartNotification
    = QStringLiteral("kTSAudioPlayerPlaybackDidStartNotification");
inline const QString kTSAudioPlayerPlaybackDidPauseNotification
    = QStringLiteral("kTSAudioPlayerPlaybackDidPauseNotification");
inline const QString kTSAudioPlayerPlaybackDidFinishNotification
    = QStringLiteral("kTSAudioPlayerPlaybackDidFinishNotification");
inline const QString kTSAudioPlayerPlaybackDidFailNotification
    = QStringLiteral("kTSAudioPlayerPlaybackDidFailNotification");
inline const QString kTSAudioPlayerCurrentTimeDidChangeNotification
    = QStringLiteral("kTSAudioPlayerCurrentTimeDidChangeNotification");
inline const QString kTSAudioPlayerFeedDidFinishPlayingNotification
    = QStringLiteral("kTSAudioPlayerFeedDidFinishPlayingNotification");
inline const QString kTSAudioPlayerDidStartAirplay = QStringLiteral("kTSAudioPlayerDidStartAirplay");
inline const QString kTSAudioPlayerDidEndAirplay = QStringLiteral("kTSAudioPlayerDidEndAirplay");

// The user-information keys.
inline const QString kTSAudioPlayerNewItemKey = QStringLiteral("newItem");
inline const QString kTSAudioPlayerPreviousItemKey = QStringLiteral("previousItem");
inline const QString kTSAudioPlayerCurrentTimeKey = QStringLiteral("currentTime");

// The time scrubber's (object: the scrubber): every play/pause button holds still in between.
inline const QString kTSAudioPlaybackTimeScrubberWillStartScrubbing
    = QStringLiteral("kTSAudioPlaybackTimeScrubberWillStartScrubbing");
inline const QString kTSAudioPlaybackTimeScrubberDidFinishScrubbing
    = QStringLiteral("kTSAudioPlaybackTimeScrubberDidFinishScrubbing");
