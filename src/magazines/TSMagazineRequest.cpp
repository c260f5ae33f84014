/*
 * Turns a type number into a ready request by way of one table. The type's row gives the path, the
 * user id is appended to it, and typeChangesState picks POST or GET. The request then gets its
 * magazine, its type and a new identifier. Registration with the archive and the retry queue is
 * separate and has to run before a kept request can be restored.
 */
#include "magazines/TSMagazineRequest.h"

#include "foundation/StringFormatting.h"
#include "model/TSSection.h"
#include "net/TSNetworkRetryQueue.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/Format.h"

#include <array>
#include <mutex>

namespace {

struct TSMagazineRequestTypeRow {
    const char* path;
    const char* name;
};

// Indexed by the value of TSMagazineRequestType, so the rows must keep the order of the
// enumeration: type 5, the move, reads the sixth row. The item move has a path but a null name,
// which typeNameForType has to allow for.
constexpr std::array<TSMagazineRequestTypeRow, 11> kMagazineRequestTypes { {
    { "v1/curator/createMagazine", "TSMagazineRequestTypeCreate" },
    { "v1/curator/destroyMagazine", "TSMagazineRequestTypeDelete" },
    { "v1/curator/editMagazine", "TSMagazineRequestTypeEdit" },
    { "v1/curator/addedMagazine", "TSMagazineRequestTypeAdded" },
    { "v1/curator/removedMagazine", "TSMagazineRequestTypeRemoved" },
    { "v1/curator/moveMagazineAfterMagazine", "TSMagazineRequestTypeMoved" },
    { "v1/curator/moveItemAfterItem", nullptr },
    { "v1/curator/addContributor", "TSMagazineRequestTypeAddContributor" },
    { "v1/curator/removeContributor", "TSMagazineRequestTypeRemoveContributor" },
    { "v1/curator/acceptContributorInvite", "TSMagazineRequestTypeAcceptContributorInvite" },
    { "v1/curator/magazineContributors", "TSMagazineRequestTypeListContributors" },
} };

// Types arrive as plain integers, so both ends are checked before indexing: 10 gives the last row,
// -1 and 11 give null.
const TSMagazineRequestTypeRow* magazineRequestTypeRow(std::int32_t type)
{
    if (type < 0 || type >= std::int32_t(kMagazineRequestTypes.size()))
        return nullptr;
    return &kMagazineRequestTypes[std::size_t(type)];
}

} // namespace

TSMagazineRequest::TSMagazineRequest() = default;
TSMagazineRequest::~TSMagazineRequest() = default;

QString TSMagazineRequest::typeNameForType(std::int32_t type)
{
    const auto* row = magazineRequestTypeRow(type);
    return row && row->name ? QString::fromLatin1(row->name) : QString();
}

QString TSMagazineRequest::pathForType(std::int32_t type)
{
    const auto* row = magazineRequestTypeRow(type);
    return row ? QString::fromLatin1(row->path) : QString();
}

// A type without a row counts as changing nothing.
bool TSMagazineRequest::typeChangesState(std::int32_t type)
{
    return magazineRequestTypeRow(type) && type != TSMagazineRequestTypeListContributors;
}

// Null for a type without a path, so callers must check the result.
std::shared_ptr<TSMagazineRequest> TSMagazineRequest::requestWithMagazine(
    const std::shared_ptr<TSSection>& magazine, std::int32_t type, const platform::Value& parameters)
{
    const QString path = pathForType(type);
    if (path.isEmpty())
        return nullptr;
    const QString method = methodNameWithUserIdAppended(path);
    auto request = typeChangesState(type)
        ? requestWithMethodNamePostParameters<TSMagazineRequest>(method, parameters)
        : requestWithMethodName<TSMagazineRequest>(method, parameters);
    // The magazine is only held here and nothing of it is sent, so whatever the server needs to
    // know about it must already be in the parameters.
    request->magazine_ = magazine;
    request->type_ = type;
    request->identifier_ = uuidString();
    return request;
}

QString TSMagazineRequest::description() const
{
    return TSJSONRequest::description() + platform::format(QStringLiteral(" identifier=%@"), identifier_)
        + platform::format(QStringLiteral(" type=%@"), typeNameForType(type_))
        + platform::format(
            QStringLiteral(" magazine=%@"), magazine_ ? magazine_->description() : QStringLiteral("(null)"));
}

void TSMagazineRequest::registerCodingClass()
{
    TSJSONRequest::registerCodingClass();
    static std::once_flag once;
    std::call_once(once, [] {
        // A kept request is sent again as it was: its wire survives, not its type or magazine.
        platform::CodingRegistry::registerClass<TSMagazineRequest>(QStringLiteral("TSMagazineRequest"));
        TSNetworkRetryQueue::allowRequestClass(QStringLiteral("TSMagazineRequest"));
    });
}
