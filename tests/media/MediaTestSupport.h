#pragma once

#include "model/TSAudio.h"
#include "model/TSFeed.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <vector>

class TSAudioPlayer;

namespace mediatest {

// A fresh shared audio player on the silent output for the scope's life (with the item classes
// registered, so that items read from dictionaries); the shared player goes with the scope.
class SilentSharedPlayer {
public:
    SilentSharedPlayer();
    ~SilentSharedPlayer();
    SilentSharedPlayer(const SilentSharedPlayer&) = delete;
    SilentSharedPlayer& operator=(const SilentSharedPlayer&) = delete;
    std::shared_ptr<TSAudioPlayer> player;
};

// A WAVE file of silence: 8000 8-bit mono samples a second, so its length is seconds exactly.
QByteArray waveFile(double seconds);
// Written into the folder; answers its file address.
QString writeWaveFile(const QTemporaryDir& folder, const QString& name, double seconds);

std::shared_ptr<TSAudio> audioItem(
    const QString& identifier, const QString& address, bool canAutoplay = true);
// A feed of the items, in order.
std::shared_ptr<TSFeed> feedOf(const std::vector<std::shared_ptr<TSAudio>>& items);

} // namespace mediatest
