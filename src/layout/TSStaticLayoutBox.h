#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

inline const QString kTSStaticLayoutBoxTypePageSummary = QStringLiteral("pageSummary");
inline const QString kTSStaticLayoutBoxTypeItemSummary = QStringLiteral("itemSummary");

// One box of a page template: its frame as fractions of the page (origin top left), an optional
// type (summary boxes take no item; other types take groups and pageboxes), an optional orientation
// in which alone it exists, and attributes passed to summary views.
class TSStaticLayoutBox : public platform::Object {
public:
    // The box of one box object of a template file; null, with a warning, when its "frame" is not
    // an array of at least four numbers (a template with such a box cannot be built).
    static std::shared_ptr<TSStaticLayoutBox> boxWithDictionary(const platform::Value& dictionary);

    QString className() const override { return QStringLiteral("TSStaticLayoutBox"); }
    QString description() const override;

    platform::Rect unscaledBox() const { return unscaledBox_; }
    QString type() const { return type_; }
    QString orientation() const { return orientation_; }
    platform::Value layoutAttributes() const { return layoutAttributes_; }
    // Every box but the summary boxes takes an item.
    bool isItemBox() const;
    bool hasType() const { return !type_.isEmpty(); }

    // The box's frame in the page rect, transposed in a landscape page unless the box is a
    // landscape box, rounded to whole points and snapped to the page's right and bottom edges when
    // it ends within two points of them.
    platform::Rect frameWithinFrame(const platform::Rect& pageFrame, bool landscape) const;
    // The short-to-long side ratio of the box in a portrait rect of the size.
    float normalizedAspectRatioWithinSize(platform::Size size) const;
    // The box's size class (1 to 3) in a portrait rect of the size.
    std::uint32_t viewSizeWithinSize(platform::Size size) const;

private:
    platform::Rect unscaledBox_;
    QString type_;
    QString orientation_;
    platform::Value layoutAttributes_;
};
