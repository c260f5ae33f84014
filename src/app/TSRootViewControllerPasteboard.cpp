// TSRootViewController: offering the pasteboard's link or picture for flipping, and recording the share
// extension's flips.
#include "TSRootViewController.h"

#include "TSRootFlows.h"
#include "TSRootMagazineFlow.h"

#include "foundation/DataUtility.h"
#include "foundation/ErrorUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Pasteboard.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDestination.h"
#include "platform/ui/View.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QUuid>

namespace {

// The last candidate offered, link or picture file URL. One slot serves both, so offering a
// picture also replaces the link remembered before it.
const QString kLastSuggestedKey = QStringLiteral("LastSuggestedPasteboardURL");
// The pasteboard change count at which a picture was last taken. It is compared for equality, so a
// different count makes the pasteboard's picture new again.
const QString kImageChangeCountKey = QStringLiteral("pasteboardLastSuggestedImageFlipChangeCount");
const QString kShareWithComment = QStringLiteral("v1/social/shareWithComment");
const QString kImageURL = QStringLiteral("v1/social/imageURL");
// Applies to the banner text alone; the flip sheet and the stored key get the whole link.
constexpr std::uint32_t kTruncatedLinkLength = 33;

// Runs on the global queue, away from the main thread. It reports nothing back to the tap block,
// which goes on to open the flip sheet whatever the outcome here.
void writeJPEG(const std::shared_ptr<platform::Image>& image, const QString& path)
{
    auto destination = platform::ImageDestination::createWithFile(path, QStringLiteral("public.jpeg"), 1);
    if (!destination)
        return;
    platform::ImageDestination::Properties properties;
    properties.lossyCompressionQuality = 1.0f;
    destination->addImage(image->uprightBitmap(), properties);
    if (!destination->finalize())
        TS_LOG_WARNING(QStringLiteral("Could not write the pasted picture for flipping"));
}

} // namespace

bool TSRootViewController::canShowQuickPickUI() const
{
    return flows_->magazines().canShowQuickPickUI();
}

void TSRootViewController::showQuickPickUIForURLString(const QString& urlString, bool fromPasteboard,
    platform::Rect rect, const std::shared_ptr<platform::View>& view, std::uint32_t permittedArrowDirections)
{
    flows_->magazines().showQuickPickUIForURLString(
        urlString, fromPasteboard, rect, view, permittedArrowDirections);
}

void TSRootViewController::showQuickPick(
    const QString& urlString, const QString& successURL, const QString& cancelURL)
{
    flows_->magazines().showQuickPickUIForURLString(urlString, successURL, cancelURL);
}

// Picks one candidate and passes it on only if it gets through the filters: a usable scheme, not
// the last one offered, and flipping allowed by the preferences. Text that parses as a URL comes
// first, and the picture is looked at only when the text does not. With a stored change count of
// 7, a picture at count 7 is skipped, while at count 8 it is taken and 8 is stored.
void TSRootViewController::trySuggestAddContentFromPasteboard()
{
    auto pasteboard = platform::Pasteboard::shared();
    auto store = platform::UserDefaults::standard();
    if (!pasteboard)
        return;
    QString candidate;
    platform::URL candidateURL;
    std::shared_ptr<platform::Image> image;
    const platform::URL pasted = safeURLWithString(pasteboard->string());
    if (pasted.isValid()) {
        candidateURL = pasted;
        candidate = pasted.absoluteString();
    } else if (auto picture = pasteboard->image();
               picture && pasteboard->changeCount() != store->integerForKey(kImageChangeCountKey)) {
        image = picture;
        // A fresh name for each picture means its URL never equals the last offered one, so it is
        // the change count, not the comparison further down, that keeps a picture from being
        // offered twice.
        const QString name
            = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".jpg");
        // This only settles where the picture would go. Nothing is written to the temporary folder
        // unless the banner is tapped.
        candidateURL = platform::URL::fileURL(QDir(platform::Paths::tmp()).filePath(name));
        candidate = candidateURL.absoluteString();
        // One picture is taken once per pasteboard change, offered or not.
        store->setInteger(kImageChangeCountKey, pasteboard->changeCount());
        store->synchronize();
    }
    if (candidate.isEmpty())
        return;
    const QString scheme = candidateURL.scheme().toLower();
    const bool webLink = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    // A file URL gets through only together with a picture taken above. Pasted text that happens
    // to be a file URL is turned away here.
    if (!webLink && !(image && isImageFileURL(candidateURL)))
        return;
    // A link is remembered in deliverPasteboardSuggestion, not here. One held back by the settings
    // below is therefore not stored, and a later call can still offer it once they allow it.
    if (TSObjectsEqual(candidate, store->stringForKey(kLastSuggestedKey)))
        return;
    if (!canShowQuickPickUI() || store->boolForKey(QStringLiteral("DisablePasteboardFlipping"))
        || store->boolForKey(QStringLiteral("UserDisablePasteboardFlipping"))
        || TSPreferences::sharedInstance()->shouldHideMagazines())
        return;
    deliverPasteboardSuggestion(candidate, image);
}

// Shows the banner and remembers the candidate. A null image means the candidate is a web link;
// otherwise the candidate is the file URL at which the picture is to be written.
void TSRootViewController::deliverPasteboardSuggestion(const QString& candidate, const ImagePtr& image)
{
    auto store = platform::UserDefaults::standard();
    TSRootEnvironment::Banner banner;
    if (image) {
        banner.text = TSLocString(QStringLiteral("FLIP_IMAGE_INTO_MAGAZINE_NOTIFICATION_MESSAGE"));
        banner.image = image;
        banner.fullBleedImage = true;
    } else {
        banner.text = TSLocString(QStringLiteral("FLIP_URL_INTO_MAGAZINE_NOTIFICATION_MESSAGE"))
            + platform::format("\n%@", stringTruncatedToLength(candidate, kTruncatedLinkLength, true));
        banner.imageName = QStringLiteral("flip-pasteboard-banner-icon.png");
    }
    banner.duration = 5.0;
    // The banner may outlast the root, so the block holds the root weakly. The picture is held
    // strongly, because it has to be there to be written when the tap comes.
    banner.tapBlock = [weak = weakFrom(this), candidate, image] {
        // The step shared by both kinds of candidate. It touches views, so it has to run on the
        // main thread, and it looks the root up again because the root may have gone while the
        // picture was being written.
        auto open = [weak, candidate, image] {
            auto self = std::static_pointer_cast<TSRootViewController>(weak.lock());
            if (!self)
                return;
            auto rootView = self->view();
            // The sheet is anchored to the root view's whole bounds, with no arrow direction
            // permitted.
            self->showQuickPickUIForURLString(candidate, true, rootView->bounds(), rootView, 0);
            if (self->environment_.logMetric) {
                self->environment_.logMetric(image ? QStringLiteral("pasteboardFlipImageBannerWasTapped")
                                                   : QStringLiteral("pasteboardFlipBannerWasTapped"));
            }
        };
        // A link needs no file, so its sheet opens within the tap itself.
        if (!image) {
            open();
            return;
        }
        // The picture is written off the main thread; the flip sheet opens once it is on disk.
        const QString path = platform::URL(candidate).path();
        platform::DispatchQueue::global()->async([image, path, open] {
            writeJPEG(image, path);
            platform::DispatchQueue::main()->async(open);
        });
    };
    if (environment_.showBanner)
        environment_.showBanner(banner);
    // Remembered when offered, tapped or not. Copying link A twice brings one banner; copying A,
    // then B, then A again brings three if each is offered, as B has replaced A in between.
    store->setObject(kLastSuggestedKey, platform::Value(candidate));
    store->synchronize();
    if (environment_.addUsageEvent)
        environment_.addUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("pasteboardFlipBannerDidShow")));
    if (environment_.logMetric) {
        environment_.logMetric(image ? QStringLiteral("pasteboardFlipImageBannerDidShow")
                                     : QStringLiteral("pasteboardFlipBannerDidShow"));
    }
}

// A coarse gate that looks for either method name anywhere in the path. The handler it calls then
// demands the exact path for the current user.
void TSRootViewController::handleBackgroundTaskWithResultURL(
    const platform::URL& resultURL, const platform::URL& originalURL)
{
    const QString path = originalURL.path();
    if (!path.contains(kShareWithComment) && !path.contains(kImageURL)) {
        // The URL is redacted first, since its parameters can carry sensitive values that must not
        // end up in the message.
        TS_ASSERTION_FAILURE(
            platform::format("Attempting to process unhandleable background task with URL %@",
                ts_stringByRedactingSensitiveURLParameters(originalURL.absoluteString())));
        return;
    }
    handleFlipResultFromShareExtensionWithResultURL(resultURL, originalURL);
}

// Turns the server's saved reply into a flip usage event. The reply comes from the file at
// resultURL, while what was flipped and where to is read from the query of originalURL. A reply
// that is no dictionary, or that holds a server error, records nothing.
void TSRootViewController::handleFlipResultFromShareExtensionWithResultURL(
    const platform::URL& resultURL, const platform::URL& originalURL)
{
    const platform::Value result = dictionaryWithJSONFile(resultURL.path());
    if (!result.isDictionary() || errorFromTessaryServerResponseDictionary(result, originalURL))
        return;
    const platform::Value::Dictionary query = queryDictionary(originalURL);
    const QString path = originalURL.path();
    const std::uint32_t userId = TSUser::currentUser()->userId();
    std::shared_ptr<TSItem> item;
    // The path must match in full, a slash and the method name with the current user's id. A
    // request made under another user's id leaves the item null and is dropped below.
    if (path == QLatin1Char('/') + TSHTTPRequest::methodNameWithUserIdAppended(kShareWithComment, userId)) {
        item = std::make_shared<TSItem>();
        item->setSourceURLString(query.value(QStringLiteral("url")).toString());
    } else if (path == QLatin1Char('/') + TSHTTPRequest::methodNameWithUserIdAppended(kImageURL, userId)) {
        auto picture = std::make_shared<TSPicture>();
        // For a picture the address comes from the reply's meta.short entry, not from the
        // request's query as it does for a link.
        picture->setSourceURLString(result[QStringLiteral("meta")][QStringLiteral("short")].toString());
        item = picture;
    }
    if (!item)
        return;
    const QString target = query.value(QStringLiteral("target")).toString();
    std::shared_ptr<TSSection> magazine;
    auto user = TSUser::currentUser();
    // The user's own magazines are searched before those contributed to, and the first match is
    // kept. If none matches, the event is still added, with a null magazine.
    for (const auto& list : { user->magazines(), user->contributorMagazines() }) {
        for (const auto& candidate : list) {
            if (!magazine && candidate && candidate->magazineTarget() == target)
                magazine = candidate;
        }
    }
    if (environment_.setUsageState)
        environment_.setUsageState(QStringLiteral("itemFlipNavFrom"), QStringLiteral("other_app"));
    if (environment_.addUsageEvent)
        environment_.addUsageEvent(TSUsageFactoryV2::flipItemEventWithItem(item, nullptr, magazine));
}
