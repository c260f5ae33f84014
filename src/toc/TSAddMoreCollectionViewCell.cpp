#include "toc/TSAddMoreCollectionViewCell.h"

#include "toc/TSTOCAddSectionButton.h"

#include "foundation/StringFormatting.h"

TSAddMoreCollectionViewCell::TSAddMoreCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame)
{
    addSectionButton_ = std::make_shared<TSTOCAddSectionButton>(contentView()->bounds());
    addSectionButton_->setEnabled(false);
    addSectionButton_->setUserInteractionEnabled(false);
    addSectionButton_->setTitle(
        TSLocalizedStringForKey(QStringLiteral("ADD_SECTION_TOC_TITLE")), platform::ControlStateNormal);
    contentView()->addSubview(addSectionButton_);
}

TSAddMoreCollectionViewCell::~TSAddMoreCollectionViewCell() = default;

void TSAddMoreCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    addSectionButton_->setFrame(contentView()->bounds());
}
