// The user record the sync pulls from the service (JSON: the user's accounts, magazines, sections,
// mutes, push settings and revisioned states), merged into the current user: nothing in it is
// trusted, what the device would push back afterwards is still JSON, and the revisions that order
// the two copies are ordered by an order (antisymmetric, transitive, its equal revisions alike).
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "platform/base/JSON.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

void collectStrings(const platform::Value& value, QStringList& strings)
{
    if (strings.size() >= 12)
        return;
    if (value.isString()) {
        strings << value.toString();
    } else if (value.isArray()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collectStrings(value.at(i), strings);
    } else if (value.isDictionary()) {
        for (const auto& [key, member] : value.entries()) {
            strings << key;
            collectStrings(member, strings);
        }
    }
}

int sign(int n)
{
    return (n > 0) - (n < 0);
}

void checkRevisionOrder(const QStringList& revisions)
{
    const auto compare
        = [](const QString& a, const QString& b) { return sign(TSUserSyncManager::compareRevisions(a, b)); };
    for (const QString& a : revisions) {
        fuzzsupport::check(compare(a, a) == 0, "a revision equals itself", a);
        for (const QString& b : revisions) {
            fuzzsupport::check(compare(a, b) == -compare(b, a), "revisions compare antisymmetrically",
                a + QStringLiteral(" | ") + b);
            for (const QString& c : revisions) {
                if (compare(a, b) <= 0 && compare(b, c) <= 0)
                    fuzzsupport::check(compare(a, c) <= 0, "the order of revisions is transitive",
                        a + QStringLiteral(" | ") + b + QStringLiteral(" | ") + c);
                if (compare(a, b) == 0 && compare(b, c) == 0)
                    fuzzsupport::check(compare(a, c) == 0, "equal revisions are alike",
                        a + QStringLiteral(" | ") + b + QStringLiteral(" | ") + c);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    fuzzsupport::installReaderLayers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::Value record
        = platform::JSON::parse(fuzzsupport::bytes(data, size), platform::JSON::Fragments::Allowed);

    QStringList revisions;
    collectStrings(record, revisions);
    if (const auto user = TSUser::currentUser())
        revisions << user->tessaryAccountRevisionID();
    checkRevisionOrder(revisions);

    // What the pull hands over: the record's "userInfo", or a record standing alone.
    const platform::Value userInfo = record.value(QStringLiteral("userInfo")).isDictionary()
        ? record.value(QStringLiteral("userInfo"))
        : record;
    if (!userInfo.isDictionary())
        return 0;
    const auto sync = TSUserSyncManager::syncManager();
    sync->updateCurrentUserWithServerUserDict(userInfo);
    TSUserSyncManager::syncedUserDataDictFromServerUserDict(userInfo);
    const platform::Value state = sync->currentUserStateDictionary();
    QString error;
    fuzzsupport::check(!platform::JSON::write(state, {}, &error).isEmpty() || !state.isValid(),
        "the state the device would push back is JSON",
        error + QLatin1Char('\n') + fuzzsupport::describe(state));
    sync->cancelRequests();
    fuzzsupport::drainMainThread();
    return 0;
}
