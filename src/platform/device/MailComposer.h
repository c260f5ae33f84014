#pragma once

#include "platform/base/Error.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct MailAttachment {
    QByteArray data;
    QString mimeType; // "image/jpeg"
    QString fileName;
};

// A message for the mail composer, as the caller fills it in.
struct MailMessage {
    QStringList toRecipients;
    QStringList ccRecipients;
    QStringList bccRecipients;
    QString subject;
    QString body;
    bool bodyIsHTML = false;
    std::vector<MailAttachment> attachments;
};

// How a composition ended; the platform's numbers.
enum class MailComposeResult : std::int32_t { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

// The device's mail composer: whether mail can be sent at all, and a composition that ends once
// with a result. The local form (LocalMailComposer) keeps drafts in an outbox folder; tests install
// a RecordingMailComposer. Main thread.
class MailComposer {
public:
    virtual ~MailComposer() = default;

    // The composer everyone uses: the installed one, else a LocalMailComposer.
    static std::shared_ptr<MailComposer> shared();
    // Installs a composer; null goes back to the local one.
    static void setShared(std::shared_ptr<MailComposer> composer);

    // Whether an account is set up to send from; callers offer mail only then.
    virtual bool canSendMail() const = 0;
    // Shows the message for the user to send; the completion runs exactly once, later, on the main
    // thread, with an error only for Failed.
    using Completion = std::function<void(MailComposeResult result, ErrorPtr error)>;
    virtual void compose(const MailMessage& message, Completion completion) = 0;
};

} // namespace platform
