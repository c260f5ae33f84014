#pragma once

#include <QtCore/QString>
#include <QtCore/QtMessageHandler>

#include <vector>

namespace testsupport {

// Collects what Qt's logging functions (qWarning, qCritical, ...) print while it lives, from any
// thread, instead of printing it. One at a time.
class MessageCapture {
public:
    struct Message {
        QtMsgType type;
        QString text;
    };

    MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    ~MessageCapture();

    std::vector<Message> messages() const;
    // Whether a message of the type (QtWarningMsg, QtCriticalMsg, ...) contains the text.
    bool contains(QtMsgType type, const QString& text) const;

private:
    QtMessageHandler previous_;
};

} // namespace testsupport
