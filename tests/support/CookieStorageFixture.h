#pragma once

#include "platform/base/CookieStorage.h"

#include "support/VirtualClockTest.h"

#include <QtCore/QStringList>

#include <memory>

namespace testsupport {

// A fresh cookie store on the virtual clock, with a quick way to make cookies and list their names.
class CookieStorageFixture : public VirtualClockTest {
protected:
    platform::HTTPCookie cookie(
        const char* name, const char* domain, const char* path = "/", bool secure = false)
    {
        platform::HTTPCookie c;
        c.name = QString::fromLatin1(name);
        c.value = QStringLiteral("v");
        c.domain = QString::fromLatin1(domain);
        c.path = QString::fromLatin1(path);
        c.secure = secure;
        return c;
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& c : storage->cookies())
            out << c.name;
        return out;
    }
    std::shared_ptr<platform::CookieStorage> storage = std::make_shared<platform::CookieStorage>();
};

} // namespace testsupport
