#pragma once

#include <QtCore/QString>

#include <cstdint>

// What the build and the running application say about themselves: version, identifier, source
// revision, app variant, fixed build flags and test-environment flags. Any thread.

inline const QString kTSChinaVariantOverride = QStringLiteral("ChinaVariantOverride");

QString versionString(); // the information list's CFBundleVersion, read once
QString bundleIdentifier(); // CFBundleIdentifier, read once
QString gitCommitHash(); // "GitCommitHash", or null; read at every call
// "china" when the user default ChinaVariantOverride is YES, else "main"; read at every call.
QString appVariant();
bool isDefaultAppVariant();
bool appVariantIsChina();
bool isAppStore(); // always YES
bool isExternalTesting(); // always NO
bool ts_isDebuggerAttached(); // always NO
bool isRunningAutomation(); // $UIASCRIPT set; read once
bool areZombiesEnabled(); // $NSZombieEnabled set; read once

// The network-activity counter behind the status bar's activity indicator. Main thread.
void TSPushNetworkActivity();
// Does nothing at 0; hides the indicator when the count drops to 0.
void TSPopNetworkActivity();
std::int32_t TSNetworkActivityCount();
bool TSNetworkActivityIndicatorVisible();
