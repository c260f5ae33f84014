/*
 * Ties the model's record classes to the names archives use for them, and lists those names for
 * readers of saved sections.
 */
#include "model/TSModelArchiving.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionLink.h"
#include "platform/base/CodingRegistry.h"

void TSRegisterModelArchiveClasses()
{
    platform::CodingRegistry::registerClass<TSAuthor>(QStringLiteral("TSAuthor"));
    platform::CodingRegistry::registerClass<TSSection>(QStringLiteral("TSSection"));
    platform::CodingRegistry::registerClass<TSSectionLink>(QStringLiteral("TSSectionLink"));
    platform::CodingRegistry::registerClass<TSSectionGroup>(QStringLiteral("TSSectionGroup"));
    platform::CodingRegistry::registerClass<TSSectionGroupList>(QStringLiteral("TSSectionGroupList"));
}

// Repeats the names registered above. A class added there has to be added here too, or readers
// that go by this list will not allow it.
QStringList TSModelArchiveClassNames()
{
    return { QStringLiteral("TSAuthor"), QStringLiteral("TSSection"), QStringLiteral("TSSectionLink"),
        QStringLiteral("TSSectionGroup"), QStringLiteral("TSSectionGroupList") };
}
