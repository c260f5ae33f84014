#pragma once

#include <QtCore/QString>

namespace platform {

// Tells whether anything changed in a set of folders since they were watched: an entry made,
// removed, renamed, written or given new times in any of them. It is asked, not heard: changed()
// reads what the system noted, without waiting and without an event loop, so any thread may ask it.
// Where the system cannot watch (no more watches to give), every folder counts as always changed.
// Not thread-safe: its owner serialises the calls.
class FolderChangeWatcher {
public:
    FolderChangeWatcher();
    ~FolderChangeWatcher();
    FolderChangeWatcher(const FolderChangeWatcher&) = delete;
    FolderChangeWatcher& operator=(const FolderChangeWatcher&) = delete;

    // Forgets every folder and what was noted of them.
    void clear();
    // Watches one folder (not those below it).
    void watch(const QString& folder);
    // Whether anything changed in a watched folder since it was watched or since the last clear().
    bool changed();

private:
    int descriptor_ = -1;
    bool unreliable_ = false;
    bool changed_ = false;
};

} // namespace platform
