/*
 * Lists the still pictures of the saved-photos groups by file name and answers through one
 * completion callback. The list is read once, at construction, and the row count, the cells and
 * the picks all index that same list. Image data is loaded only when a row is picked, and a
 * picture that can't be loaded or decoded leaves the picker waiting for another choice.
 */
#include "social/TSPhotoLibraryPickerViewController.h"

#include "foundation/TSStringManager.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace {

constexpr platform::ControlAction kPhotoPickerCancelTapped { "cancelButtonTapped:" };

// Flattens the groups into one list in library order. Videos are dropped here, so a row number is
// an index into this list and not a position in the library: for photo, video, photo, row 1 is the
// third asset.
std::vector<platform::PhotoAsset> photoPickerAssets()
{
    std::vector<platform::PhotoAsset> pictures;
    const auto library = platform::PhotoLibrary::shared();
    if (!library)
        return pictures;
    platform::ErrorPtr error;
    for (const auto& group : library->groups(platform::PhotoGroupType::SavedPhotos, error))
        for (const auto& asset : library->assets(group.persistentID, error))
            if (!asset.isVideo)
                pictures.push_back(asset);
    return pictures;
}

} // namespace

TSPhotoLibraryPickerViewController::TSPhotoLibraryPickerViewController(Completion completion)
    : TSTableViewController(platform::TableViewStyle::Plain)
    , completion_(std::move(completion))
    , assets_(photoPickerAssets())
{
    handle(kPhotoPickerCancelTapped, [this](platform::Control*) { cancelButtonTapped(); });
}

bool TSPhotoLibraryPickerViewController::isSourceTypeAvailable()
{
    return platform::PhotoLibrary::shared() != nullptr;
}

void TSPhotoLibraryPickerViewController::viewDidLoad()
{
    TSTableViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("CHOOSE_EXISTING_PHOTO")));
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Bordered);
    cancel->setAction(kPhotoPickerCancelTapped);
    navigationItem()->setLeftBarButtonItem(cancel);
}

std::int32_t TSPhotoLibraryPickerViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return std::int32_t(assets_.size());
}

std::shared_ptr<platform::TableViewCell> TSPhotoLibraryPickerViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, kCellIdentifier);
    const std::size_t row = std::size_t(indexPath.row());
    // A row past the end gets an empty text, which also clears what a reused cell showed before.
    cell->textLabel()->setText(row < assets_.size() ? assets_[row].fileName : QString());
    return cell;
}

void TSPhotoLibraryPickerViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    pickAssetAtIndex(std::size_t(indexPath.row()));
}

// Ends in the completion only with a decoded image. A bad index, a missing library, empty data or
// a failed decode returns without calling it, so the caller must not take silence for a cancel.
void TSPhotoLibraryPickerViewController::pickAssetAtIndex(std::size_t index)
{
    if (index >= assets_.size())
        return;
    const auto library = platform::PhotoLibrary::shared();
    platform::ErrorPtr error;
    const QByteArray data = library ? library->imageData(assets_[index].url, error) : QByteArray();
    auto image = data.isEmpty() ? nullptr : platform::Image::createWithData(data);
    if (!image)
        return;
    // Holds a reference for the length of the call, because the completion may drop the last owner
    // of this screen while its own std::function is still running.
    auto self = sharedFrom(this);
    if (completion_)
        completion_(Pick { image, nullptr });
}

void TSPhotoLibraryPickerViewController::cancelButtonTapped()
{
    auto self = sharedFrom(this);
    if (completion_)
        completion_(std::nullopt);
}
