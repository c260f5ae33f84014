#pragma once

#include "platform/base/Responder.h"

#include <QtCore/QString>

#include <functional>

// Classes that this library finds by name at run time although they live in subsystems above it: the
// tablet root controller ("TSPadRootViewController") and the phone root controller
// ("TSNanoRootViewController"), which feature controllers ask for as their modal parent. Each of them
// registers at start-up how to recognise an instance of itself; tests register stand-ins.
class TSResponderClasses {
public:
    using KindTest = std::function<bool(const platform::Responder&)>;

    static inline const QString kPadRootViewControllerClassName = QStringLiteral("TSPadRootViewController");
    static inline const QString kNanoRootViewControllerClassName = QStringLiteral("TSNanoRootViewController");

    // Registers (or with an empty test, withdraws) the test of a kind of the named class.
    static void registerClass(const QString& className, KindTest isKindOfClass);
    // The same for a C++ class: kind of T.
    template <typename T> static void registerClass(const QString& className)
    {
        registerClass(
            className, [](const platform::Responder& r) { return dynamic_cast<const T*>(&r) != nullptr; });
    }
    // The registered test, or an empty function when no class of that name is known.
    static KindTest classNamed(const QString& className);
};
