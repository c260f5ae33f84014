#pragma once

#include <QtCore/QString>

// A button drawn on an ad page: where it leads and whether it may play the ad's video instead.
struct TSAdButtonModel {
    QString clickURL;
    bool isVideoSupported = false;
};
