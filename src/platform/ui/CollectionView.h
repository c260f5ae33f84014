#pragma once

#include "platform/base/Flags.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {

class IndexPathUpdate;

// Where scrolling to an item puts it; one vertical and one horizontal value may be combined. The
// platform's bits.
enum CollectionViewScrollPosition : std::uint32_t {
    CollectionViewScrollPositionNone = 0,
    CollectionViewScrollPositionTop = 1u << 0,
    CollectionViewScrollPositionCenteredVertically = 1u << 1,
    CollectionViewScrollPositionBottom = 1u << 2,
    CollectionViewScrollPositionLeft = 1u << 3,
    CollectionViewScrollPositionCenteredHorizontally = 1u << 4,
    CollectionViewScrollPositionRight = 1u << 5,
};
using CollectionViewScrollPositions = Flags<CollectionViewScrollPosition>;
TS_DECLARE_FLAGS_OPERATORS(CollectionViewScrollPosition)

// A scroll view that shows items in sections wherever its layout object puts them, with
// supplementary views (section headers and footers) beside them. As in the table view, only the
// elements whose layout attributes intersect the bounds exist as views: cells and supplementary
// views are registered by reuse identifier (and kind), dequeued by the data source, and put aside
// again as they leave the screen.
//
// The collection view loads the counts (reloadData, or its first layout), prepares the layout, takes
// its content size, and on every layout pass asks it for the attributes of the elements in the
// bounds. Each view gets its attributes' center, size, transform, alpha, hidden flag and depth,
// then applyLayoutAttributes.
//
// Batch updates (performBatchUpdates, or a single insert, delete, reload or move) change the
// counts, invalidate the layout and animate every element from its old attributes to its new ones
// over kUpdateAnimationDuration; a batch with no changes does the same, which is how a layout that
// changed its mind animates into its new look. The completion runs once, when the animation ends.
//
// Interactive movement carries one item under a finger: the others make room as it passes them, and
// at the end the data source moves the item in its model.
class CollectionView : public ScrollView {
public:
    static std::shared_ptr<CollectionView> create(
        const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    static constexpr double kUpdateAnimationDuration = 0.3;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    // Animated: every element moves to where the new layout puts it.
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated = false);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);

    // Reuse. A cell or supplementary view is made by its registered maker when none is waiting.
    using CellMaker = std::function<std::shared_ptr<CollectionViewCell>()>;
    using ViewMaker = std::function<std::shared_ptr<CollectionReusableView>()>;
    void registerCell(const QString& identifier, CellMaker maker);
    template <typename Cell> void registerCellClass(const QString& identifier)
    {
        registerCell(identifier, [] { return std::make_shared<Cell>(); });
    }
    void registerSupplementaryView(const QString& kind, const QString& identifier, ViewMaker maker);
    template <typename V> void registerSupplementaryViewClass(const QString& kind, const QString& identifier)
    {
        registerSupplementaryView(kind, identifier, [] { return std::make_shared<V>(); });
    }
    // Never null: an identifier nobody registered gets a plain cell (or view) and an assertion.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const QString& identifier, const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const QString& kind, const QString& identifier, const IndexPath& indexPath);

    // Loading and updating.
    void reloadData();
    void performBatchUpdates(
        const std::function<void()>& updates, std::function<void(bool finished)> completion = {});
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void moveItemAtIndexPath(const IndexPath& from, const IndexPath& to);
    void insertSections(const std::set<std::int32_t>& sections);
    void deleteSections(const std::set<std::int32_t>& sections);
    void reloadSections(const std::set<std::int32_t>& sections);
    void moveSection(std::int32_t from, std::int32_t to);

    // What the collection view has loaded; the layout asks these, not the data source.
    std::int32_t numberOfSections();
    std::int32_t numberOfItemsInSection(std::int32_t section);

    // What is on screen, after bringing it up to date; cells in index path order.
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
    IndexPath indexPathForCell(const CollectionViewCell* cell) const;
    // The supplementary view on screen for a kind and path, or null.
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(
        const QString& kind, const IndexPath& indexPath);
    // The item whose frame contains the point (content coordinates), the frontmost when several do.
    IndexPath indexPathForItemAtPoint(Point point);
    // The layout's answers, after preparing it.
    LayoutAttributesPtr layoutAttributesForItemAtIndexPath(const IndexPath& indexPath);
    LayoutAttributesPtr layoutAttributesForSupplementaryElementOfKind(
        const QString& kind, const IndexPath& indexPath);

    void scrollToItemAtIndexPath(
        const IndexPath& indexPath, CollectionViewScrollPositions position, bool animated);

    // Selection. The calls in code tell the delegate nothing.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void selectItemAtIndexPath(
        const IndexPath& indexPath, bool animated, CollectionViewScrollPositions position);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

    // The user's part, which the touch handling and tests share.
    void touchDownOnItem(const IndexPath& indexPath);
    void touchUpOnItem(const IndexPath& indexPath);
    void touchCancelled();

    // Interactive movement. Begin answers whether the data source lets the item move.
    bool beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath);
    // The finger's position in content coordinates.
    void updateInteractiveMovementTargetPosition(Point position);
    void endInteractiveMovement();
    void cancelInteractiveMovement();
    // Where the carried item stands now, or a null path.
    IndexPath interactiveMovementPath() const { return movingTo_; }
    // The data source's path of the item shown at a path: the same but while an item is carried,
    // when the items between its old and new places show one place off. Layouts ask their
    // delegates about items by it.
    IndexPath dataSourceIndexPath(const IndexPath& shown) const;

    void layoutSubviews() override;
    void setBounds(const Rect& bounds) override;
    void setFrame(const Rect& frame) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    friend class CollectionViewLayout;

    // An element on screen: a cell (no kind) or a supplementary view of a kind, at a path.
    struct ElementKey {
        QString kind;
        IndexPath path;
        bool isCell() const { return kind.isNull(); }
        bool operator<(const ElementKey& o) const { return path != o.path ? path < o.path : kind < o.kind; }
        bool operator==(const ElementKey& o) const { return path == o.path && kind == o.kind; }
    };
    struct Element {
        std::shared_ptr<CollectionReusableView> view;
        LayoutAttributesPtr attributes;
    };

    // Called by the layout when it was invalidated.
    void layoutInvalidated();
    void loadCountsIfNeeded();
    void loadCounts();
    void prepareLayoutIfNeeded();
    void tile();
    // One pass; false when a callback reloaded the collection view meanwhile.
    bool tileOnce();
    std::shared_ptr<CollectionReusableView> makeView(const ElementKey& key);
    std::shared_ptr<CollectionReusableView> makeViewNow(const ElementKey& key);
    void apply(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes);
    void retire(const ElementKey& key, Element& element);
    void enqueue(const std::shared_ptr<CollectionReusableView>& view, const QString& kind);
    IndexPathUpdate& openUpdate();
    void noteUpdateItem(CollectionViewUpdateItem item);
    // Applies a batch whose new counts are already in counts_.
    void applyUpdate(IndexPathUpdate& update, std::function<void(bool)> completion);
    void finishImplicitUpdate();
    void userSelect(const IndexPath& indexPath);
    // Moves the carried item to another place among the others, on screen only.
    void moveCarriedItem(const IndexPath& to);

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::unordered_map<QString, CellMaker> cellMakers_;
    std::map<std::pair<QString, QString>, ViewMaker> viewMakers_; // (kind, identifier)
    std::map<std::pair<QString, QString>, std::vector<std::shared_ptr<CollectionReusableView>>> reusable_;

    std::vector<std::int32_t> counts_;
    bool needsReload_ = true;
    bool tiling_ = false;
    // Counts the loads, so that a pass can tell that a callback reloaded the collection view.
    std::uint64_t generation_ = 0;
    std::map<ElementKey, Element> visible_;
    // Elements that appear in the running update: they start from the layout's initial attributes.
    std::set<ElementKey> appearing_;
    bool animatingUpdate_ = false;

    std::set<IndexPath> selected_;
    IndexPath highlighted_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;

    std::unique_ptr<IndexPathUpdate> update_;
    std::vector<CollectionViewUpdateItem> updateItems_;
    int updateDepth_ = 0;

    IndexPath movingFrom_;
    IndexPath movingTo_;
    Point movingPosition_;
};

} // namespace platform
