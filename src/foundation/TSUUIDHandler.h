#pragma once

#include <QtCore/QString>

// The installation identifier the crash reporter asks for: a random UUID made once per installation
// and kept in a private file (the keychain's stand-in), so it survives launches.
class TSUUIDHandler {
public:
    // The stored identifier, made and stored on first use; the same for every caller and thread.
    static QString UUID();
    // A new random identifier, 36 characters.
    static QString generateUUID();
    // Forgets the stored identifier.
    static void resetForTesting();
};
