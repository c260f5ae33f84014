#pragma once

#include "layout/TSGridLayout.h"
#include "layout/TSItemViewMetrics.h"
#include "layout/TSPageEntry.h"
#include "layout/TSStaticLayoutBox.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSStaticLayout;
using TSStaticLayoutList = std::vector<std::shared_ptr<TSStaticLayout>>;

// The page types a template serves (its "_types").
inline const QString kTSPageTypeFirst = QStringLiteral("first");
inline const QString kTSPageTypePhoto = QStringLiteral("photo");
inline const QString kTSPageTypeVideo = QStringLiteral("video");
inline const QString kTSPageTypeVideoGroup = QStringLiteral("videoGroup");
inline const QString kTSPageTypeAudio = QStringLiteral("audio");
inline const QString kTSPageTypeSectionLink = QStringLiteral("sectionLink");
inline const QString kTSPageTypeHighDensity = QStringLiteral("highDensity");
inline const QString kTSPageTypePortrait = QStringLiteral("portrait");
inline const QString kTSPageTypeLandscape = QStringLiteral("landscape");
inline const QString kTSPageTypeSquare = QStringLiteral("square");
inline const QString kTSPageTypeGreatest = QStringLiteral("greatest");
inline const QString kTSPageTypePostAlbum = QStringLiteral("postAlbum");
inline const QString kTSPageTypePhotoAlbum = QStringLiteral("photoAlbum");

// The types of typed item boxes.
inline const QString kTSBoxTypeMulti2 = QStringLiteral("multi2");
inline const QString kTSBoxTypeMulti3 = QStringLiteral("multi3");
inline const QString kTSBoxTypeMulti4 = QStringLiteral("multi4");
inline const QString kTSBoxTypeTweetList = QStringLiteral("tweetList");
inline const QString kTSBoxTypeGrid6 = QStringLiteral("grid6");
inline const QString kTSBoxTypeMediumList = QStringLiteral("mediumList");
inline const QString kTSBoxTypeTallList = QStringLiteral("tallList");
inline const QString kTSBoxTypeProfileMagazineList = QStringLiteral("profileMagazineList");
inline const QString kTSBoxTypeProfileMagazineShortList = QStringLiteral("profileMagazineShortList");

// The view of a status update shown as one entry of a status list: the list needs its insets, the
// height its text takes in the list font within a size, and to tell it that it is in a list.
class TSStatusListView {
public:
    virtual ~TSStatusListView();
    virtual platform::EdgeInsets multiTweetTextInsets() const = 0;
    virtual platform::Size sizeOfListTextConstrainedToSize(platform::Size size) const = 0;
    // 1: shown in a list.
    virtual void setDisplayMode(std::uint32_t mode) = 0;
};

// One page template read from the template file shipped with the application: its boxes, in both
// orientations, the page types it serves and its flags. It places a page's items into its boxes
// (backtracking over the items' size and shape bounds) and lays out the page's views in a frame.
// Main thread only; templates do not change once built.
class TSStaticLayout : public TSGridLayout {
public:
    // --- The catalogue -------------------------------------------------------------------------

    // Every template of the idiom's file ("layouts" on a tablet, "nano-layouts" on a phone), in
    // file order; read on the first call and kept. A missing or unreadable file gives none.
    static const TSStaticLayoutList& allStaticLayouts();
    // The templates of a parsed template file; templates that cannot be built are left out with a
    // warning.
    static TSStaticLayoutList staticLayoutsWithJSONArray(const platform::Value& array);
    // Replaces the catalogue (tests, tools); nullopt goes back to the file on the next call.
    static void setAllStaticLayoutsForTesting(std::optional<TSStaticLayoutList> layouts);

    // A template from its box objects; null, with a warning, when it is not a non-empty array of
    // box objects with usable frames.
    static std::shared_ptr<TSStaticLayout> staticLayoutWithBoxDictionaries(const platform::Value& boxes);

    // The templates with exactly `count` item boxes, serving the page type and holding a box of the
    // box type when those are given (non-null); a template avoided by default only when a non-empty
    // page or box type was asked for.
    static TSStaticLayoutList staticLayoutsWithBoxCount(
        std::uint32_t count, const QString& pageType, const QString& boxType);
    // The templates serving any of the page types with minCount ≤ item boxes ≤ maxCount (maxCount
    // UINT32_MAX: no bound) and item boxes ≠ excludeCount; none for no set.
    static TSStaticLayoutList staticLayoutsWithPageTypes(const std::optional<QSet<QString>>& pageTypes,
        std::uint32_t maxCount, std::uint32_t minCount, std::uint32_t excludeCount);
    static TSStaticLayoutList staticLayoutsWithPageType(
        const QString& pageType, std::uint32_t maxCount, std::uint32_t minCount);
    static TSStaticLayoutList staticLayoutsWithPageType(const QString& pageType);
    // The first fallback template with at most maxCount item boxes, not excludeCount; or null.
    static std::shared_ptr<TSStaticLayout> fallbackLayoutWithMaxCount(
        std::uint32_t maxCount, std::uint32_t excludeCount);

    // --- One template --------------------------------------------------------------------------

    QString className() const override { return QStringLiteral("TSStaticLayout"); }
    QString description() const override;

    QString name() const { return name_; }
    const std::optional<QStringList>& types() const { return types_; }
    bool avoidByDefault() const { return avoidByDefault_; }
    bool shouldRotate() const { return shouldRotate_; }
    bool isFallback() const { return fallback_; }
    bool hideImages() const { return hideImages_; }
    bool shouldPreventFullBleed() const { return preventFullBleed_; }
    bool hidePrimarySourceViews() const { return hidePrimarySourceViews_; }
    const std::vector<std::shared_ptr<TSStaticLayoutBox>>& allBoxes() const { return allBoxes_; }
    const std::vector<std::shared_ptr<TSStaticLayoutBox>>& portraitBoxes() const { return portraitBoxes_; }
    const std::vector<std::shared_ptr<TSStaticLayoutBox>>& landscapeBoxes() const { return landscapeBoxes_; }
    // The types of all boxes.
    const QSet<QString>& boxTypes() const { return boxTypes_; }
    std::uint32_t totalBoxCount() const { return static_cast<std::uint32_t>(portraitBoxes_.size()); }
    std::uint32_t itemBoxCount() const { return itemBoxCount_; }

    // Interface orientations 1 and 2 are portrait, 3 and 4 landscape.
    const std::vector<std::shared_ptr<TSStaticLayoutBox>>& boxesForOrientation(
        std::int32_t orientation) const;
    std::vector<std::shared_ptr<TSStaticLayoutBox>> copyBoxesForOrientation(std::int32_t orientation) const;
    // The index in boxesForOrientation of the first box of one of the types; -1 when none.
    std::int32_t indexOfFirstBoxOfTypes(const QStringList& types, std::int32_t orientation = 1) const;
    std::int32_t multiItemIndex() const;
    std::int32_t tweetListIndex() const;
    bool shouldUseLandscapeBoxesWithinFrame(const platform::Rect& frame) const;

    // --- Placing items -------------------------------------------------------------------------

    // One entry per item box, in box order, each holding the entry placed there; nothing when the
    // count differs from the item boxes or no placement exists.
    std::optional<TSPageEntries> orderedItemsForLayoutWithItems(const TSPageEntries& items) const;

    // --- Laying out views ----------------------------------------------------------------------

    std::optional<TSFramesForViews> layoutForViews(
        const TSLayoutViews& views, const platform::Rect& frame) override;
    std::optional<platform::Rect> frameForPageSummaryViewWithinFrame(
        const platform::Rect& frame) const override;
    std::optional<platform::Value> layoutAttributesForPageSummaryViewWithinFrame(
        const platform::Rect& frame) const override;
    std::optional<std::vector<platform::Rect>> framesForItemSummaryViewsWithinFrame(
        const platform::Rect& frame) const override;
    std::optional<std::vector<platform::Value>> layoutAttributesForItemSummaryViewsWithinFrame(
        const platform::Rect& frame) const override;
    std::vector<std::shared_ptr<TSStaticLayoutBox>> itemSummaryBoxesWithinFrame(
        const platform::Rect& frame) const;

    // Several views sharing one box: one or two columns of stacked or side-by-side slices.
    static void layoutGroupedViews(
        const TSLayoutViews& views, const platform::Rect& box, TSFramesForViews& frames);
    // Status updates sharing one box as a list, each as tall as its text needs.
    static void layoutGroupedStatusUpdateViews(
        const TSLayoutViews& views, const platform::Rect& box, TSFramesForViews& frames);

private:
    // What the placement reads of each entry and each item box, worked out once per placement.
    struct PlacementEntry;
    struct PlacementBox;
    bool tryPlacingItems(const std::vector<PlacementEntry>& entries, const std::vector<PlacementBox>& boxes,
        std::size_t index, std::size_t sectionGroupItems, std::vector<const PlacementEntry*>& boxSlots) const;
    const std::vector<std::shared_ptr<TSStaticLayoutBox>>& summaryBoxes(const platform::Rect& frame) const;

    QString name_;
    std::optional<QStringList> types_;
    bool avoidByDefault_ = false;
    bool shouldRotate_ = true;
    bool fallback_ = false;
    bool hideImages_ = false;
    bool preventFullBleed_ = false;
    bool hidePrimarySourceViews_ = false;
    std::vector<std::shared_ptr<TSStaticLayoutBox>> allBoxes_;
    std::vector<std::shared_ptr<TSStaticLayoutBox>> portraitBoxes_;
    std::vector<std::shared_ptr<TSStaticLayoutBox>> landscapeBoxes_;
    std::vector<std::shared_ptr<TSStaticLayoutBox>> portraitItemBoxes_;
    QSet<QString> boxTypes_;
    std::uint32_t itemBoxCount_ = 0;
};
