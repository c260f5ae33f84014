#pragma once

#include "pad/root/TSPadRootTOCTile.h"

namespace platform {
class Label;
} // namespace platform

// A plain section tile: a coloured square with the section's name, shown on the placeholder
// table-of-contents pages until the real tiles are installed. Main thread.
class TSPadRootPlaceholderTOCTile : public TSPadRootTOCTile {
public:
    TSPadRootPlaceholderTOCTile(
        const QString& identifier, std::shared_ptr<TSSection> section, std::shared_ptr<TSFeed> feed);
    ~TSPadRootPlaceholderTOCTile() override;

    std::shared_ptr<TSSection> section() const override { return section_; }
    std::shared_ptr<TSFeed> feed() const override { return feed_; }
    QString sectionIdentifier() const override { return identifier_; }
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    void layoutSubviews() override;

private:
    QString identifier_;
    std::shared_ptr<TSSection> section_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<platform::Label> nameLabel_;
};
