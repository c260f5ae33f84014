#pragma once

#include <QtCore/QString>

namespace platform {

// The application's home: Documents, Library, Library/Caches and tmp. $TESSARY_HOME roots all four
// when set (tests point it at a temporary folder); otherwise Documents and Library live under the
// XDG data folder and Caches and tmp under the XDG cache folder. Each getter creates its folder.
// Any thread.
class Paths {
public:
    static QString home(); // $TESSARY_HOME, or the XDG data folder's "tessary"
    static QString documents();
    static QString library();
    static QString caches();
    static QString tmp();
    static QString preferences(); // Library/Preferences

    // Replaces $TESSARY_HOME for this process; an empty path restores the environment's choice.
    static void setHomeForTesting(const QString& path);
};

} // namespace platform
