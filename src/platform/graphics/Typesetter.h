#pragma once

#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLine.h"

#include <QtCore/QString>
#include <QtGui/QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Breaks and lays out attributed text on QTextLayout. The text's characters keep their UTF-16
// indexes throughout; runs may leave gaps (default attributes) and later runs override earlier ones
// where they overlap. Fonts fall back per character for scripts the run's font lacks (CJK faces,
// colour emoji) through the font's family list.
class Typesetter {
public:
    Typesetter(QString text, std::vector<AttributedRun> runs);
    ~Typesetter();

    const QString& text() const { return text_; }
    int length() const { return int(text_.size()); }

    // How many characters from `start` fit in `width`: breaks at word boundaries when it can and
    // inside a word when a word alone is too wide, at least one character while any remain. The
    // count includes trailing white space and a paragraph separator that ends the line.
    int suggestLineBreak(int start, float width) const;
    // The line of exactly these characters.
    std::shared_ptr<TextLine> line(int start, int length) const;

    const TextAttributes& attributesAt(int index) const;
    const TextPlaceholder* placeholderAt(int index) const;

private:
    struct Segment {
        TextRange range;
        int attributes = -1; // index into runs_, −1 for the defaults
    };
    std::vector<Segment> segments(int start, int end) const;
    QTextCharFormat formatFor(int attributes) const;
    std::unique_ptr<QTextLayout> layoutFor(int start, int end) const;
    qreal overhangOf(int start, int end) const;

    QString text_;
    QString layoutText_; // placeholders and separators as zero-width stand-ins
    std::vector<AttributedRun> runs_;
    std::vector<int> attributeIndex_; // per code unit, −1 for none
    TextAttributes defaults_;
};

} // namespace platform
