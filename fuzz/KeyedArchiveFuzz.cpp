// Keyed archives as the reader reads its saved sections, accounts, user records and queued requests
// back from disk: nothing in a file is trusted, and a record read writes back as an archive that
// reads as the same record (archiving it again gives the same bytes).
#include "FuzzSupport.h"

#include "model/TSModelArchiving.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "net/TSNetworkRetryQueue.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/PropertyList.h"
#include "platform/base/Value.h"
#include "user/TSAccount.h"
#include "user/TSArchivedCollection.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include <QtCore/QStringList>

namespace {

// What each reader of the reader's archives allows, chosen by the input's first byte.
QStringList allowedClasses(std::uint8_t choice)
{
    static const QStringList sections = TSModelArchiveClassNames();
    static const QStringList accounts = TSAccount::archiveClassNames();
    static const QStringList requests = TSNetworkRetryQueue::allowedRequestClasses();
    switch (choice % 4) {
    case 0:
        return sections;
    case 1:
        return accounts;
    case 2:
        return requests;
    default:
        return sections + accounts + requests + QStringList { QStringLiteral("TSArchivedCollection") };
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    TSRegisterModelArchiveClasses();
    TSUser::registerArchiveClasses();
    TSAccount::registerArchiveClasses();
    TSHTTPRequest::registerCodingClass();
    TSJSONRequest::registerCodingClass();
    TSSocialRequest::registerCodingClass();
    TSArchivedCollection::registerCodingClass();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QStringList allowed = allowedClasses(data[0]);
    const QByteArray archive = fuzzsupport::bytes(data + 1, size - 1);
    platform::ErrorPtr error;
    const auto root = platform::KeyedUnarchiver::unarchiveObject(archive, allowed, &error);
    if (!root) {
        fuzzsupport::check(error != nullptr, "an archive that is refused says why");
        return 0;
    }
    platform::ErrorPtr writeError;
    const QByteArray written = platform::KeyedArchiver::archivedData(*root, &writeError);
    // A string holding a NUL reads whole; the property list under the archive cannot keep it whole,
    // so the writer refuses a record that kept one rather than cut it.
    if (written.isEmpty()) {
        const platform::Value list = platform::PropertyList::read(archive);
        if (list.isValid() && !platform::PropertyList::isValidPropertyList(list))
            return 0;
    }
    fuzzsupport::check(!written.isEmpty(), "a record read can be archived",
        writeError ? writeError->description() : QString());
    platform::ErrorPtr readError;
    const auto again = platform::KeyedUnarchiver::unarchiveObject(written, allowed, &readError);
    fuzzsupport::check(
        again != nullptr, "what was archived reads back", readError ? readError->description() : QString());
    fuzzsupport::check(platform::KeyedArchiver::archivedData(*again) == written,
        "a record read back archives to the same bytes");
    return 0;
}
