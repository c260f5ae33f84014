#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace platform {
class UserDefaults;
}

// A second user-defaults store, shared with the other programs of the application's group, into
// which a few values of the standard store are copied: who the user is, which API host and scheme the
// application talks to, and the device's identifiers. The application itself keeps reading the
// standard store.

// The shared store: the suite named by the group identifier, made once on first use (any thread);
// null when the information list names no group, and then there is nothing to copy into.
std::shared_ptr<platform::UserDefaults> sharedUserDefaults();
// The group identifier ("AppGroupIdentifier" of the information list), read once; null when absent.
QString tessaryAppGroupIdentifier();
// The keys copied into the shared store.
const QStringList& sharedUserDefaultsKeys();
// Copies each shared key from the standard store into receiver, removing from it the keys the
// standard store lacks. Does not synchronize. A null receiver does nothing.
void copySharedValuesFromStandardUserDefaults(platform::UserDefaults* receiver);
// Forgets the shared store and the identifier, so that the next call reads the information list again.
void resetSharedUserDefaultsForTesting();
