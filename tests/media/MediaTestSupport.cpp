/*
 * Supplies audio tests with a shared player on a silent output, silent WAVE data and ready-made
 * items and feeds. The helpers chain: writeWaveFile stores what waveFile makes and answers an
 * address for audioItem, and feedOf gathers the items under a named section. SilentSharedPlayer
 * changes process-wide state, so it has to live as long as the code that uses the shared player.
 */
#include "MediaTestSupport.h"

#include "media/TSAudioPlayer.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/NullAudioPlayer.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>

namespace mediatest {

SilentSharedPlayer::SilentSharedPlayer()
{
    TSRegisterItemClasses();
    // The old player is dropped and the silent factory set before a new shared player is asked
    // for, so the new one can't pick up another output.
    TSAudioPlayer::resetSharedPlayer();
    platform::AudioPlayer::setFactory([] { return std::make_unique<platform::NullAudioPlayer>(); });
    player = TSAudioPlayer::sharedPlayer();
}

SilentSharedPlayer::~SilentSharedPlayer()
{
    // This reference goes first, so that it doesn't keep the player alive past the reset.
    player.reset();
    TSAudioPlayer::resetSharedPlayer();
    platform::AudioPlayer::setFactory({});
}

QByteArray waveFile(double seconds)
{
    const std::uint32_t rate = 8000;
    const std::uint32_t dataSize = std::uint32_t(seconds * rate);
    QByteArray bytes;
    auto u32 = [&bytes](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    auto u16 = [&bytes](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    bytes.append("RIFF");
    // The RIFF size leaves out its own first eight bytes: a 44-byte header less 8 is 36, plus the
    // samples. Half a second gives 4000 samples and a size of 4036.
    u32(36 + dataSize);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate); // bytes a second
    u16(1);
    u16(8);
    bytes.append("data");
    u32(dataSize);
    // Eight-bit PCM is unsigned, so silence is the middle value 0x80 and not zero.
    bytes.append(QByteArray(int(dataSize), char(0x80)));
    return bytes;
}

QString writeWaveFile(const QTemporaryDir& folder, const QString& name, double seconds)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(waveFile(seconds));
    return QStringLiteral("file://") + path;
}

std::shared_ptr<TSAudio> audioItem(const QString& identifier, const QString& address, bool canAutoplay)
{
    auto item = std::make_shared<TSAudio>();
    item->setRemoteID(identifier);
    item->setAudioURLString(address);
    item->setTitle(QStringLiteral("Track ") + identifier);
    item->setCanAutoplay(canAutoplay);
    return item;
}

std::shared_ptr<TSFeed> feedOf(const std::vector<std::shared_ptr<TSAudio>>& items)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("audio/section"));
    auto section = std::make_shared<TSSection>();
    section->setDisplayName(QStringLiteral("Harbour Sounds"));
    feed->setSection(section);
    // A vector of TSAudio pointers doesn't convert to one of TSItem pointers, so the elements are
    // converted one by one.
    std::vector<std::shared_ptr<TSItem>> list(items.begin(), items.end());
    feed->setItems(list);
    return feed;
}

} // namespace mediatest
