/*
 * Reads and writes a picture's title, image and web view flag, and lets a picture inside an album
 * borrow from it. The source item and address come from the picture first and the album second,
 * while the root item comes from the album first.
 */
#include "model/TSPicture.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSAlbum.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"

using platform::Value;

namespace {
const QString kPictureType = QStringLiteral("type");
const QString kPictureCached = QStringLiteral("cached");
const QString kPictureTitle = QStringLiteral("title");
const QString kImage = QStringLiteral("image");
const QString kHideWebView = QStringLiteral("hideWebView");
} // namespace

bool TSPicture::tryUpdateFromDictionary(const Value& dictionary)
{
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // A title marked as cached is taken unchanged, so it is not sanitized a second time. A null
    // title stays null, and the writer then omits the key.
    const QString title = safeObjectForKey(dictionary, kPictureTitle).toString();
    // The written form's caption is already clean.
    title_ = boolForKey(dictionary, kPictureCached, false) || title.isNull() ? title
                                                                             : sanitizedStringForTitle(title);
    setImage(TSRemoteImage::remoteImageFromDictionary(imageDictionaryFromItemDictionary(dictionary, kImage)));
    hideEmbeddedWebView_ = boolForKey(dictionary, kHideWebView, false);
    return true;
}

Value::Dictionary TSPicture::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kPictureType, kTSItemTypeImage);
    if (!title_.isNull())
        dictionary.set(kPictureTitle, title_);
    if (image_)
        dictionary.setIfValid(kImage, image_->dictionaryValue());
    // Written only when true, because the reader takes a missing key as false.
    if (hideEmbeddedWebView_)
        setBool(dictionary, true, kHideWebView);
    return dictionary;
}

void TSPicture::setImage(std::shared_ptr<TSRemoteImage> image)
{
    setOwnedImage(image_, std::move(image), "image");
}

std::shared_ptr<TSAlbum> TSPicture::album() const
{
    // Null when the picture has no parent group or the group is not an album, so callers must
    // check.
    return std::dynamic_pointer_cast<TSAlbum>(parentGroup());
}

std::shared_ptr<TSItem> TSPicture::primarySourceItem() const
{
    if (auto item = TSItem::primarySourceItem())
        return item;
    const auto owner = album();
    return owner ? owner->primarySourceItem() : nullptr;
}

QString TSPicture::sourceURLString() const
{
    const QString own = TSItem::sourceURLString();
    // Tests for null, not empty: an empty address of the picture's own is returned and the album
    // is not asked.
    if (!own.isNull())
        return own;
    const auto owner = album();
    return owner ? owner->sourceURLString() : QString();
}

std::shared_ptr<TSItem> TSPicture::rootItem()
{
    // The album takes precedence here, so pictures of one album share the root that the album
    // reports.
    if (const auto owner = album())
        return owner->rootItem();
    return TSItem::rootItem();
}

bool TSPicture::wantsFullPage() const
{
    // The debug setting can only force full pages on; when it is off, the base class decides.
    if (platform::UserDefaults::standard()->boolForKey(kDebugForceFullPagePicturesKey))
        return true;
    return TSItem::wantsFullPage();
}

QString TSPicture::description() const
{
    return TSItem::description() + platform::format(" title = %@;", title_)
        + platform::format(" remoteImage = %@;",
            image_ ? Value(std::static_pointer_cast<platform::Object>(image_)) : Value());
}
