/*
 * Builds a MIME message from a composition and saves it as a uniquely named draft file. compose()
 * makes the text on the calling thread, a global queue task writes it, and the result goes back
 * through the main queue. Both outcomes take that same way back, the early refusal included. The
 * helpers keep header values on one line and wrap bodies and attachments as base64.
 */
#include "platform/device/LocalMailComposer.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QUuid>

namespace platform {

namespace {

// A header value as RFC 2047 words when it is not plain ASCII; line breaks never pass into a header.
QByteArray headerText(const QString& text)
{
    // A line break in the value would end the header and let the rest pass as another one. Each
    // break character becomes a blank, so "a\r\nb" turns into "a", two blanks and "b".
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Plain means 0x20 to 0x7E, so a tab or other control character also causes encoding. "é" is
    // C3 A9 in UTF-8 and gives "=?UTF-8?B?w6k=?=".
    bool ascii = true;
    for (QChar c : flat)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return flat.toLatin1();
    return "=?UTF-8?B?" + flat.toUtf8().toBase64() + "?=";
}

QByteArray addressList(const QStringList& addresses)
{
    QStringList clean;
    for (const QString& address : addresses) {
        // Trimming comes first, so a line break at either end does no harm; an address with one
        // inside is left out, as is an empty one.
        const QString trimmed = address.trimmed();
        if (!trimmed.isEmpty() && !trimmed.contains(QLatin1Char('\n'))
            && !trimmed.contains(QLatin1Char('\r')))
            clean << trimmed;
    }
    return headerText(clean.join(QStringLiteral(", ")));
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // 76 characters is the longest encoded line MIME allows. 100 bytes encode to 136 characters,
    // which makes lines of 76 and 60; empty data gives no line.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

ErrorPtr failure(const QString& text)
{
    return Error::create(NSCocoaErrorDomain, NSFileWriteUnknownError, text);
}

} // namespace

LocalMailComposer::LocalMailComposer(QString outboxFolder)
    : outbox_(outboxFolder.isEmpty() ? Paths::library() + QStringLiteral("/Outbox") : std::move(outboxFolder))
{
}

QByteArray LocalMailComposer::messageText(const MailMessage& message, const QString& boundary)
{
    QByteArray text;
    text += "MIME-Version: 1.0\r\n";
    if (!message.toRecipients.isEmpty())
        text += "To: " + addressList(message.toRecipients) + "\r\n";
    if (!message.ccRecipients.isEmpty())
        text += "Cc: " + addressList(message.ccRecipients) + "\r\n";
    if (!message.bccRecipients.isEmpty())
        text += "Bcc: " + addressList(message.bccRecipients) + "\r\n";
    text += "Subject: " + headerText(message.subject) + "\r\n";
    // Mail programs that know this header open the file as a draft to be sent, not as received
    // mail.
    text += "X-Unsent: 1\r\n";
    const QByteArray bodyType = message.bodyIsHTML ? "text/html" : "text/plain";
    // Base64 keeps the body in short ASCII lines whatever its text holds. The blank line ends the
    // headers, so these bytes serve both as the rest of a simple message and as the first part of
    // a multipart one.
    const QByteArray bodyPart = "Content-Type: " + bodyType
        + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64Lines(message.body.toUtf8());
    // Without attachments the boundary goes unused, and the body's headers become the message's
    // own.
    if (message.attachments.empty())
        return text + bodyPart;
    const QByteArray b = boundary.toLatin1();
    text += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
    text += "--" + b + "\r\n" + bodyPart;
    for (const MailAttachment& attachment : message.attachments) {
        const QByteArray type = attachment.mimeType.isEmpty() ? QByteArray("application/octet-stream")
                                                              : headerText(attachment.mimeType);
        text += "--" + b + "\r\n";
        text += "Content-Type: " + type + "\r\n";
        // A double quote in the name would close the quoted parameter early, so it becomes an
        // underscore.
        text += "Content-Disposition: attachment; filename=\""
            + headerText(attachment.fileName).replace('"', '_') + "\"\r\n";
        text += "Content-Transfer-Encoding: base64\r\n\r\n" + base64Lines(attachment.data);
    }
    // The two hyphens after the boundary mark the end of the last part.
    return text + "--" + b + "--\r\n";
}

void LocalMailComposer::compose(const MailMessage& message, Completion completion)
{
    // Copied into the queued work, so it holds the completion until the result is delivered; an
    // empty completion is allowed.
    auto finish = [completion = std::move(completion)](MailComposeResult result, ErrorPtr error) {
        DispatchQueue::main()->async([completion, result, error] {
            if (completion)
                completion(result, error);
        });
    };
    if (!canSendMail_) {
        finish(MailComposeResult::Failed, failure(QStringLiteral("No mail account is set up.")));
        return;
    }
    // A new UUID for each draft keeps it from replacing an earlier one, and also makes the
    // boundary distinct.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path = outbox_ + QStringLiteral("/%1.eml").arg(id);
    // The underscore in "=_" is not in the base64 alphabet, so no encoded line can be taken for a
    // boundary.
    const QByteArray text = messageText(message, QStringLiteral("=_") + id);
    // Captures the path and text but not the composer, which may be gone before the draft is
    // written.
    DispatchQueue::global()->async([path, text, finish] {
        QString why;
        if (!writeFileAtomically(path, text, &why)) {
            TS_LOG_ERROR(QStringLiteral("Could not keep a mail draft: %1").arg(why));
            finish(MailComposeResult::Failed, failure(why));
            return;
        }
        finish(MailComposeResult::Saved, nullptr);
    });
}

} // namespace platform
