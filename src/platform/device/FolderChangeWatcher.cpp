/*
 * Collects folder changes through a non-blocking inotify descriptor. watch() adds folders to it,
 * and changed() empties its queue without looking at which folder or entry an event concerns. Both
 * flags stay set once raised, and only clear() resets them, so after a change the owner calls
 * clear() and watches its folders again.
 */
#include "platform/device/FolderChangeWatcher.h"

#include <QtCore/QFile>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE
    | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

FolderChangeWatcher::FolderChangeWatcher()
{
    clear();
}

FolderChangeWatcher::~FolderChangeWatcher()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void FolderChangeWatcher::clear()
{
    // A fresh descriptor drops the old watches and whatever they noted at once.
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    unreliable_ = descriptor_ < 0;
    changed_ = false;
}

void FolderChangeWatcher::watch(const QString& folder)
{
    if (unreliable_)
        return;
    const QByteArray path = QFile::encodeName(folder);
    // One folder that cannot be watched, a missing one included, makes changed() answer true for
    // the whole set.
    if (::inotify_add_watch(descriptor_, path.constData(), kWatchedEvents) < 0)
        unreliable_ = true;
}

bool FolderChangeWatcher::changed()
{
    if (unreliable_)
        return true;
    // Aligned for the event structures the kernel writes, and large enough for an event with the
    // longest file name; read() fails when the next event does not fit.
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
        if (got > 0) {
            changed_ = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // EAGAIN: nothing more noted. Any other failure leaves nothing to trust.
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            unreliable_ = true;
        break;
    }
    return changed_ || unreliable_;
}

} // namespace platform
