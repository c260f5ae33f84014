/*
 * Routes Qt's log messages into one process-wide list while a MessageCapture lives, because the
 * handler Qt takes is a plain function that carries no object. One mutex guards the list, since
 * any thread may log while a test reads.
 */
#include "support/MessageCapture.h"

#include <mutex>

namespace testsupport {

namespace {

std::mutex& captureMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<MessageCapture::Message>& captured()
{
    static std::vector<MessageCapture::Message> messages;
    return messages;
}

void capture(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    std::lock_guard lock(captureMutex());
    captured().push_back({ type, text });
}

} // namespace

MessageCapture::MessageCapture()
{
    {
        // Emptied before the handler goes in, so messages kept from an earlier capture cannot
        // satisfy this one's checks.
        std::lock_guard lock(captureMutex());
        captured().clear();
    }
    previous_ = qInstallMessageHandler(capture);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(previous_);
}

std::vector<MessageCapture::Message> MessageCapture::messages() const
{
    std::lock_guard lock(captureMutex());
    return captured();
}

bool MessageCapture::contains(QtMsgType type, const QString& text) const
{
    std::lock_guard lock(captureMutex());
    for (const auto& message : captured()) {
        if (message.type == type && message.text.contains(text))
            return true;
    }
    return false;
}

} // namespace testsupport
