/*
 * Opens mail and message composers for an item, sends magazine invites and saves images to the
 * photo album, with alerts, progress and feedback shown through the host. The mail and message
 * shares run in passes: a pass that starts a shortening returns early, and the shortener's
 * callback calls the same private method again with a higher round until a composer opens. The
 * invite re-enters itself in the same way, with the generated link as an argument. Saving narrows
 * from item to remote image to decoded image. Callbacks that come back to the flow hold it weakly
 * and do nothing once it is gone.
 */
#include "app/TSRootSharingFlow.h"

#include "app/TSRootFlowHost.h"
#include "app/TSURLShortening.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/TSUsageLogging.h"
#include "images/TSAnimatedImage.h"
#include "images/TSImageCache.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "net/TSHTTPRequest.h"
#include "social/TSEmailController.h"
#include "user/TSSocialController.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MailComposer.h"
#include "platform/device/MessageComposer.h"
#include "platform/device/PhotoAlbum.h"
#include "platform/graphics/Image.h"

namespace {

// The photo service whose pictures may not be saved.
const QString kPhotoServiceWebDomain = QStringLiteral("500px.com");

// False when there is no shared composer as well as when the composer cannot send, so a true
// answer also means that shared() returned a composer.
bool systemCanSendMail()
{
    const auto composer = platform::MailComposer::shared();
    return composer && composer->canSendMail();
}

// Falls back from the short link to the source link, which is how a message can still carry a link
// after the shortening rounds are used up. Empty for a null item.
QString shareLinkOf(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return QString();
    return item->shortURLString().isEmpty() ? item->sourceURLString() : item->shortURLString();
}

} // namespace

TSRootSharingFlow::TSRootSharingFlow(TSRootFlowHost& host)
    : host_(host)
{
}

void TSRootSharingFlow::showNoEmailAccountAlert()
{
    host_.showAlert(TSLocString(QStringLiteral("NO_EMAIL_ACCOUNT_ERROR_TITLE")),
        TSLocString(QStringLiteral("NO_EMAIL_ACCOUNT_ERROR_MSG")), TSLocString(QStringLiteral("OK_BUTTON")),
        {}, {});
}

// Enters the passes at round 0, the one that announces the share to the host. Higher rounds come
// from the shortening callback.
void TSRootSharingFlow::presentMailComposeViewControllerForItem(const std::shared_ptr<TSItem>& item,
    std::uint32_t mailComposerType, const QStringList& emailAddresses, const QString& bodyText,
    const QString& fromContext)
{
    TS_ASSERT_MAIN_THREAD();
    presentMail(item, mailComposerType, emailAddresses, bodyText, fromContext, 0);
}

// One pass of a mail share: it either starts a shortening and returns, or goes on to a composer.
// With kMaxShorteningRounds at 2, rounds 0 and 1 may ask the shortener, and round 2 logs a warning
// and composes with the link at hand. A failed shortening of a shown section's link jumps to round
// 3, which composes without that warning.
void TSRootSharingFlow::presentMail(const std::shared_ptr<TSItem>& item, std::uint32_t type,
    const QStringList& addresses, const QString& body, const QString& context, int round)
{
    if (!item)
        return;
    // Section items never use the in-app composer, so the host is not even asked about them.
    const bool sectionItem = static_cast<bool>(std::dynamic_pointer_cast<TSSectionItem>(item));
    const bool inAppCanSend = !sectionItem && host_.canSendInAppMailForItem(item);
    // This exit comes before the host hears that a composer will show, so it has no matching "did
    // hide" call to make.
    if (!systemCanSendMail() && !inAppCanSend) {
        showNoEmailAccountAlert();
        return;
    }
    // The in-app composer needs both a request for it and the host's consent.
    // TSMailComposerTypeUnspecified therefore resolves to the system composer.
    const std::uint32_t resolved = type == TSMailComposerTypeInApp && inAppCanSend ? TSMailComposerTypeInApp
                                                                                   : TSMailComposerTypeSystem;
    // Later rounds continue the same share, so the announcement and the popover's dismissal must
    // not be repeated for them.
    if (round == 0) {
        host_.willShowMailComposeViewForItem(item);
        host_.dismissPopoverAnimated(true);
    }

    // A section item shares its section's link; any other item shares the shown section's link only
    // when the system composer will carry it and the network can make it.
    const auto feed = host_.selectedFeed();
    const auto shortener = host_.urlShortener();
    bool started = false;
    if (round < kMaxShorteningRounds && shortener) {
        // The shown section's link only dresses the footer: without it the mail names the home page
        // and still opens. A section item's mail is its section's link, so it waits for it.
        const auto retry = [weak = weakFrom(this), item, type, addresses, body, context, round, sectionItem](
                               const platform::ErrorPtr& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The share ends here without a composer, so didHideMailComposeView answers the
            // willShowMailComposeViewForItem call of round 0.
            if (error && sectionItem) {
                self->host_.stopShowingURLShorteningProgressView(QString());
                self->host_.showURLShorteningAlertViewForError(error);
                self->host_.didHideMailComposeView();
                return;
            }
            // The whole pass runs again, so the ability to send mail and the selected feed are
            // read afresh instead of being carried over from the earlier pass.
            self->presentMail(
                item, type, addresses, body, context, error ? kMaxShorteningRounds + 1 : round + 1);
        };
        if (sectionItem)
            started = shortener->tryShortenURLForItem(item, retry);
        else if (host_.isNetworkReachable() && feed && feed->section() && feed->section()->canShare()
            && resolved == TSMailComposerTypeSystem)
            started = shortener->tryShortenURLForSection(feed->section(), retry);
    } else if (round == kMaxShorteningRounds) {
        TS_LOG_WARNING(
            QStringLiteral("Gave up shortening the link of a mail share after %1 rounds").arg(round));
    }
    // The callback now owns the rest of the share; composing here as well would open a composer
    // before the link is ready.
    if (started) {
        host_.tryStartShowingURLShorteningProgressView();
        return;
    }
    // Passes that go on to compose come through here, so a progress view put up by an earlier
    // round is taken down before the composer appears.
    host_.stopShowingURLShorteningProgressView(QString());

    if (resolved == TSMailComposerTypeInApp) {
        host_.presentInAppMailComposeForItem(item, addresses, body, context);
        QString from = context;
        // An empty context is filled in for the usage event only; the composer above received it
        // as given. A selected item wins over a selected feed, and with neither of them the origin
        // stays empty.
        if (from.isEmpty())
            from = host_.selectedItem() ? QStringLiteral("detailViewActionSheet")
                : feed                  ? QStringLiteral("timelineViewActionSheet")
                                        : QString();
        if (const auto logger = TSUsageLogging::sharedLogger()) {
            TSUsageEventDescription event;
            event.debugIdentifier = QStringLiteral("customEmailComposerShown");
            event.interactionData.set(QStringLiteral("from"), from);
            logger->tryAddUsageEvent(event);
            logger->logMetricEvent(QStringLiteral("p2pDidShow"), 0, 1.0f);
        }
        // Written to the user defaults, so the mark outlives this flow object.
        platform::UserDefaults::standard()->setBool(QStringLiteral("PeerToPeerInterfaceHasBeenOpened"), true);
        return;
    }
    presentSystemMail(item, addresses, body);
}

// Builds the message from the item and the host's current screen and feed, then hands it to the
// platform composer. Both are read at this point, after any shortening has finished.
void TSRootSharingFlow::presentSystemMail(
    const std::shared_ptr<TSItem>& item, const QStringList& addresses, const QString& body)
{
    const auto composer = platform::MailComposer::shared();
    if (!composer)
        return;
    const platform::MailMessage message = TSEmailController::mailMessageForItem(item, host_.selectedFeed(),
        host_.shareByEmailImageForCurrentScreen(), host_.shouldPresentCoverStyleEmailComposer(), addresses,
        body);
    // The host first hears that the composer is hidden, then gets the result as a plain integer.
    // The composer's error is not passed on.
    composer->compose(
        message, [weak = weakFrom(this)](platform::MailComposeResult result, const platform::ErrorPtr&) {
            if (const auto self = weak.lock()) {
                self->host_.didHideMailComposeView();
                self->host_.mailComposeControllerDidFinishWithResult(static_cast<std::int32_t>(result));
            }
        });
}

void TSRootSharingFlow::presentMessageComposeViewControllerForItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    presentMessage(item, 0);
}

// One pass of a message share, counted like the mail passes but with a stricter failure rule: a
// shortening error ends the share with an alert instead of composing with the long link.
void TSRootSharingFlow::presentMessage(const std::shared_ptr<TSItem>& item, int round)
{
    // Checked in each pass, before the host is told anything. A device that cannot send text gets
    // no alert and no composer.
    const auto composer = platform::MessageComposer::shared();
    if (!item || !composer || !composer->canSendText())
        return;
    if (round == 0)
        host_.willShowMessageComposeViewForItem(item);
    const auto shortener = host_.urlShortener();
    // The round is tested first, so at round 2 the shortener is no longer called and control falls
    // through to the composer. A false answer from the shortener falls through in the same way.
    if (round < kMaxShorteningRounds && shortener
        && shortener->tryShortenURLForItem(
            item, [weak = weakFrom(this), item, round](const platform::ErrorPtr& error) {
                const auto self = weak.lock();
                if (!self)
                    return;
                // Taken down before the next pass, which puts it up again if it starts another
                // shortening.
                self->host_.stopShowingURLShorteningProgressView(QString());
                if (!error) {
                    self->presentMessage(item, round + 1);
                    return;
                }
                self->host_.showAlert(TSLocString(QStringLiteral("MESSAGE_SHARE_ERROR_TITLE")),
                    TSLocString(QStringLiteral("MESSAGE_SHARE_ERROR_MSG")),
                    TSLocString(QStringLiteral("OK_BUTTON")), {}, {});
                // Closes the bracket opened by willShowMessageComposeViewForItem in round 0, since
                // no composer will do it.
                self->host_.didHideMessageComposeView();
            })) {
        host_.tryStartShowingURLShorteningProgressView();
        return;
    }
    platform::TextMessage message;
    message.body = TSSocialController::shouldUseAuthorAttributionShareTextForItem(item)
        ? TSSocialController::authorAttributionShareTextForItem(item)
        : TSSocialController::combinedTextForTitle(item->contentTitle(), shareLinkOf(item), 0x7FFFFFFF);
    composer->compose(message, [weak = weakFrom(this)](platform::MessageComposeResult result) {
        if (const auto self = weak.lock()) {
            self->host_.didHideMessageComposeView();
            self->host_.messageComposeViewControllerDidFinishWithResult(static_cast<std::int32_t>(result));
        }
    });
}

// Runs in up to two passes. Without an invite link it checks mail and network, asks for a link and
// returns; the callback calls it again with the link, and that pass repeats both checks before it
// composes.
void TSRootSharingFlow::presentInviteToContributeEmailViewControllerForMagazine(
    const std::shared_ptr<TSSection>& magazine, const QString& inviteURLString,
    const QString& sectionURLString)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return;
    if (!systemCanSendMail()) {
        showNoEmailAccountAlert();
        return;
    }
    // There is no error object for a missing connection at this point, so the alert is asked for
    // with null.
    if (!host_.isNetworkReachable()) {
        host_.showURLShorteningAlertViewForError(nullptr);
        return;
    }
    // An invite link means that the second pass has been reached or that the caller already had
    // one. The progress view is stopped in either case.
    if (!inviteURLString.isEmpty()) {
        host_.stopShowingURLShorteningProgressView(QString());
        const platform::MailMessage message = TSEmailController::inviteToContributeMailMessageForMagazine(
            magazine, host_.shareByEmailImageForCurrentScreen(), inviteURLString, sectionURLString);
        // systemCanSendMail has already established that the shared composer exists. The result is
        // ignored, as this path never announced a composer to the host.
        platform::MailComposer::shared()->compose(
            message, [](platform::MailComposeResult, const platform::ErrorPtr&) {});
        return;
    }
    const auto shortener = host_.urlShortener();
    if (!shortener)
        return;
    // The callback runs this again only with an invite link, so it cannot loop.
    shortener->generateInviteToContributeURLForMagazine(magazine,
        [weak = weakFrom(this), magazine](
            const QString& invite, const QString& sectionURL, const platform::ErrorPtr& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The link decides, not the error: with a non-empty invite the error is not looked at.
            if (!invite.isEmpty()) {
                self->presentInviteToContributeEmailViewControllerForMagazine(magazine, invite, sectionURL);
                return;
            }
            self->host_.stopShowingURLShorteningProgressView(QString());
            self->host_.showURLShorteningAlertViewForError(error);
        });
    host_.tryStartShowingURLShorteningProgressView();
}

// A picture qualifies by its type alone, while a post must also have a content image. Saving can
// therefore still meet a picture without an image, which saveRemoteImageToCameraRoll answers with
// the error text.
bool TSRootSharingFlow::canSaveItemImageToCameraRoll(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return false;
    const bool picture = static_cast<bool>(std::dynamic_pointer_cast<TSPicture>(item));
    const bool postWithImage = std::dynamic_pointer_cast<TSPost>(item) && item->contentImage();
    if (!picture && !postWithImage)
        return false;
    QString host = platform::URL(item->sourceURLString()).host().toLower();
    if (host.startsWith(QStringLiteral("www.")))
        host = host.mid(4);
    return host != kPhotoServiceWebDomain;
}

// A missing image is reported as an assertion failure, but the call still goes on with null so
// that the person gets the error feedback.
void TSRootSharingFlow::saveItemImageToCameraRoll(const std::shared_ptr<TSItem>& item)
{
    const auto image = item ? item->contentImage() : nullptr;
    if (!image)
        TS_ASSERTION_FAILURE(QStringLiteral("User attempted to save nil contentImage from item %1")
                                 .arg(item ? item->description() : QStringLiteral("(null)")));
    saveRemoteImageToCameraRoll(image);
}

void TSRootSharingFlow::saveRemoteImageToCameraRoll(const std::shared_ptr<TSRemoteImage>& remoteImage)
{
    TS_ASSERT_MAIN_THREAD();
    // Logged before the image is checked, so the event counts attempts and not successful saves.
    if (const auto logger = TSUsageLogging::sharedLogger()) {
        TSUsageEventDescription event;
        event.debugIdentifier = QStringLiteral("saveImageToDevice");
        logger->tryAddUsageEvent(event);
    }
    if (!remoteImage) {
        host_.showUserFeedbackText(TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL_ERROR")), 0, true);
        return;
    }
    // The same size is used for the cache lookup and for the download address, so both paths aim
    // at the largest picture available.
    const std::uint32_t size = remoteImage->largestAvailableURLImageSize();
    std::shared_ptr<platform::Image> image;
    if (const auto cache = TSImageCache::sharedCache()) {
        const auto cached = cache->existingImageForRemoteImage(remoteImage, size);
        image = std::dynamic_pointer_cast<platform::Image>(cached);
        // The album call takes a still platform::Image, so an animated picture is saved as its
        // first frame, index 0.
        if (!image)
            if (const auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(cached))
                image = animated->imageLazilyCachedAtIndex(0);
    }
    // A cached image skips the progress text and goes straight to the album.
    if (image) {
        saveImageToCameraRoll(image);
        return;
    }
    host_.showUserFeedbackText(TSLocString(QStringLiteral("SAVING_TO_CAMERA_ROLL_PROGRESS")), 0, false);
    const platform::URL url(remoteImage->urlStringForImageSize(size));
    if (!url.isValid()) {
        host_.showUserFeedbackText(TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL_ERROR")), 0, true);
        return;
    }
    const auto request = TSHTTPRequest::requestWithURL<TSHTTPRequest>(url);
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        if (!self)
            return;
        // A request error and data that does not decode both end as null and share the one error
        // text below.
        const auto downloaded = finished && !finished->error()
            ? platform::Image::createWithData(finished->result().toData())
            : nullptr;
        if (downloaded)
            self->saveImageToCameraRoll(downloaded);
        else
            self->host_.showUserFeedbackText(
                TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL_ERROR")), 0, true);
    });
}

// The last step for cached and downloaded images alike. A null image or a missing album is
// reported at once; otherwise the success text waits for the album's own answer.
void TSRootSharingFlow::saveImageToCameraRoll(const std::shared_ptr<platform::Image>& image)
{
    const auto album = platform::PhotoAlbum::shared();
    if (!image || !album) {
        host_.showUserFeedbackText(TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL_ERROR")), 0, true);
        return;
    }
    album->saveImage(image, [weak = weakFrom(this)](const platform::ErrorPtr& error) {
        const auto self = weak.lock();
        if (!self)
            return;
        if (error)
            self->host_.showUserFeedbackText(
                TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL_ERROR")), 0, true);
        else
            self->host_.showUserFeedbackText(TSLocString(QStringLiteral("SAVED_TO_CAMERA_ROLL")), 0, false);
    });
}

std::shared_ptr<platform::Image> TSRootSharingFlow::shareByEmailScaledImageForImage(
    const std::shared_ptr<platform::Image>& image) const
{
    if (!image)
        return nullptr;
    const float box = host_.isPhone() ? 460.0f : 500.0f;
    const platform::Size size = image->size();
    // Both sides must fit for the image to come back unchanged, as the same object. On a phone 460
    // by 300 is returned as it is, while 461 by 300 goes to the scaler.
    if (size.width <= box && size.height <= box)
        return image;
    return imageScaledWithinSize(image, platform::Size(box, box), 0);
}
