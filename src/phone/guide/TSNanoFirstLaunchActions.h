#pragma once

#include "platform/base/Action.h"

#include <QtCore/QString>

// What the phone's first-launch screen asks of the phone root, up the responder chain: a service's
// sign-in for one of its tiles, and the own account's sign-in and sign-up (with where they were
// asked from, "getStarted").
inline constexpr platform::Action<void(QString)> kTSPresentFirstLaunchAccountSetupForServiceName {
    "presentFirstLaunchAccountSetupForServiceName:"
};
inline constexpr platform::Action<void(QString)> kTSPresentTessaryAccountLoginViewWithContextString {
    "presentTessaryAccountLoginViewWithContextString:"
};
inline constexpr platform::Action<void(QString)> kTSPresentTessaryAccountSetupViewWithContextString {
    "presentTessaryAccountSetupViewWithContextString:"
};
