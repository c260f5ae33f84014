#pragma once

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TSSection;
class TSSectionLink;
namespace platform {
class TableViewCell;
}

// A row of magazine covers in the social lists: the magazines an item was flipped into, under a
// title and over a subtitle that may be a link. The magazines' own row implements it.
class TSMagazinesRow {
public:
    using Tapped = std::function<void(const std::shared_ptr<TSSection>&)>;
    virtual ~TSMagazinesRow() = default;
    virtual void showMagazines(const std::vector<std::shared_ptr<TSSectionLink>>& magazines,
        const QString& title, const QString& subtitle, const QString& subtitleURLString,
        const platform::EdgeInsets& insets)
        = 0;
    // Where a tapped cover goes.
    virtual void setMagazineTapped(Tapped tapped) = 0;
};

// One magazine as a row of the social lists; the magazines' own row implements it.
class TSMagazineRow {
public:
    virtual ~TSMagazineRow() = default;
    virtual void showMagazine(const std::shared_ptr<TSSectionLink>& magazine) = 0;
};

// The makers of those rows, which the magazines install at start. Without them the lists show their
// plain rows (the social layer's own tests). Main thread.
class TSMagazineRows {
public:
    struct Makers {
        // A new row of covers (a TSMagazinesRow) for the reuse identifier.
        std::function<std::shared_ptr<platform::TableViewCell>(const QString&)> magazinesRow;
        // A new one-magazine row (a TSMagazineRow) for the reuse identifier, and its height.
        std::function<std::shared_ptr<platform::TableViewCell>(const QString&)> magazineRow;
        std::function<float()> magazineRowHeight;
    };
    static const Makers& makers();
    static void setMakers(Makers makers);
};
