#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {
class ViewController;
}

// The internal tools' screens that a settings row may name as its "customClass": one table, so the
// settings table makes any of them by name without knowing them.
class TSDebugScreenClasses {
public:
    // Null for a name that is not one of them.
    static std::shared_ptr<platform::ViewController> makeController(const QString& name);
};
