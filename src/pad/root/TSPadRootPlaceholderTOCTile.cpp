/*
 * Builds a tile from a background colour picked by the section identifier and one white name
 * label, made once in the constructor and only re-framed at layout.
 */
#include "pad/root/TSPadRootPlaceholderTOCTile.h"

#include "model/TSSection.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

#include "toc/TSTileGradientStyle.h"

TSPadRootPlaceholderTOCTile::TSPadRootPlaceholderTOCTile(
    const QString& identifier, std::shared_ptr<TSSection> section, std::shared_ptr<TSFeed> feed)
    : identifier_(identifier)
    , section_(std::move(section))
    , feed_(std::move(feed))
{
    setBackgroundColor(TSTileGradientStyle::topColor(TSTileGradientStyle::styleForIdentifier(identifier)));
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setTextColor(platform::Color::white(1));
    // A null section, or one whose display name is empty, is labelled with the identifier instead.
    nameLabel_->setText(
        section_ && !section_->displayName().isEmpty() ? section_->displayName() : identifier);
    nameLabel_->setUserInteractionEnabled(false);
    addSubview(nameLabel_);
}

TSPadRootPlaceholderTOCTile::~TSPadRootPlaceholderTOCTile() = default;

void TSPadRootPlaceholderTOCTile::layoutSubviews()
{
    // Insets 8 on each side: bounds of 100 by 100 give a label of 84 by 84.
    nameLabel_->setFrame(bounds().insetBy(8, 8));
}
