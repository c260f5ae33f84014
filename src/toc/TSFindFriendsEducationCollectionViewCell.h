#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <QtCore/QString>

#include <memory>

class TSEducationHeaderView;

// The dismissible card at the top of the phone forms' grid that suggests finding friends. The grid
// sets the card's dismiss block.
class TSFindFriendsEducationCollectionViewCell : public platform::CollectionViewCell {
public:
    explicit TSFindFriendsEducationCollectionViewCell(const platform::Rect& frame = platform::Rect());
    ~TSFindFriendsEducationCollectionViewCell() override;

    static QString title();
    static QString subtitle();
    static float preferredHeightInWidth(float width);

    const std::shared_ptr<TSEducationHeaderView>& educationView();
    void layoutSubviews() override;

private:
    std::shared_ptr<TSEducationHeaderView> educationView_;
};
