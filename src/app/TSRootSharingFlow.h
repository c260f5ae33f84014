#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace platform {
class Image;
}
class TSItem;
class TSRemoteImage;
class TSRootFlowHost;
class TSSection;

// Which composer an e-mail share asks for.
enum TSMailComposerType : std::uint32_t {
    TSMailComposerTypeUnspecified = 0,
    TSMailComposerTypeSystem = 1,
    TSMailComposerTypeInApp = 2,
};

// Sharing an item by e-mail or text message, inviting someone to contribute to a magazine, and
// saving an item's image to the photo album. A share whose link is still long first asks the URL
// shortener and runs again when the short link exists; a shortener that keeps asking for another
// round is given up after kMaxShorteningRounds, and the share goes on with the link it has. Main
// thread.
class TSRootSharingFlow : public platform::Object {
public:
    static constexpr int kMaxShorteningRounds = 2;

    explicit TSRootSharingFlow(TSRootFlowHost& host);
    QString className() const override { return QStringLiteral("TSRootSharingFlow"); }

    void presentMailComposeViewControllerForItem(const std::shared_ptr<TSItem>& item,
        std::uint32_t mailComposerType = TSMailComposerTypeUnspecified,
        const QStringList& emailAddresses = {}, const QString& bodyText = QString(),
        const QString& fromContext = QString());
    void presentMessageComposeViewControllerForItem(const std::shared_ptr<TSItem>& item);
    void presentInviteToContributeEmailViewControllerForMagazine(const std::shared_ptr<TSSection>& magazine,
        const QString& inviteURLString = QString(), const QString& sectionURLString = QString());
    void showNoEmailAccountAlert();

    static bool canSaveItemImageToCameraRoll(const std::shared_ptr<TSItem>& item);
    void saveItemImageToCameraRoll(const std::shared_ptr<TSItem>& item);
    void saveRemoteImageToCameraRoll(const std::shared_ptr<TSRemoteImage>& remoteImage);
    void saveImageToCameraRoll(const std::shared_ptr<platform::Image>& image);
    // The image scaled down to fit the share's box (500 points on a tablet, 460 on a phone).
    std::shared_ptr<platform::Image> shareByEmailScaledImageForImage(
        const std::shared_ptr<platform::Image>& image) const;

private:
    void presentMail(const std::shared_ptr<TSItem>& item, std::uint32_t type, const QStringList& addresses,
        const QString& body, const QString& context, int round);
    void presentMessage(const std::shared_ptr<TSItem>& item, int round);
    void presentSystemMail(
        const std::shared_ptr<TSItem>& item, const QStringList& addresses, const QString& body);

    TSRootFlowHost& host_;
};
