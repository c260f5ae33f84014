#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

// What a phone screen shows of itself as a tab of a phone tab bar: the name of the mask image whose
// alpha is the tab's icon (for example "tab-home-mask.png"). Each phone screen carries one.
class TSNanoTabBarItem : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSNanoTabBarItem"); }

    const QString& maskImageName() const { return maskImageName_; }
    void setMaskImageName(const QString& name) { maskImageName_ = name; }

private:
    QString maskImageName_;
};
