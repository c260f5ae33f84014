#pragma once

#include <memory>

class TSSection;
class TSSectionTileTableViewCell;

// The section picker that shows rows of section tiles hears which tile was tapped.
class TSSectionTileTableViewCellDelegate {
public:
    virtual ~TSSectionTileTableViewCellDelegate() = default;
    virtual void didSelectSection(TSSectionTileTableViewCell& cell, const std::shared_ptr<TSSection>& section)
        = 0;
};
