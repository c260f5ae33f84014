#include "foundation/TSResponderClasses.h"

#include <QtCore/QHash>

#include <mutex>

namespace {
struct Registry {
    std::mutex mutex;
    QHash<QString, TSResponderClasses::KindTest> tests;
};
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

void TSResponderClasses::registerClass(const QString& className, KindTest isKindOfClass)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (isKindOfClass)
        r.tests.insert(className, std::move(isKindOfClass));
    else
        r.tests.remove(className);
}

TSResponderClasses::KindTest TSResponderClasses::classNamed(const QString& className)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.tests.value(className);
}
