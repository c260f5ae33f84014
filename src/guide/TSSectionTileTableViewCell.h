#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Control;
} // namespace platform
class TSSection;
class TSSectionTileTableViewCellDelegate;

inline const QString kTSTileCellIdentifier = QStringLiteral("kTSTileCellIdentifier");

// A table row that shows a run of sections as square tiles side by side, a margin apart, as tall as
// the row allows; the last row of a group keeps one more margin below. A tapped tile is reported to
// the delegate as a picked section. The tiles are made anew on the first layout after the sections
// change, by the installed tile maker (the covers layer's section tile) or, until one is installed,
// as plain titled buttons. Main thread.
class TSSectionTileTableViewCell : public platform::TableViewCell {
public:
    using Sections = std::vector<std::shared_ptr<TSSection>>;
    // The row's list is shared with the picker that made it; the very same list keeps the tiles.
    using SectionList = std::shared_ptr<const Sections>;
    // Makes the tile of a section; the cell sets its action and accessibility label.
    using TileMaker = std::function<std::shared_ptr<platform::Control>(const std::shared_ptr<TSSection>&)>;

    explicit TSSectionTileTableViewCell(const QString& reuseIdentifier = kTSTileCellIdentifier);
    ~TSSectionTileTableViewCell() override;

    static void setTileMaker(TileMaker maker);
    // 16 points on a phone, 12 on a tablet.
    static float tileMargin();

    const SectionList& sections() const { return sections_; }
    // The very same list again keeps the tiles; any other list, even an equal one, drops them and the
    // next layout makes new ones.
    void setSections(SectionList sections);
    bool isLastRow() const { return lastRow_; }
    void setLastRow(bool lastRow);
    std::shared_ptr<TSSectionTileTableViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSSectionTileTableViewCellDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    const std::vector<std::shared_ptr<platform::Control>>& buttons() const { return buttons_; }

    void buttonTapped(platform::Control* tile);
    void layoutSubviews() override;

private:
    void makeButtons();

    SectionList sections_;
    bool lastRow_ = false;
    std::weak_ptr<TSSectionTileTableViewCellDelegate> delegate_;
    std::vector<std::shared_ptr<platform::Control>> buttons_;
};
