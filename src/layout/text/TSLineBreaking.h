#pragma once

#include "layout/text/TSLineMetrics.h"
#include "layout/text/TSTextLine.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/LineBreakMode.h"
#include "platform/graphics/Path.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TSAttributedText;

// The lines of a text flowed through paths, with where each one sits.
struct TSLineLayout {
    std::vector<std::shared_ptr<TSTextLine>> lines;
    std::vector<TSLineMetrics> metrics; // index for index with lines
    platform::Size size;
    int visibleLength = 0; // the index just after the last character shown
    // Whether text was left over because the last path had no room for another line (rather than
    // the line limit or the end of the text ending the layout): only then would a taller path
    // give other lines.
    bool endedByHeight = false;
};

// Breaks a text into lines through the paths in order (the columns), narrowing lines that would run
// into the flow-around path, at most `maxNumberOfLines` per path (0: no limit; reaching it ends the
// whole layout), at the string's constant line height when asked. Justifies where the string's
// alignment and the line's fill allow, keeps a short last word company, shows a hyphen where a line
// breaks at a soft hyphen, and ends a text that does not fit with a trimmed last line and an
// ellipsis. The typesetter may be null (one is made for the call). Null for a null string.
std::optional<TSLineLayout> TSLinesForAttributedString(const TSAttributedText* string,
    std::shared_ptr<const TSTypesetter> typesetter, const std::vector<platform::Path>& paths,
    const platform::Path* flowAroundPath, std::uint32_t maxNumberOfLines, bool useConstantLineHeight);
// The same lines, from the string's own characters, with the typesetter asked of `typesetterIfNeeded`
// only when they have to be laid out: a text laid out in the same columns before (by another label,
// or on another page) needs none.
std::optional<TSLineLayout> TSLinesForAttributedStringTypesettingIfNeeded(const TSAttributedText* string,
    const std::function<std::shared_ptr<const TSTypesetter>()>& typesetterIfNeeded,
    const std::vector<platform::Path>& paths, const platform::Path* flowAroundPath,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight);
// The same in one column at the origin, `width` by `height`: a label's usual case, whose path is
// built only when the lines have to be laid out.
std::optional<TSLineLayout> TSLinesForAttributedStringInColumnTypesettingIfNeeded(
    const TSAttributedText* string,
    const std::function<std::shared_ptr<const TSTypesetter>()>& typesetterIfNeeded, float width, float height,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight);

// The rectangle left to a line whose top is `offset` below the top of the path.
platform::Rect TSLineRectAvoidingFlowAroundPath(
    const platform::Path* path, float offset, const platform::Path* flowAroundPath);

// The last line shortened to `width` with an ellipsis, or null when the whole text was laid out.
std::shared_ptr<TSTextLine> TSCreateTruncatedLastLine(const TSTextLine& lastLine,
    platform::TextRange originalRange, int sourceLength, float width, platform::LineBreakMode lineBreakMode);
