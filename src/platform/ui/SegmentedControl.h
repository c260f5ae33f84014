#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The platform's numbering; the bar style is the compact look of navigation bars.
enum class SegmentedControlStyle : std::int32_t { Plain = 0, Bordered = 1, Bar = 2 };

// A row of segments of which one may be selected. The segment under the finger is highlighted as
// it moves; lifting it on an enabled segment selects that one and sends ValueChanged (a momentary control is
// selected only while its action runs); setting the selection in code sends nothing. Segments share the width
// equally unless given widths of their own.
class SegmentedControl : public Control {
public:
    static constexpr std::int32_t kNoSegment = -1;

    static std::shared_ptr<SegmentedControl> create(const QStringList& items);
    explicit SegmentedControl(const QStringList& items = {});
    ~SegmentedControl() override;

    std::int32_t numberOfSegments() const { return static_cast<std::int32_t>(segments_.size()); }
    void insertSegmentWithTitle(const QString& title, std::int32_t index, bool animated = false);
    void insertSegmentWithImage(std::shared_ptr<Image> image, std::int32_t index, bool animated = false);
    void removeSegmentAtIndex(std::int32_t index, bool animated = false);
    void removeAllSegments();
    QString titleForSegmentAtIndex(std::int32_t index) const;
    void setTitle(const QString& title, std::int32_t index);
    std::shared_ptr<Image> imageForSegmentAtIndex(std::int32_t index) const;
    void setImage(std::shared_ptr<Image> image, std::int32_t index);
    bool isEnabledForSegmentAtIndex(std::int32_t index) const;
    void setEnabled(bool enabled, std::int32_t index);
    void setEnabled(bool enabled) override { Control::setEnabled(enabled); }
    // 0 shares the width.
    float widthForSegmentAtIndex(std::int32_t index) const;
    void setWidth(float width, std::int32_t index);

    std::int32_t selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(std::int32_t index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool on) { momentary_ = on; }
    SegmentedControlStyle segmentedControlStyle() const { return style_; }
    void setSegmentedControlStyle(SegmentedControlStyle style);

    // The segment under a point in the control's coordinates, or kNoSegment.
    std::int32_t segmentAtPoint(Point point) const;
    Rect rectForSegmentAtIndex(std::int32_t index) const;

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    bool beginTracking(const Touch& touch, const Event* event) override;
    bool continueTracking(const Touch& touch, const Event* event) override;
    void endTracking(const Touch* touch, const Event* event) override;
    void cancelTracking(const Event* event) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

protected:
    void stateDidChange() override { setNeedsDisplay(); }

private:
    struct Segment {
        QString title;
        std::shared_ptr<Image> image;
        bool enabled = true;
        float width = 0;
    };
    std::shared_ptr<const Font> font() const;

    std::vector<Segment> segments_;
    std::int32_t selected_ = kNoSegment;
    std::int32_t pressed_ = kNoSegment;
    bool momentary_ = false;
    SegmentedControlStyle style_ = SegmentedControlStyle::Plain;
};

} // namespace platform
