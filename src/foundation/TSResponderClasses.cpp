#include "foundation/TSResponderClasses.h"

#include <QtCore/QHash>

#include <mutex>

namespace {
struct Registry {
    std::mutex mutex;
    QHash<QString, TSResponderClasses::KindTest> tests;
    QHash<int, QString> rootNames;
};
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

void TSResponderClasses::registerRootClass(Form form, const QString& className, KindTest isKindOfClass)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const int key = int(form);
    if (isKindOfClass) {
        r.tests.insert(className, std::move(isKindOfClass));
        r.rootNames.insert(key, className);
    } else {
        r.tests.remove(r.rootNames.value(key));
        r.rootNames.remove(key);
    }
}

QString TSResponderClasses::rootClassName(Form form)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.rootNames.value(int(form));
}

TSResponderClasses::KindTest TSResponderClasses::classNamed(const QString& className)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.tests.value(className);
}
