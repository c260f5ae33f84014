#pragma once

#include "platform/device/MailComposer.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Image;
}
class TSFeed;
class TSItem;
class TSSection;

// The mails the system's composer is handed: an item shared by e-mail (the formatter's subject and
// HTML body, the person's note above it, the screen's picture attached), an invitation to contribute
// to a magazine, and an issue report of the internal tools. Nothing is kept between builds.
class TSEmailController {
public:
    // The composers a share can ask for: the system's (also for 0 and anything unknown) and ours.
    static constexpr std::uint32_t kSystemComposer = 1;
    static constexpr std::uint32_t kInAppComposer = 2;
    // Ours only when it was asked for and can carry the item.
    static std::uint32_t resolveMailComposerTypeForType(std::uint32_t type, bool inAppCanSendItem);

    static platform::MailMessage mailMessageForItem(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<platform::Image>& screenImage,
        bool isCover, const QStringList& emailAddresses, const QString& bodyText);
    static platform::MailMessage inviteToContributeMailMessageForMagazine(
        const std::shared_ptr<TSSection>& magazine, const std::shared_ptr<platform::Image>& screenImage,
        const QString& inviteURLString, const QString& sectionURLString);
    static platform::MailMessage shareIssueMailMessage(const QString& remoteKey, const QString& summary,
        const QString& issueURLString, const std::shared_ptr<platform::Image>& screenshot);

    // The picture as a JPEG of quality 0.7; none for no picture.
    static std::optional<platform::MailAttachment> jpegAttachment(
        const std::shared_ptr<platform::Image>& image, const QString& fileName);
};
