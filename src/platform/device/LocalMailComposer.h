#pragma once

#include "platform/device/MailComposer.h"

#include <QtCore/QString>

namespace platform {

// Mail on a desktop without a mail account of ours: can-send is a switch, off until someone turns it
// on (the setting of a machine where the user set mail up). A composition is kept as a draft, an
// RFC 5322 message file in the outbox folder (Library/Outbox unless given), written off the main
// thread; it ends Saved, or Failed when the draft could not be written or mail cannot be sent.
class LocalMailComposer final : public MailComposer {
public:
    explicit LocalMailComposer(QString outboxFolder = QString());

    bool canSendMail() const override { return canSendMail_; }
    void setCanSendMail(bool can) { canSendMail_ = can; }
    const QString& outboxFolder() const { return outbox_; }

    void compose(const MailMessage& message, Completion completion) override;

    // The message as the file holds it (MIME, UTF-8, attachments in base64); exposed for tests.
    static QByteArray messageText(const MailMessage& message, const QString& boundary);

private:
    QString outbox_;
    bool canSendMail_ = false;
};

} // namespace platform
