// TSSocialController: sending composed posts, comments and shares after their pictures uploaded.

#include "user/TSSocialController.h"

#include "user/TSAccount.h"
#include "user/TSSocialUsageReporting.h"
#include "user/TSUser.h"

#include "foundation/ErrorUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDestination.h"
#include "platform/graphics/ImageSource.h"

#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <algorithm>

using platform::Value;

// One send: what the compose screen held when the user tapped Send, and the uploads it waits for.
// Sends are independent: each waits only for its own pictures, and a failed upload stops only its own.
struct TSSocialController::Send {
    QString action; // "compose", "comment" or "share"
    // Held until the send ends, because account(), primaryURLString() and socialRequestItem() are
    // read from it only once the uploads are done. The text, by contrast, is taken when the send
    // begins.
    std::shared_ptr<TSComposeSource> view;
    FeedPtr feed;
    // Filled for shares alone; it ends up as the "from" value of the usage event.
    QString fromContextString;
    // The message without the links of pictures that are no longer attached.
    QString text;
    // Reserved pictures minus dropped ones, set in beginSend for the usage report of a composed
    // post.
    std::size_t attachmentCount = 0;
    // Uploads still under way. An empty list means ready to post, but only while the send is also
    // listed in sends_; a failed send has an empty list too.
    std::vector<std::shared_ptr<TSJSONRequest>> uploads;
};

namespace {

const QString kLinkPattern = QStringLiteral(
    R"((?i)((http[s]?://?|www[.])[^\s()<>\p{Ideographic}]+(?:\([\w\d]+\)|([^[:punct:]\s\p{Ideographic}]|/))))");

// The message with each dropped picture's reserved link taken out (and the space it leaves).
QString textWithoutLinks(QString text, const QStringList& links)
{
    for (const auto& link : links) {
        // indexOf finds an empty string at once in any text, and removing nothing would keep the
        // loop below running forever.
        if (link.isEmpty())
            continue;
        qsizetype at;
        while ((at = text.indexOf(link)) >= 0) {
            qsizetype end = at + link.size();
            if (at > 0 && text.at(at - 1).isSpace())
                --at;
            else if (end < text.size() && text.at(end).isSpace())
                ++end;
            text.remove(at, end - at);
        }
    }
    return text;
}

// Shrinks a picture on phones so that its longest side equals the longest screen side; on other
// devices, or when it already fits, the same object comes back. The image must not be null, which
// beginSend checks before an upload starts.
std::shared_ptr<platform::Image> scaledForPhone(const std::shared_ptr<platform::Image>& image)
{
    const auto device = platform::DeviceInfo::current();
    if (!device->isPhone())
        return image;
    const QSizeF screen = device->screenSize();
    const double longestScreenSide = std::max(screen.width(), screen.height());
    const platform::Size size = image->size();
    const double longestSide = std::max<double>(size.width, size.height);
    // Past this check the factor lies between 0 and 1, so a picture is not enlarged and the
    // division has a nonzero divisor. A 4000 by 3000 picture on a 2000 by 1000 screen gets factor
    // 0.5 and becomes 2000 by 1500.
    if (longestScreenSide <= 0 || longestScreenSide >= longestSide)
        return image;
    const double factor = longestScreenSide / longestSide;
    const QSize target(int(std::lround(size.width * factor)), int(std::lround(size.height * factor)));
    // The target size already carries the proportions, up to rounding, so the scaler may ignore
    // the aspect ratio and hit it exactly.
    return platform::Image::create(
        image->uprightBitmap().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 1);
}

} // namespace

std::uint32_t TSSocialController::linkCountInText(const QString& text)
{
    // Static, so the pattern is compiled on the first call and reused afterwards.
    static const platform::RegularExpression expression(kLinkPattern);
    return std::uint32_t(expression.numberOfMatches(text));
}

// Leaves out entries without a picture or without a link. beginSend treats a reserved link that is
// missing from this list as dropped, so filtering an entry here also takes its link out of the
// message.
TSComposeSource::PicturesForURLStrings TSSocialController::imageForURLStringDictionaryFromComposeView(
    const std::shared_ptr<TSComposeSource>& view)
{
    TSComposeSource::PicturesForURLStrings pictures;
    if (!view)
        return pictures;
    for (const auto& entry : view->imageForURLStrings())
        if (entry.second && !entry.first.isEmpty())
            pictures.push_back(entry);
    return pictures;
}

// Only builds the request; beginUploadingImage adds the callbacks and starts it. Returns null
// without an image or a link, as there would be nothing to upload or nowhere to attach it.
std::shared_ptr<TSJSONRequest> TSSocialController::imageUploadRequestForImage(
    const std::shared_ptr<platform::Image>& image, const QString& shortURLString)
{
    if (!image || shortURLString.isEmpty())
        return nullptr;
    const platform::Size size = image->size();
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("width"), double(size.width));
    parameters.set(QStringLiteral("height"), double(size.height));
    const platform::URL base = TSHTTPRequest::urlWithMethodName(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/imageURL")),
        parameters.build());
    // The reserved link goes strictly encoded: every character but the unreserved ones escaped, "%"
    // included, so the server reads back exactly the link it reserved.
    const platform::URL url(base.absoluteString() + QStringLiteral("&reserved=")
        + QString::fromLatin1(QUrl::toPercentEncoding(shortURLString)));
    auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(url);
    request->setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setContentType(QStringLiteral("image/jpeg"));
    const QImage bitmap = image->uprightBitmap();
    // The block holds its own QImage, whose pixels are shared rather than copied, so it doesn't
    // depend on the platform image staying alive. The JPEG is encoded only when the body is asked
    // for, and an encoder that can't be created or finalized yields an empty body.
    request->setPostBodyBlock([bitmap] {
        QByteArray data;
        auto destination = platform::ImageDestination::createWithData(&data, platform::ImageType::JPEG, 1);
        if (!destination)
            return QByteArray();
        destination->addImage(bitmap, { .lossyCompressionQuality = 0.8f });
        return destination->finalize() ? data : QByteArray();
    });
    return request;
}

// Uses all pictures the view still holds. The overload with a picture list lets the caller pass
// fewer, and the links of those left out are then removed from the text.
void TSSocialController::composeMessageFromComposeView(
    const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed)
{
    composeMessageFromComposeView(view, feed, imageForURLStringDictionaryFromComposeView(view));
}

void TSSocialController::postCommentFromComposeView(
    const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed)
{
    postCommentFromComposeView(view, feed, imageForURLStringDictionaryFromComposeView(view));
}

void TSSocialController::shareItemFromComposeView(
    const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed, const QString& fromContextString)
{
    shareItemFromComposeView(view, feed, imageForURLStringDictionaryFromComposeView(view), fromContextString);
}

namespace {

// Leaves text, attachmentCount and uploads for beginSend to fill. The action has to be one of the
// three strings that checkAndHandleImageUploadFinished compares with; a send with another one
// would be dropped without posting.
std::shared_ptr<TSSocialController::Send> makeSend(const QString& action,
    const std::shared_ptr<TSComposeSource>& view, const TSSocialController::FeedPtr& feed)
{
    auto send = std::make_shared<TSSocialController::Send>();
    send->action = action;
    send->view = view;
    send->feed = feed;
    return send;
}

} // namespace

void TSSocialController::composeMessageFromComposeView(const std::shared_ptr<TSComposeSource>& view,
    const FeedPtr& feed, const TSComposeSource::PicturesForURLStrings& pictures)
{
    if (view)
        beginSend(makeSend(QStringLiteral("compose"), view, feed), pictures);
}

void TSSocialController::postCommentFromComposeView(const std::shared_ptr<TSComposeSource>& view,
    const FeedPtr& feed, const TSComposeSource::PicturesForURLStrings& pictures)
{
    if (view)
        beginSend(makeSend(QStringLiteral("comment"), view, feed), pictures);
}

void TSSocialController::shareItemFromComposeView(const std::shared_ptr<TSComposeSource>& view,
    const FeedPtr& feed, const TSComposeSource::PicturesForURLStrings& pictures,
    const QString& fromContextString)
{
    if (!view)
        return;
    auto send = makeSend(QStringLiteral("share"), view, feed);
    // Has to be set before beginSend, which posts within the same call when there are no pictures
    // to wait for.
    send->fromContextString = fromContextString;
    beginSend(send, pictures);
}

// Starts a send: cleans the text, registers the send, starts one upload per picture, then checks
// whether it can post already. From there the upload callbacks carry it on, each success leading
// back to checkAndHandleImageUploadFinished and a failure to imageUploadDidFail.
void TSSocialController::beginSend(
    const std::shared_ptr<Send>& send, const TSComposeSource::PicturesForURLStrings& pictures)
{
    TS_ASSERT_MAIN_THREAD();
    // A picture the user removed takes its reserved link out of the message: the link would lead
    // nowhere.
    const auto reserved = send->view->imageForURLStrings();
    QStringList dropped;
    for (const auto& [link, image] : reserved) {
        // Pictures are matched by link, and an entry whose picture is null counts as dropped. With
        // links A, B and C reserved and pictures for A and C passed in, B is dropped and
        // attachmentCount becomes 3 - 1 = 2.
        const bool kept = std::any_of(pictures.begin(), pictures.end(),
            [&](const auto& picture) { return picture.first == link && picture.second; });
        if (!kept)
            dropped << link;
    }
    send->text = textWithoutLinks(send->view->text(), dropped);
    send->attachmentCount = reserved.size() - std::size_t(dropped.size());
    // Comes before the uploads start: checkAndHandleImageUploadFinished ignores a send that isn't
    // listed here. The list also keeps the send alive, because the upload callbacks hold it only
    // weakly.
    sends_.push_back(send);
    for (const auto& [link, image] : pictures)
        if (image && !link.isEmpty())
            beginUploadingImage(image, link, send);
    // Posts a send without pictures right away. With uploads pending the call simply returns, and
    // the last one to finish triggers the post.
    checkAndHandleImageUploadFinished(send);
}

void TSSocialController::beginUploadingImage(const std::shared_ptr<platform::Image>& image,
    const QString& shortURLString, const std::shared_ptr<Send>& send)
{
    // Scaling comes first so that the width and height in the request describe the picture
    // actually sent. If no request can be made, the picture is skipped and the send doesn't wait
    // for it.
    auto request = imageUploadRequestForImage(scaledForPhone(image), shortURLString);
    if (!request)
        return;
    const std::weak_ptr<TSSocialController> weak = weakFrom(this);
    // The send owns its requests and each request owns its blocks, so a strong pointer here would
    // form a cycle. A callback arriving after the send or the controller is gone does nothing.
    const std::weak_ptr<Send> weakSend = send;
    request->setDidFinishBlock([weak, weakSend](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        const auto send = weakSend.lock();
        if (self && send)
            self->imageUploadDidFinish(std::static_pointer_cast<TSJSONRequest>(finished), send);
    });
    request->setDidFailBlock([weak, weakSend](const TSHTTPRequest::Pointer& failed) {
        const auto self = weak.lock();
        const auto send = weakSend.lock();
        if (self && send)
            self->imageUploadDidFail(std::static_pointer_cast<TSJSONRequest>(failed), send, failed->error());
    });
    // Both lists are filled before begin(), so a callback finds the request in them however early
    // it comes. The send's list decides when to post; the controller's list covers the uploads of
    // all sends.
    send->uploads.push_back(request);
    imageUploadRequests_.push_back(request);
    request->begin();
}

void TSSocialController::imageUploadDidFinish(
    const std::shared_ptr<TSJSONRequest>& request, const std::shared_ptr<Send>& send)
{
    const Value reply = request->result();
    const auto code = reply.value(QStringLiteral("code"));
    // A finished transfer isn't yet a success: the reply must be a dictionary whose "code" is the
    // number 200. Anything else, including "200" as a string, takes the failure path and stops the
    // whole send.
    if (!reply.isDictionary() || !code.isNumber() || code.toInt64() != 200) {
        imageUploadDidFail(request, send, errorFromTessaryServerResponseDictionary(reply, request->url()));
        return;
    }
    // Keeps the controller alive to the end of the method, even if the delegate releases it.
    auto self = sharedFrom(this);
    imageUploadRequests_.erase(std::remove(imageUploadRequests_.begin(), imageUploadRequests_.end(), request),
        imageUploadRequests_.end());
    // Must precede the check below, which posts only when this list is empty. With two pictures,
    // the first success leaves one entry and nothing is posted; the second leaves none.
    send->uploads.erase(
        std::remove(send->uploads.begin(), send->uploads.end(), request), send->uploads.end());
    checkAndHandleImageUploadFinished(send);
    if (const auto delegate = delegate_.lock())
        delegate->imageUploadFinished(request);
}

void TSSocialController::imageUploadDidFail(const std::shared_ptr<TSJSONRequest>& request,
    const std::shared_ptr<Send>& send, const platform::ErrorPtr& error)
{
    auto self = sharedFrom(this);
    // The send stops: its other uploads are cancelled and nothing is posted. Other sends go on.
    std::vector<std::shared_ptr<TSJSONRequest>> uploads = std::move(send->uploads);
    // The list is emptied before anything is cancelled, so a cancel that called back into this
    // method would find no uploads left to cancel again.
    send->uploads.clear();
    for (const auto& upload : uploads)
        if (upload != request)
            upload->cancel();
    // Makes sure the failed request is swept from imageUploadRequests_ even if the send no longer
    // listed it. A second entry does no harm, as the vector is only searched.
    uploads.push_back(request);
    imageUploadRequests_.erase(std::remove_if(imageUploadRequests_.begin(), imageUploadRequests_.end(),
                                   [&](const auto& entry) {
                                       return std::find(uploads.begin(), uploads.end(), entry)
                                           != uploads.end();
                                   }),
        imageUploadRequests_.end());
    // This is what prevents posting: the send's upload list is now empty, as it would be after
    // success, but checkAndHandleImageUploadFinished returns for a send it can't find here.
    sends_.erase(std::remove(sends_.begin(), sends_.end(), send), sends_.end());
    if (const auto delegate = delegate_.lock())
        delegate->imageUploadFailed(request, error);
}

void TSSocialController::checkAndHandleImageUploadFinished(const std::shared_ptr<Send>& send)
{
    if (!send->uploads.empty())
        return;
    const auto it = std::find(sends_.begin(), sends_.end(), send);
    if (it == sends_.end())
        return;
    // Removed before posting, so a later check of the same send finds nothing and can't post it
    // twice.
    sends_.erase(it);
    if (send->action == QStringLiteral("compose"))
        imageUploadCompleteNowComposeMessage(send);
    else if (send->action == QStringLiteral("comment"))
        imageUploadCompleteNowPostComment(send);
    else if (send->action == QStringLiteral("share"))
        imageUploadCompleteNowShareItem(send);
}

void TSSocialController::imageUploadCompleteNowComposeMessage(const std::shared_ptr<Send>& send)
{
    const auto account = send->view->account();
    const auto request = TSSocialRequest::composeRequestWithText(send->text, account,
        account ? account->selectedShareTargets() : SectionList {}, send->view->primaryURLString());
    // When no request can be built, nothing is sent and no usage event is recorded.
    if (!request)
        return;
    startRequest(request, false, true);
    const auto reporter = TSSocialUsageReporting::shared();
    // The counts describe the cleaned text, so links of dropped pictures aren't included.
    // characterCount is in UTF-16 units, so an emoji stored as a surrogate pair adds 2.
    reporter->recordEvent(reporter->makeEvent(TSSocialUsageReporting::Kind::Compose,
        { .feed = send->feed,
            .serviceName = account->serviceName(),
            .characterCount = std::uint32_t(send->text.size()),
            .attachmentCount = std::uint32_t(send->attachmentCount),
            .linkCount = linkCountInText(send->text) }));
}

void TSSocialController::imageUploadCompleteNowPostComment(const std::shared_ptr<Send>& send)
{
    const auto requestItem = send->view->socialRequestItem();
    const auto item = requestItem ? requestItem->socialActionItem() : nullptr;
    const auto request = TSSocialRequest::replyRequestForItem(item, send->text, {}, send->feed);
    if (!request)
        return;
    startRequest(request, false, true);
    // The comment is added to the item as soon as the request has been started, without waiting
    // for a reply, and the request keeps hold of the new entry.
    request->setSocialActionItem(item->addCommentItemWithUser(TSUser::currentUser(), send->text, {}));
    const auto reporter = TSSocialUsageReporting::shared();
    reporter->recordEvent(
        reporter->makeEvent(TSSocialUsageReporting::Kind::Reply, { .item = item, .feed = send->feed }));
}

void TSSocialController::imageUploadCompleteNowShareItem(const std::shared_ptr<Send>& send)
{
    const auto requestItem = send->view->socialRequestItem();
    const auto item = requestItem ? requestItem->socialActionItem() : nullptr;
    const auto account = send->view->account();
    // Without an account the share goes on with an empty service name and no share targets;
    // shareWithCommentRequestForItem decides whether that makes a request.
    const QString service = account ? account->serviceName() : QString();
    const auto request = TSSocialRequest::shareWithCommentRequestForItem(item, send->text, service,
        account ? account->selectedShareTargets() : SectionList {},
        requestItem ? requestItem->sourceURLString() : QString(), send->feed);
    if (!request)
        return;
    startRequest(request, false, true);
    request->setSocialActionItem(item->addShareItemWithUser(TSUser::currentUser(), service, send->text));
    const auto reporter = TSSocialUsageReporting::shared();
    // The event names the item the compose screen was opened for, while the share itself acts on
    // that item's socialActionItem.
    auto event = reporter->makeEvent(TSSocialUsageReporting::Kind::Share,
        { .item = requestItem, .feed = send->feed, .serviceName = service });
    if (!send->fromContextString.isEmpty())
        reporter->setInteractionDataValue(event, send->fromContextString, QStringLiteral("from"));
    // Unlike a post or a comment, a share isn't recorded here: its event travels with the request.
    request->setUsageEvent(event);
}
