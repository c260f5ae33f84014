#pragma once

#include "platform/device/PhotoLibrary.h"
#include "ui/TSTableViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Image;
}

// The photos of the device's library, one row each, to pick one for a post: the system's picker is
// not there on this platform. Picking decodes the photo and hands it over (the original and, where a
// picker offers one, the edited crop); Cancel hands over nothing. Main thread.
class TSPhotoLibraryPickerViewController : public TSTableViewController {
public:
    struct Pick {
        std::shared_ptr<platform::Image> originalImage;
        std::shared_ptr<platform::Image> editedImage;
    };
    // A null pick is a cancel.
    using Completion = std::function<void(const std::optional<Pick>& pick)>;
    inline static const QString kCellIdentifier = QStringLiteral("kTSPhotoCellIdentifier");

    explicit TSPhotoLibraryPickerViewController(Completion completion);
    QString className() const override { return QStringLiteral("TSPhotoLibraryPickerViewController"); }

    // The library offers pictures at all.
    static bool isSourceTypeAvailable();
    const std::vector<platform::PhotoAsset>& assets() const { return assets_; }
    void pickAssetAtIndex(std::size_t index);
    void cancelButtonTapped();

    void viewDidLoad() override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    Completion completion_;
    std::vector<platform::PhotoAsset> assets_;
};
