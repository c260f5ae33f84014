#pragma once

#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/TableViewCell.h"

#include <QtCore/QHash>

#include <memory>
#include <vector>

namespace platform {
class Control;
} // namespace platform
class TSImageView;
class TSSection;
class TSSectionBrickButton;
class TSSectionBrickTableViewCell;

inline const QString kTSBrickCellIdentifier = QStringLiteral("kTSBrickCellIdentifier");

class TSSectionBrickTableViewCellDelegate {
public:
    virtual ~TSSectionBrickTableViewCellDelegate() = default;
    virtual void brickCellDidSelectSection(
        TSSectionBrickTableViewCell& cell, const std::shared_ptr<TSSection>& section)
        = 0;
};

// A row of one or more sections side by side as picture bricks, in the proportions of their brick
// description: a 10-point margin around and between them, and below the last row of a group. The
// row's owner makes the row as tall as preferredHeightForBrickDictionary says, plus the margins. A
// tapped brick reports its own section; each keeps the overlay picture its section names. Buttons
// and overlays are reused by position when the row shows other sections. Main thread.
class TSSectionBrickTableViewCell : public platform::TableViewCell {
public:
    using Sections = std::vector<std::shared_ptr<TSSection>>;
    // How a brick is drawn, from the section's brick description and the device.
    struct BrickStyle {
        platform::EdgeInsets contentInsets;
        float titleFontSize = 0;
        float authorFontSize = 0;
        bool showsTitle = false;
        bool showsAuthor = false;
        bool canShowAddButton = false;
    };
    explicit TSSectionBrickTableViewCell(const QString& reuseIdentifier = kTSBrickCellIdentifier);
    ~TSSectionBrickTableViewCell() override;

    static constexpr float kBrickMargin = 10;
    // floor(height × (width − 10 × (perRow + 1)) ÷ (width × perRow)) of the description; 0 without
    // both proportions.
    static float preferredHeightForBrickDictionary(const platform::Value& brick, float width);
    static BrickStyle brickStyleForSection(const TSSection& section, std::size_t sectionsInRow);

    const Sections& sections() const { return sections_; }
    void setSections(Sections sections);
    bool isLastRow() const { return lastRow_; }
    void setLastRow(bool lastRow);
    void setDelegate(std::weak_ptr<TSSectionBrickTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    const std::vector<std::shared_ptr<TSSectionBrickButton>>& sectionTileButtons() const { return buttons_; }
    const QHash<std::size_t, std::shared_ptr<TSImageView>>& overlayImageViewsForIndexes() const
    {
        return overlays_;
    }

    void handleButtonPress(platform::Control* button);
    void layoutSubviews() override;

private:
    Sections sections_;
    bool lastRow_ = false;
    std::weak_ptr<TSSectionBrickTableViewCellDelegate> delegate_;
    std::vector<std::shared_ptr<TSSectionBrickButton>> buttons_;
    QHash<std::size_t, std::shared_ptr<TSImageView>> overlays_;
};
