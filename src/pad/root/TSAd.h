#pragma once

#include "platform/base/Object.h"
#include "platform/ui/InterfaceOrientation.h"

#include <QtCore/QString>

// A full-page ad as the tablet root places it. The ads layer makes them and decides their equality
// (one creative is one ad); the root only asks whether its picture is ready to show.
class TSAd : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSAd"); }
    virtual bool isLoadedForInterfaceOrientation(platform::InterfaceOrientation orientation) const = 0;
    // The ad's video, empty when it has none.
    virtual QString videoURLString() const { return QString(); }
};
