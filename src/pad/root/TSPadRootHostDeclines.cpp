/*
 * Keeps one process-wide list of declined methods in a function-local static, which both functions
 * reach on the main thread, without a lock.
 */
#include "pad/root/TSPadRootHostDeclines.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

namespace {

std::vector<TSPadRootHostDecline>& declines()
{
    static std::vector<TSPadRootHostDecline> met;
    return met;
}

} // namespace

void declineHostMethod(const char* method, int subsystem)
{
    TS_ASSERT_MAIN_THREAD();
    const QString name = QString::fromLatin1(method);
    auto& met = declines();
    // The name alone decides a repeat: a second call with another subsystem number keeps the
    // first.
    for (const auto& decline : met) {
        if (decline.method == name)
            return;
    }
    met.push_back({ name, subsystem });
    TS_LOG_INFO(platform::format(
        QStringLiteral("The tablet root does not answer %@ yet: subsystem %d brings it"), name, subsystem));
}

std::vector<TSPadRootHostDecline> declinedHostMethods()
{
    TS_ASSERT_MAIN_THREAD();
    return declines();
}
