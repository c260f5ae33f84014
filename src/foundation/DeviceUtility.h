#pragma once

#include <QtCore/QString>

#include <functional>

// What request building, usage events and start-up ask about the device: model identifier, form,
// system version, the small-tablet test, the persistent device identifier and IP addresses.

inline const QString kTSDeviceUDIDHash = QStringLiteral("TSDeviceUDIDHash");
inline const QString kTSMigratingUDID = QStringLiteral("migratingUDID");

QString ts_deviceVersion(); // the hardware model identifier; "unknown" when it cannot be read
QString idiomString(); // "ipad" or "iphone"
QString prettyLocalizedModel(); // the localized model name without a trailing " Simulator"
QString ts_systemVersion();
// YES unless the system version orders numerically before the argument ("7.0.4" is at least "7.0",
// "10.0" at least "9.0").
bool ts_systemVersionIsAtLeast(const QString& version);
bool ts_systemVersionIs6_0OrGreater();
bool ts_systemVersionIs7_0OrGreater();
bool ts_systemVersionIs8_0OrGreater();
// A tablet whose model is one of the first small tablets ("iPad2,5", "iPad2,6", "iPad2,7").
bool ts_isMiniPad();

// The identifier-for-vendor stand-in: a random upper-case UUID kept in a private file, made once.
QString TSIdentifierForVendor();

// The device identifier sent with requests: 40 lower-case hexadecimal characters, the SHA-1 of the
// vendor identifier, stored under TSDeviceUDIDHash. Made once per installation, thread-safely: when
// two threads ask first at the same time, both get the same identifier and it is stored once.
QString hashedUniqueIdentifier();
// Forgets the device identifier (process value and stored default) and copies the shared keys to the
// app-group defaults again.
void resetHashedUniqueIdentifier();

// Replaces the copy of the shared keys into the app-group defaults (by default the registry's copy,
// then a synchronize of the group's store); for tests. An empty function restores the default.
void TSSetSharedDefaultsCopier(std::function<void()> copier);

// The IPv4 address of the named interface in dotted-decimal form; "" when it has none.
QString ipAddressForInterfaceNamed(const QString& name);
QString ipAddressForWifiInterface(); // "en0"
QString ipAddressFor3GInterface(); // "pdp_ip0"

// Forgets the process's device identifier (not the stored one), as a new launch would.
void ts_resetDeviceIdentifierForTesting();
