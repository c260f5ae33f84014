#pragma once

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

// A button drawn on an ad page: its title, where it sits (in the picture's points, bottom right when
// not given), where it leads, whether it may play the ad's video instead, and the value its click
// is reported with.
struct TSAdButtonModel {
    QString title;
    platform::Rect frame;
    QString clickURL;
    bool isVideoSupported = false;
    QString clickValue;
};
