/*
 * Builds complete mail messages as plain values for a composer to show; nothing is sent from here.
 * Item mails get their subject and body from a TSEmailFormatter, while invitations and issue
 * reports are filled into formats directly. All three pass their picture through jpegAttachment,
 * and a picture that is missing or cannot be encoded leaves the mail without an attachment instead
 * of stopping it.
 */
#include "social/TSEmailController.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"
#include "social/TSEmailFormatter.h"

#include "foundation/TSStringManager.h"
#include "platform/base/Format.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDestination.h"

std::uint32_t TSEmailController::resolveMailComposerTypeForType(std::uint32_t type, bool inAppCanSendItem)
{
    // Type 2 gives 2 only together with inAppCanSendItem; type 2 without it, and types 0, 1 or 7,
    // all give 1.
    return type == kInAppComposer && inAppCanSendItem ? kInAppComposer : kSystemComposer;
}

std::optional<platform::MailAttachment> TSEmailController::jpegAttachment(
    const std::shared_ptr<platform::Image>& image, const QString& fileName)
{
    if (!image)
        return std::nullopt;
    QByteArray data;
    // The destination writes into data through the pointer, so data has to outlive it and is
    // complete only once finalize has succeeded.
    auto destination = platform::ImageDestination::createWithData(&data, platform::ImageType::JPEG, 1);
    if (!destination)
        return std::nullopt;
    destination->addImage(image->uprightBitmap(), { .lossyCompressionQuality = 0.7f });
    if (!destination->finalize())
        return std::nullopt;
    return platform::MailAttachment { data, QStringLiteral("image/jpeg"), fileName };
}

platform::MailMessage TSEmailController::mailMessageForItem(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<platform::Image>& screenImage, bool isCover,
    const QStringList& emailAddresses, const QString& bodyText)
{
    platform::MailMessage message;
    const auto formatter = TSEmailFormatter::emailFormatterForItem(item, feed);
    // Must come before the subject or body is read: the formatter keeps its first result, and a
    // later change of the cover flag would not reach it.
    formatter->setIsCover(isCover);
    message.subject = formatter->subjectLine();
    message.body = formatter->bodyWithPrependedText(bodyText);
    message.bodyIsHTML = true;
    message.toRecipients = emailAddresses;
    if (auto picture = jpegAttachment(screenImage, QStringLiteral("TessaryCover.jpg")))
        message.attachments.push_back(std::move(*picture));
    return message;
}

platform::MailMessage TSEmailController::inviteToContributeMailMessageForMagazine(
    const std::shared_ptr<TSSection>& magazine, const std::shared_ptr<platform::Image>& screenImage,
    const QString& inviteURLString, const QString& sectionURLString)
{
    platform::MailMessage message;
    // Without a magazine the caller gets an empty message, with neither subject nor recipients.
    if (!magazine)
        return message;
    const auto author = magazine->author();
    const QString authorName = author ? author->displayName() : QString();
    // Names and links come from the service: they stand in the HTML escaped.
    const auto safe = [](const QString& text) { return TSEmailFormatter::escapedHTML(text); };
    // The subject is plain text and takes the names as they are; escaping them here would show
    // entities to the reader. The body below is HTML and takes them escaped.
    message.subject
        = platform::format(TSLocString(QStringLiteral("EMAIL_INVITE_TO_CONTRUBUTE_SUBJECT_FORMAT")),
            { authorName, magazine->displayName() });
    // The format takes each address twice in a row, so the arguments have to stay in this order:
    // author, magazine, invitation twice, section twice.
    message.body = platform::format(TSLocString(QStringLiteral("EMAIL_INVITE_TO_CONTRUBUTE_BODY_FORMAT")),
        { safe(authorName), safe(magazine->displayName()), safe(inviteURLString), safe(inviteURLString),
            safe(sectionURLString), safe(sectionURLString) });
    message.bodyIsHTML = true;
    if (auto picture = jpegAttachment(screenImage, QStringLiteral("screenimage.jpg")))
        message.attachments.push_back(std::move(*picture));
    return message;
}

platform::MailMessage TSEmailController::shareIssueMailMessage(const QString& remoteKey,
    const QString& summary, const QString& issueURLString, const std::shared_ptr<platform::Image>& screenshot)
{
    platform::MailMessage message;
    message.subject = platform::format(QStringLiteral("[JIRA] (%@) %@"), { remoteKey, summary });
    // Unlike the other two mails, this one does not set bodyIsHTML: its lines are parted by
    // newlines and its values go in unescaped.
    message.body = platform::format(QStringLiteral("\n\n%@\n%@"), { summary, issueURLString });
    if (auto picture = jpegAttachment(screenshot, QStringLiteral("screenimage.jpg")))
        message.attachments.push_back(std::move(*picture));
    return message;
}
