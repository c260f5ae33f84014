#pragma once

#include "platform/base/Range.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Label.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class QTextLayout;

namespace platform {

class GraphicsContext;

// The text of a text field or text view laid out for editing: lines broken at words within a
// width (one unbroken line when the width is 0), with the caret's rectangle for any index, the
// index nearest a point, and drawing with a selection and a marked (composing) range.
// Coordinates are relative to the top-left of the text block.
class EditableTextLayout {
public:
    EditableTextLayout(const QString& text, std::shared_ptr<const Font> font, float width,
        TextAlignment alignment = TextAlignment::Left);
    ~EditableTextLayout();
    EditableTextLayout(const EditableTextLayout&) = delete;
    EditableTextLayout& operator=(const EditableTextLayout&) = delete;

    // The block's size: the widest line (the given width when aligned otherwise than left) and
    // the lines' height; an empty text is one line high.
    Size size() const { return size_; }
    float usedWidth() const { return usedWidth_; }
    int lineCount() const;
    float lineHeight() const { return lineHeight_; }

    // A 2-point-wide caret before the character at index.
    Rect caretRect(qsizetype index) const;
    qsizetype indexAtPoint(Point point) const;
    // The index on the line above or below the one of index, at about the same x; the start or end
    // of the text past the first or last line.
    qsizetype indexOnAdjacentLine(qsizetype index, int direction) const;

    struct Style {
        Color textColor = Color::rgb(0, 0, 0, 1);
        Color selectionColor = Color::rgb(0, 0.478f, 1, 0.25f);
        Color caretColor = Color::rgb(0, 0.478f, 1, 1);
        Range selection = Range::notFound(); // a caret when empty
        bool showCaret = false;
        Range marked = Range::notFound();
    };
    void draw(GraphicsContext& context, Point origin, const Style& style) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    std::shared_ptr<const Font> font_;
    Size size_;
    float usedWidth_ = 0;
    float lineHeight_ = 0;
    float ascent_ = 0;
};

} // namespace platform
