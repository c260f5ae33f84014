// TSMagazineController: flipping items and device pictures into magazines, removing items, the
// covers, and promoting a magazine on other services.
#include "magazines/TSMagazineController.h"

#include "magazines/TSPendingDeviceImageFlips.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "net/TSJSONRequest.h"
#include "net/TSNetworkRetryQueue.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

#include "foundation/URLUtility.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDestination.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

constexpr float kDeviceImageJPEGQuality = 0.7f;
// How long promoteMagazine waits, once its request has ended, before it posts the relogin
// notification. A flip posts it at once.
constexpr double kPromoteReloginDelay = 2.0;

QString flipMethod(const QString& path)
{
    return TSHTTPRequest::methodNameWithUserIdAppended(path);
}

platform::Value flipTargetList(const QStringList& targets)
{
    platform::Value::Array list;
    for (const QString& target : targets)
        list.append(target);
    return list.build();
}

// A POST of the parameters as the form body, followed by any further form entries.
std::shared_ptr<TSJSONRequest> flipPostRequest(
    const QString& path, const platform::Value::Dictionary& parameters, const QString& moreBody = QString())
{
    auto request = TSHTTPRequest::requestWithMethodNamePostParameters<TSJSONRequest>(
        flipMethod(path), parameters.build());
    // moreBody is appended as it stands, so it must already be form-encoded. The separator goes in
    // only when the parameters gave a body: "text=hi" and "a=b" become "text=hi&a=b", while an
    // empty body becomes just "a=b".
    if (!moreBody.isEmpty()) {
        QByteArray body = request->postBodyData();
        if (!body.isEmpty())
            body.append('&');
        body.append(moreBody.toUtf8());
        request->setPostBodyData(body);
    }
    return request;
}

// Posts whatever list it is given, so callers check first that some service really asked for a new
// login.
void postReloginNotification(const QStringList& services)
{
    platform::NotificationCenter::defaultCenter().post(kTSRequestReceivedReloginResponseNotification, {},
        platform::Value::Dictionary {
            { kTSRequestReceivedReloginResponseServiceIdentifiers, flipTargetList(services) } }
            .build());
}

// Boils the answer for each target down to its success flag, the form the delegate expects. For
// example { "a": { "success": true, "numberOfItems": 3 } } becomes { "a": true }.
platform::Value successForTargets(const platform::Value& responses)
{
    platform::Value::Dictionary result;
    for (const auto& [target, response] : responses.entries())
        result.set(target, response.value(QStringLiteral("success")).toBool());
    return result.build();
}

// Encodes the picture as a single JPEG. An empty result stands both for a null image and for an
// encoding that failed.
QByteArray deviceImageJPEG(const std::shared_ptr<platform::Image>& image)
{
    QByteArray data;
    if (!image)
        return data;
    auto destination = platform::ImageDestination::createWithData(&data, platform::ImageType::JPEG, 1);
    platform::ImageDestination::Properties properties;
    properties.lossyCompressionQuality = kDeviceImageJPEGQuality;
    // The compression quality is the only property set and no orientation goes with the picture,
    // so the pixels themselves have to be upright.
    destination->addImage(image->uprightBitmap(), properties);
    // Drops what a failed encoding may already have written, so that half a JPEG is not taken for
    // a picture.
    if (!destination->finalize())
        data.clear();
    return data;
}

} // namespace

// --- Parameters ----------------------------------------------------------------------------------------

platform::Value::Dictionary TSMagazineController::parametersForFlippedItem(const ItemPtr& item,
    const FeedPtr& feed, const QString& comment, const QStringList& shareTargetIdentifiers)
{
    // Only what is known is sent: an empty address, remote ID, section identifier or comment
    // leaves its key out, and item and feed may be null. "target" is set even when the list is
    // empty. An item with an address but no remote ID, flipped without feed or comment, gives just
    // "url" and "target".
    platform::Value::Dictionary parameters;
    if (item && !item->sourceURLString().isEmpty())
        parameters.set(QStringLiteral("url"), item->sourceURLString());
    if (item && !item->remoteID().isEmpty())
        parameters.set(QStringLiteral("oid"), item->remoteID());
    if (feed && feed->section() && !feed->section()->identifier().isEmpty())
        parameters.set(QStringLiteral("sectionid"), feed->section()->identifier());
    if (!comment.isEmpty())
        parameters.set(QStringLiteral("text"), comment);
    parameters.set(QStringLiteral("target"), flipTargetList(shareTargetIdentifiers));
    return parameters;
}

platform::Value::Dictionary TSMagazineController::parametersForFlippedItem(const ItemPtr& item,
    const FeedPtr& feed, const QString& magazineTarget, const QString& comment,
    const QStringList& shareTargetIdentifiers)
{
    // Works on a copy, because the caller's list is also what the delegate gets back, without the
    // magazine's own target.
    QStringList targets = shareTargetIdentifiers;
    // The test is for null, not for empty: a null target adds nothing, while an empty string that
    // is not null would be appended. Share targets ["a"] with magazine target "m" give ["a", "m"].
    if (!magazineTarget.isNull())
        targets << magazineTarget;
    return parametersForFlippedItem(item, feed, comment, targets);
}

platform::Value::Dictionary TSMagazineController::parametersForMagazine(
    const MagazinePtr& magazine, const QString& comment, const QStringList& shareTargetIdentifiers)
{
    // Uses the same keys as a flipped item, but "url" is the magazine's short address and no
    // magazine target is added: the post goes to the chosen share targets alone.
    platform::Value::Dictionary parameters;
    if (magazine && !magazine->shortURLString().isEmpty())
        parameters.set(QStringLiteral("url"), magazine->shortURLString());
    if (!comment.isEmpty())
        parameters.set(QStringLiteral("text"), comment);
    parameters.set(QStringLiteral("target"), flipTargetList(shareTargetIdentifiers));
    return parameters;
}

// --- The flip -----------------------------------------------------------------------------------------

bool TSMagazineController::isReaderOwnedFile(const QString& path)
{
    // Both sides resolved, so that neither a link nor ".." leads out of the reader's folder.
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so a missing file or home
    // folder fails the test below instead of being compared as text.
    const QString home = QFileInfo(platform::Paths::home()).canonicalFilePath();
    // The slash after home keeps out neighbours that merely begin with the same letters: with home
    // "/home/reader", the file "/home/reader2/p.jpg" does not start with "/home/reader/". isFile()
    // turns down folders.
    return !file.isEmpty() && !home.isEmpty() && QFileInfo(file).isFile()
        && file.startsWith(home + QLatin1Char('/'));
}

void TSMagazineController::reportFlipFailure(const ItemPtr& item, const FeedPtr& feed,
    const MagazinePtr& magazine, const QString& comment, const SectionLinksForRanges& links,
    const QStringList& targets, bool queued, const platform::ErrorPtr& error)
{
    if (const auto delegate = this->delegate())
        delegate->flipItemFailed(item, feed, magazine, comment, links, targets, queued, error);
}

// Flips by one of two routes. An address that is an image file goes to flipDeviceImage, whose
// upload calls back here with a post holding the service's link; anything else is posted directly.
// The outcome goes to the delegate as flipItemFinished or flipItemFailed. A null item or magazine
// ends the call without any message.
void TSMagazineController::flipItem(const ItemPtr& original, const FeedPtr& fromFeed,
    const MagazinePtr& toMagazine, const QString& comment, const SectionLinksForRanges& links,
    const QStringList& shareTargetIdentifiers)
{
    TS_ASSERT_MAIN_THREAD();
    if (!original || !toMagazine)
        return;
    const platform::URL source = safeURLWithString(original->sourceURLString());
    if (source.isValid() && isImageFileURL(source)) {
        // A picture in a file is uploaded first; only the reader's own files are read at all, so that
        // what an item says cannot make the reader send out any picture on the disk.
        if (!isReaderOwnedFile(source.path())) {
            TS_LOG_WARNING(platform::format(
                QStringLiteral("Refused to upload a picture outside the reader's own files: %@"),
                source.absoluteString()));
            reportFlipFailure(
                original, fromFeed, toMagazine, comment, links, shareTargetIdentifiers, false, nullptr);
            return;
        }
        flipDeviceImage(platform::Image::createWithContentsOfFile(source.path()), fromFeed, toMagazine,
            comment, links, shareTargetIdentifiers);
        return;
    }
    ItemPtr item = original;
    // With this preference on, a bare post that takes over only the source address replaces the
    // item, so the original's remote ID is not sent as "oid". The delegate is then handed this
    // post too, not the item the caller passed in.
    if (TSPreferences::sharedInstance()->shouldFlipItemsWithoutAttribution()) {
        auto post = std::make_shared<TSPost>();
        post->setSourceURLString(original->sourceURLString());
        item = post;
    }
    const auto parameters = parametersForFlippedItem(
        item, fromFeed, toMagazine->magazineTarget(), comment, shareTargetIdentifiers);
    // The comment and the mentions travel in the body, never in a logged query.
    const auto request = flipPostRequest(QStringLiteral("v1/social/shareWithComment"), parameters,
        TSHTTPRequest::bodyFromSectionLinksForRanges(links));
    // Lets the retry queue keep the request. The failure reports below pass on isQueuedForRetry(),
    // which is how the delegate tells a flip that is put off from one that is lost.
    request->setCanQueueForRetry(true);
    // Held weakly, unlike in startTypedRequest, whose blocks keep the controller alive. Once the
    // controller has gone, a flip that completes sends no message to the delegate.
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    request->setDidFinishBlock([weak, request, item, fromFeed, toMagazine, comment, links,
                                   shareTargetIdentifiers](const TSHTTPRequest::Pointer&) {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto& answer = request->result();
        // A request can finish without a usable result; that is reported as a failure, although
        // the fail block did not run.
        if (!answer.isValid()) {
            TS_LOG_ERROR(
                platform::format(QStringLiteral("Flip item to magazine has no result in request: %@"),
                    request->description()));
            self->reportFlipFailure(item, fromFeed, toMagazine, comment, links, shareTargetIdentifiers,
                request->isQueuedForRetry(), request->error());
        } else {
            const platform::Value responses = request->targetResponsesDictionary();
            const bool everyFlip = platform::UserDefaults::standard()->boolForKey(
                QStringLiteral("PromoteMagazineOnEveryFlip"));
            // One qualifying target is enough to set shouldPromote, and numberOfItems comes from
            // the last qualifying target in the order of the entries. With a: { canPromote: true,
            // numberOfItems: 5 } and b: { canPromote: false, numberOfItems: 9 } the delegate gets
            // true and 5, even when the setting is on. When no target qualifies it gets false and
            // 0.
            bool shouldPromote = false;
            std::int32_t numberOfItems = 0;
            for (const auto& [target, response] : responses.entries()) {
                // The server's "canPromote" decides when it says anything; the setting only where it
                // does not.
                const platform::Value canPromote = response.value(QStringLiteral("canPromote"));
                if (canPromote.isValid() ? canPromote.toBool() : everyFlip) {
                    numberOfItems = response.value(QStringLiteral("numberOfItems")).toInt32();
                    shouldPromote = true;
                }
            }
            if (const auto delegate = self->delegate())
                delegate->flipItemFinished(item, fromFeed, toMagazine, comment, links, shareTargetIdentifiers,
                    successForTargets(responses), shouldPromote, numberOfItems);
        }
        // Stands outside the branches above because one service may ask for a new login while the
        // flip went through for other targets. The delegate has had its message by then.
        if (const QStringList relogin = request->reloginServiceIdentifiers(); !relogin.isEmpty())
            postReloginNotification(relogin);
    });
    request->setDidFailBlock([weak, request, item, fromFeed, toMagazine, comment, links,
                                 shareTargetIdentifiers](const TSHTTPRequest::Pointer&) {
        // Logged before the weak pointer is tried, so the failure leaves a trace even when the
        // controller has gone.
        TS_LOG_ERROR(platform::format(QStringLiteral("Flip item to magazine failed with error: %@"),
            request->error() ? request->error()->description() : QString()));
        if (const auto self = weak.lock())
            self->reportFlipFailure(item, fromFeed, toMagazine, comment, links, shareTargetIdentifiers,
                request->isQueuedForRetry(), request->error());
    });
    request->begin();
    // Set as soon as the request has started, not when it succeeds, so a flip that fails later
    // still counts as the last use. Pictures from files return earlier and have it set by
    // uploadDeviceImage.
    TSUser::currentUser()->setLastUsedMagazine(toMagazine);
}

void TSMagazineController::flipDeviceImage(const std::shared_ptr<platform::Image>& image,
    const FeedPtr& fromFeed, const MagazinePtr& toMagazine, const QString& comment,
    const SectionLinksForRanges& links, const QStringList& shareTargetIdentifiers)
{
    // The empty path marks a picture that has no kept file yet. uploadDeviceImage goes by it when
    // the upload fails, to choose between writing a file and reusing one.
    uploadDeviceImage(image, { QString(), fromFeed, toMagazine, comment, links, shareTargetIdentifiers });
}

// First half of a device picture's flip: posts the JPEG, reads the link from the answer and passes
// it to flipItem, which does the real flip. The second argument carries everything that flip
// needs, and its path is empty on a first attempt and names the kept file on a retry. While the
// controller lives, a failed upload ends in flipItemFailed with a null item.
void TSMagazineController::uploadDeviceImage(
    const std::shared_ptr<platform::Image>& image, const TSPendingDeviceImageFlips::Flip& kept)
{
    TS_ASSERT_MAIN_THREAD();
    platform::Value::Dictionary parameters;
    if (image) {
        parameters.set(QStringLiteral("width"), double(image->size().width));
        parameters.set(QStringLiteral("height"), double(image->size().height));
    }
    // The body is taken up by the picture itself, so width and height go as the request's
    // parameters.
    const auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        flipMethod(QStringLiteral("v1/social/imageURL")), parameters.build());
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setContentType(QStringLiteral("image/jpeg"));
    // Given as a block, so the JPEG is encoded when the request asks for its body rather than
    // during this call. The block keeps the image alive until then.
    request->setPostBodyBlock([image] { return deviceImageJPEG(image); });
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    // The flip is copied into the block because kept is only a reference: flipDeviceImage passes a
    // temporary, which is gone long before the answer arrives.
    request->beginWithCompletionBlock([weak, request, image, flip = kept](const TSHTTPRequest::Pointer&) {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto& answer = request->result();
        // The link sits two levels down: { "meta": { "short": "abc" } } gives "abc". An answer
        // that yields no link takes the failure path below, even when the request reports no
        // error.
        const QString link = answer.value(QStringLiteral("meta")).value(QStringLiteral("short")).toString();
        if (!request->error() && !link.isEmpty()) {
            // From here on the flip needs only the link, so a file kept from an earlier attempt
            // has served its purpose. Should the flip itself fail now, flipItem's own request is
            // what may be queued, not the picture.
            TSPendingDeviceImageFlips::discardFile(flip.path);
            auto post = std::make_shared<TSPost>();
            post->setSourceURLString(link);
            self->flipItem(
                post, flip.feed, flip.magazine, flip.comment, flip.links, flip.shareTargetIdentifiers);
            return;
        }
        // Refused by the server: said, and not tried again. Lost on the way or unanswered: said, and
        // kept to go out again once the network is back.
        const bool refused
            = answer.isDictionary() && !TSNetworkRetryQueue::isErrorConsideredForRetry(request->error());
        // A dictionary answer with an error that the retry queue would not take counts as refused.
        // A dictionary with an error worth retrying does not, nor does an answer that is no
        // dictionary at all. queued becomes true only when the picture stays kept, and the
        // delegate is told so.
        bool queued = false;
        if (!refused) {
            // A path means the picture is already on disk from an earlier failure, so the same
            // file is kept again. On a first failure the image has yet to be stored, and the
            // answer of keep() decides whether the delegate hears that it will be retried.
            if (!flip.path.isEmpty()) {
                self->pending_->keepAgain(flip);
                queued = true;
            } else {
                queued = self->pending_->keep(image, flip);
            }
        } else {
            // This flip is not put back into pending_, so its file would be left behind with
            // nothing referring to it.
            TSPendingDeviceImageFlips::discardFile(flip.path);
        }
        TS_LOG_WARNING(platform::format(QStringLiteral("Device picture upload for a flip failed (%@)%@"),
            request->error() ? request->error()->description() : QStringLiteral("no link"),
            queued ? QStringLiteral(", kept for later") : QString()));
        self->reportFlipFailure(nullptr, flip.feed, flip.magazine, flip.comment, flip.links,
            flip.shareTargetIdentifiers, queued, request->error());
    });
    // flipDeviceImage passes its magazine on unchecked, so it can be null here. A retry comes
    // through this line as well and makes its magazine the last used one again.
    if (kept.magazine)
        TSUser::currentUser()->setLastUsedMagazine(kept.magazine);
}

void TSMagazineController::retryPendingDeviceImageFlips()
{
    TS_ASSERT_MAIN_THREAD();
    // The uploads run independently of one another. One that is lost again puts its own flip back
    // through keepAgain, to wait for the next time the network returns.
    for (auto& flip : pending_->takeAll()) {
        const auto image = platform::Image::createWithContentsOfFile(flip.path);
        // A file that no longer loads leaves nothing to upload; its flip is passed over without a
        // message to the delegate, and the loop goes on with the others.
        if (!image)
            continue;
        uploadDeviceImage(image, flip);
    }
}

// --- Items and covers --------------------------------------------------------------------------------

void TSMagazineController::deleteItem(const ItemPtr& item, const QString& fromMagazineWithTarget)
{
    deleteItem(item, fromMagazineWithTarget, true);
}

void TSMagazineController::deleteItem(
    const ItemPtr& item, const QString& fromMagazineWithTarget, bool canQueueForRetry)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    // With no feed and no comment, only "url", "oid" and "target" can be sent. The empty share
    // list leaves the magazine as the sole target: "m" gives ["m"].
    const auto parameters = parametersForFlippedItem(item, nullptr, fromMagazineWithTarget, QString(), {});
    const auto request = flipPostRequest(QStringLiteral("v1/social/destroy"), parameters);
    request->setCanQueueForRetry(canQueueForRetry);
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    request->setDidFinishBlock([weak, request, item, fromMagazineWithTarget](const TSHTTPRequest::Pointer&) {
        const auto self = weak.lock();
        // Only the message to the delegate depends on the controller still being there; the log
        // entry below is written either way.
        const auto delegate = self ? self->delegate() : nullptr;
        if (!request->result().isValid()) {
            TS_LOG_ERROR(
                platform::format(QStringLiteral("Delete item from magazine has no result in request: %@"),
                    request->description()));
            if (delegate)
                delegate->deleteItemFailed(item, fromMagazineWithTarget);
            return;
        }
        if (delegate)
            delegate->deleteItemFinished(item, fromMagazineWithTarget);
    });
    request->setDidFailBlock([weak, request, item, fromMagazineWithTarget](const TSHTTPRequest::Pointer&) {
        TS_LOG_ERROR(
            platform::format(QStringLiteral("Delete item from magazine request failed with error: %@"),
                request->error() ? request->error()->description() : QString()));
        // tellDelegate runs the message before it returns, so the lambda may refer to the block's
        // captured values instead of copying them.
        tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
            delegate.deleteItemFailed(item, fromMagazineWithTarget);
        });
    });
    request->begin();
}

void TSMagazineController::promoteItemToCoverOfMagazineWithIdentifier(
    const ItemPtr& item, const QString& magazineIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    const auto user = TSUser::currentUser();
    const auto magazine = user->magazineForIdentifier(magazineIdentifier);
    if (!magazine) {
        QStringList own;
        for (const auto& candidate : user->magazines())
            own << candidate->identifier();
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral(
                "Couldn't find existing user magazine with identifier %@. User's current magazines: %@"),
            magazineIdentifier, own.join(QStringLiteral(", "))));
        // Without the magazine's target there is nothing the server could be asked.
        return;
    }
    // The record has to change before editMagazine is called, because that call is given only the
    // names of the fields and sends the values the magazine holds. A null item sets a null image
    // and a null remote ID.
    const auto image = item ? item->contentImage() : nullptr;
    magazine->setSectionImage(image);
    magazine->setMagazineCoverItemRemoteID(item ? item->remoteID() : QString());
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    // One edit carries both keys, so the picture and the ID of the item it came from reach the
    // service in the same request. The image is captured because the delegate's messages name it,
    // while editMagazine's blocks hand over only a magazine or an error.
    editMagazine(
        magazine, { QStringLiteral("imageURL"), QStringLiteral("coverItemId") }, true,
        [weak, image, magazine](const MagazinePtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.promoteRemoteImageToCoverFinished(image, magazine);
            });
        },
        [weak, image, magazine](const platform::ErrorPtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.promoteRemoteImageToCoverFailed(image, magazine);
            });
        });
}

void TSMagazineController::resetCoverOfMagazine(const MagazinePtr& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return;
    // Clearing the ID first makes the edit below send "" for "coverItemId". The section image is
    // not touched here, and so "imageURL" is not among the keys.
    magazine->setMagazineCoverItemRemoteID(QString());
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    editMagazine(
        magazine, { QStringLiteral("coverItemId") }, true,
        [weak, magazine](const MagazinePtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.resetMagazineCoverFinished(magazine);
            });
        },
        [weak, magazine](const platform::ErrorPtr&) {
            tellDelegate(weak,
                [&](TSMagazineControllerDelegate& delegate) { delegate.resetMagazineCoverFailed(magazine); });
        });
}

// --- Promotion ---------------------------------------------------------------------------------------

void TSMagazineController::promoteMagazine(
    const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers, std::int32_t numberOfItems)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return;
    if (magazine->shortURLString().isEmpty())
        TS_ASSERTION_FAILURE(QStringLiteral("Tried to promote magazine without a short URL"));
    // The localized format receives the magazine's name first and its short address second, so
    // each translation has to take them in that order.
    const QString comment = platform::format(TSLocString(QStringLiteral("CHECK_OUT_MY_MAGAZINE_FORMAT")),
        magazine->displayName(), magazine->shortURLString());
    // Uses the same service method as a flip, but with the magazine's own parameters and no
    // mentions in the body. Retrying is not switched on here, as it is in flipItem.
    const auto request = flipPostRequest(QStringLiteral("v1/social/shareWithComment"),
        parametersForMagazine(magazine, comment, shareTargetIdentifiers));
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    // The services are read when this is called, not when it is created, since they are known only
    // after the request has ended. The delayed block copies the list and so needs neither the
    // request nor the controller. Both blocks call it last, after the delegate has had its
    // message.
    const auto reloginLater = [request] {
        const QStringList relogin = request->reloginServiceIdentifiers();
        if (!relogin.isEmpty())
            platform::DispatchQueue::main()->after(
                kPromoteReloginDelay, [relogin] { postReloginNotification(relogin); });
    };
    request->setDidFinishBlock([weak, request, magazine, shareTargetIdentifiers, numberOfItems, reloginLater](
                                   const TSHTTPRequest::Pointer&) {
        const auto self = weak.lock();
        const auto delegate = self ? self->delegate() : nullptr;
        if (!request->result().isValid()) {
            TS_LOG_ERROR(platform::format(
                QStringLiteral("Promote magazine has no result in request: %@"), request->description()));
            // A request that finished without a result is reported with a null error, so the
            // delegate has to accept null. The fail block below passes the request's own error.
            if (delegate)
                delegate->promoteMagazineFailed(magazine, shareTargetIdentifiers, nullptr, numberOfItems);
        } else if (delegate) {
            delegate->promoteMagazineFinished(magazine, shareTargetIdentifiers,
                successForTargets(request->targetResponsesDictionary()), numberOfItems);
        }
        reloginLater();
    });
    request->setDidFailBlock([weak, request, magazine, shareTargetIdentifiers, numberOfItems, reloginLater](
                                 const TSHTTPRequest::Pointer&) {
        TS_LOG_ERROR(platform::format(QStringLiteral("Promote magazine request failed with error: %@"),
            request->error() ? request->error()->description() : QString()));
        tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
            delegate.promoteMagazineFailed(magazine, shareTargetIdentifiers, request->error(), numberOfItems);
        });
        reloginLater();
    });
    request->begin();
    // As with a flip, the magazine counts as last used once the request is under way, whatever
    // comes of it.
    TSUser::currentUser()->setLastUsedMagazine(magazine);
}
