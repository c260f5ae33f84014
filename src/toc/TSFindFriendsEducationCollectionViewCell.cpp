/*
 * Shows the find-friends suggestion as one education view filling the cell, built on first use and
 * resized in layout. The texts come from static functions, so the height can be worked out before
 * a cell exists.
 */
#include "toc/TSFindFriendsEducationCollectionViewCell.h"

#include "notifications/TSEducationHeaderView.h"

#include "foundation/StringFormatting.h"

TSFindFriendsEducationCollectionViewCell::TSFindFriendsEducationCollectionViewCell(
    const platform::Rect& frame)
    : platform::CollectionViewCell(frame)
{
}

TSFindFriendsEducationCollectionViewCell::~TSFindFriendsEducationCollectionViewCell() = default;

QString TSFindFriendsEducationCollectionViewCell::title()
{
    return TSLocalizedStringForKey(QStringLiteral("FIND_FRIENDS_EDUCATION_TITLE"));
}

QString TSFindFriendsEducationCollectionViewCell::subtitle()
{
    return TSLocalizedStringForKey(QStringLiteral("FIND_FRIENDS_EDUCATION_SUBTITLE"));
}

float TSFindFriendsEducationCollectionViewCell::preferredHeightInWidth(float width)
{
    // Measures the same two strings that educationView() shows, so a text change reaches both the
    // height and the card.
    return TSEducationHeaderView::preferredHeightWithTitle(title(), subtitle(), false, width);
}

const std::shared_ptr<TSEducationHeaderView>& TSFindFriendsEducationCollectionViewCell::educationView()
{
    if (!educationView_) {
        educationView_ = std::make_shared<TSEducationHeaderView>(contentView()->bounds());
        educationView_->setHideArrow(true);
        educationView_->setTitle(title());
        educationView_->setSubtitle(subtitle());
        contentView()->addSubview(educationView_);
    }
    return educationView_;
}

void TSFindFriendsEducationCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    // Going through the accessor creates the card on the first layout pass if nothing asked for it
    // earlier.
    educationView()->setFrame(contentView()->bounds());
}
