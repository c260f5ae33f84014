#include "pad/root/TSPadRootPlaceholderTOCTile.h"

#include "model/TSSection.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

#include <QtCore/QHashFunctions>

#include <array>

namespace {

// The four tile gradients' top colours, picked by the section identifier's hash.
constexpr std::array<std::array<int, 3>, 4> kTileColours { { { 14, 124, 42 }, { 9, 99, 115 }, { 21, 91, 148 },
    { 98, 24, 150 } } };

} // namespace

TSPadRootPlaceholderTOCTile::TSPadRootPlaceholderTOCTile(
    const QString& identifier, std::shared_ptr<TSSection> section, std::shared_ptr<TSFeed> feed)
    : identifier_(identifier)
    , section_(std::move(section))
    , feed_(std::move(feed))
{
    const auto& rgb = kTileColours[qHash(identifier) % kTileColours.size()];
    setBackgroundColor(platform::Color::rgb(rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f));
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setTextColor(platform::Color::white(1));
    nameLabel_->setText(
        section_ && !section_->displayName().isEmpty() ? section_->displayName() : identifier);
    nameLabel_->setUserInteractionEnabled(false);
    addSubview(nameLabel_);
}

TSPadRootPlaceholderTOCTile::~TSPadRootPlaceholderTOCTile() = default;

void TSPadRootPlaceholderTOCTile::layoutSubviews()
{
    nameLabel_->setFrame(bounds().insetBy(8, 8));
}
