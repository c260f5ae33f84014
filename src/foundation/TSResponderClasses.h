#pragma once

#include "platform/base/Responder.h"

#include <QtCore/QString>

#include <functional>

// The root controller classes of the two forms, which live in folders above this library and which
// feature controllers ask for as their modal parent (ts_modalParentViewController). A root registers
// its class when it is made, under the name the class gives itself, so the name a feature looks up is
// always the one the running root answers; tests register stand-ins.
class TSResponderClasses {
public:
    using KindTest = std::function<bool(const platform::Responder&)>;
    enum class Form { Tablet, Phone };

    // Registers T as the form's root class, named as T names itself (T::kClassName, which its
    // className() answers).
    template <typename T> static void registerRootClass(Form form)
    {
        registerRootClass(form, T::kClassName,
            [](const platform::Responder& r) { return dynamic_cast<const T*>(&r) != nullptr; });
    }
    // Registers the named class, recognised by the test, as the form's root class; an empty test
    // withdraws the form's class.
    static void registerRootClass(Form form, const QString& className, KindTest isKindOfClass);
    // The name of the form's root class; null when none is registered.
    static QString rootClassName(Form form);
    // The registered test of a kind of the named class, or an empty function when no class of that
    // name is known.
    static KindTest classNamed(const QString& className);
};
