/*
 * Lays out, draws and hit-tests the on-screen keys. Drawing and touch handling both call keys(),
 * which works the list out afresh from the bounds, the traits and the shift and number flags, so
 * what is seen and what is tapped agree. A lifted touch goes through keyAt to tapKey, which either
 * sends text to the shared Keyboard or flips a flag. Whatever changes the traits or a flag must
 * also ask for a redraw, or the picture falls behind the keys.
 */
#include "platform/ui/KeyboardView.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Touch.h"

#include <QtGui/QPainter>

namespace platform {

KeyboardView::KeyboardView(const Rect& frame)
    : View(frame)
{
    setBackgroundColor(Color::rgb(0.82f, 0.835f, 0.86f));
    // Key frames follow from the bounds, so a resize has to draw again rather than stretch the old
    // picture.
    setContentMode(ViewContentMode::Redraw);
    setMultipleTouchEnabled(false);
    setNeedsDisplay();
}

KeyboardView::~KeyboardView() = default;

void KeyboardView::setTraits(const TextInputTraits& traits)
{
    traits_ = traits;
    setNeedsDisplay();
}

void KeyboardView::showLetters()
{
    if (!shifted_ && !numbers_)
        return;
    shifted_ = false;
    numbers_ = false;
    setNeedsDisplay();
}

std::vector<KeyboardView::Key> KeyboardView::keys() const
{
    static const char* const kLetterRows[] = { "qwertyuiop", "asdfghjkl", "zxcvbnm" };
    static const char* const kNumberRows[] = { "1234567890", "-/:;()$&@\"", ".,?!'" };
    const Rect b = bounds();
    const float gap = 6;
    const float rowHeight = (b.size.height - gap * 5) / 4;
    // Ten keys and eleven gaps fill the width, as four rows and five gaps fill the height. At 320
    // by 216 a key is 25.4 wide and 46.5 high, and a side key 38.1 wide.
    const float keyWidth = (b.size.width - gap * 11) / 10;
    const float sideWidth = keyWidth * 1.5f;
    std::vector<Key> keys;
    for (int row = 0; row < 3; ++row) {
        QString characters = QString::fromLatin1(numbers_ ? kNumberRows[row] : kLetterRows[row]);
        if (shifted_ && !numbers_)
            characters = characters.toUpper();
        const float y = gap + row * (rowHeight + gap);
        const float rowWidth = characters.size() * keyWidth + (characters.size() - 1) * gap;
        // Shorter rows are centred: nine letters at width 320 take 276.6 points and start at 21.7.
        float x = (b.size.width - rowWidth) / 2;
        if (row == 2 && !numbers_) {
            keys.push_back({ KeyKind::Shift, QStringLiteral("\u21E7"), Rect(gap, y, sideWidth, rowHeight) });
            // The letters follow shift instead of being centred, from 50.1 at width 320; the
            // seventh ends at 263.9, short of backspace at 275.9.
            x = gap + sideWidth + gap;
        }
        for (QChar c : characters) {
            keys.push_back({ KeyKind::Character, QString(c), Rect(x, y, keyWidth, rowHeight) });
            x += keyWidth + gap;
        }
        if (row == 2)
            keys.push_back({ KeyKind::Backspace, QStringLiteral("\u232B"),
                Rect(b.size.width - gap - sideWidth, y, sideWidth, rowHeight) });
    }
    const float y = gap + 3 * (rowHeight + gap);
    const float returnWidth = keyWidth * 2 + gap;
    float x = gap;
    keys.push_back({ KeyKind::Layer, numbers_ ? QStringLiteral("ABC") : QStringLiteral("123"),
        Rect(x, y, sideWidth, rowHeight) });
    x += sideWidth + gap;
    const bool email = traits_.keyboardType == KeyboardType::EmailAddress;
    const bool url
        = traits_.keyboardType == KeyboardType::URL || traits_.keyboardType == KeyboardType::WebSearch;
    if (email) {
        keys.push_back({ KeyKind::Character, QStringLiteral("@"), Rect(x, y, keyWidth, rowHeight) });
        x += keyWidth + gap;
    } else if (url) {
        keys.push_back({ KeyKind::Character, QStringLiteral("/"), Rect(x, y, keyWidth, rowHeight) });
        x += keyWidth + gap;
    }
    // The space bar takes what is left between the keys laid from the left and those reserved on
    // the right. At width 320 it runs from 50.1 to 251.2, or from 81.5 to 219.8 with the two extra
    // e-mail or address keys.
    const float spaceEnd = b.size.width - gap - returnWidth - gap - ((email || url) ? keyWidth + gap : 0);
    keys.push_back({ KeyKind::Space, QStringLiteral("space"), Rect(x, y, spaceEnd - x, rowHeight) });
    x = spaceEnd + gap;
    if (email || url) {
        keys.push_back({ KeyKind::Character, QStringLiteral("."), Rect(x, y, keyWidth, rowHeight) });
        x += keyWidth + gap;
    }
    keys.push_back({ KeyKind::Return, QString::fromLatin1(returnKeyTitle(traits_.returnKeyType)),
        Rect(x, y, returnWidth, rowHeight) });
    return keys;
}

const KeyboardView::Key* KeyboardView::keyAt(const std::vector<Key>& keys, Point point) const
{
    for (const Key& key : keys) {
        // Growing each frame by half the gap makes neighbours meet, so a tap between two keys
        // still finds one. The result points into the caller's list and is valid only as long as
        // that list.
        if (key.frame.insetBy(-3, -3).contains(point))
            return &key;
    }
    return nullptr;
}

void KeyboardView::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    const auto keyList = keys();
    const auto font = Font::systemFont(18);
    const auto smallFont = Font::systemFont(14);
    context.drawWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Key& key : keyList) {
            const QRectF r(
                key.frame.origin.x, key.frame.origin.y, key.frame.size.width, key.frame.size.height);
            const bool special = key.kind == KeyKind::Backspace || key.kind == KeyKind::Return
                || key.kind == KeyKind::Layer || (key.kind == KeyKind::Shift && !shifted_);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(136, 138, 142));
            // The dark shape lies one point lower and is painted first, so just its bottom edge
            // shows below the key.
            painter.drawRoundedRect(r.translated(0, 1), 5, 5);
            // A shift that is on shows white, as the letters it changes.
            painter.setBrush(special ? QColor(172, 179, 188) : QColor(255, 255, 255));
            painter.drawRoundedRect(r, 5, 5);
            painter.setPen(QColor(0, 0, 0));
            painter.setFont(key.kind == KeyKind::Character || key.kind == KeyKind::Shift
                    ? font->qFont()
                    : smallFont->qFont());
            painter.drawText(r, Qt::AlignCenter, key.label);
        }
    });
}

void KeyboardView::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/)
{
}

// Keys act on lifting, at the point where the touch ends: sliding from one key to another types
// the second.
void KeyboardView::touchesEnded(const TouchSet& touches, const Event& /*event*/)
{
    if (touches.empty())
        return;
    // Held in a local until tapKey returns, since key points into it.
    const auto keyList = keys();
    const Key* key = keyAt(keyList, touches.front()->locationInView(this));
    if (!key)
        return;
    tapKey(*key);
}

void KeyboardView::tapKey(const Key& key)
{
    Keyboard& keyboard = Keyboard::shared();
    switch (key.kind) {
    case KeyKind::Character:
        // Shift holds for one letter.
        if (shifted_) {
            // The label was capitalised when the list was built, so turning shift off first does
            // not change what is typed.
            shifted_ = false;
            setNeedsDisplay();
        }
        keyboard.typeText(key.label);
        break;
    case KeyKind::Space:
        keyboard.typeText(QStringLiteral(" "));
        break;
    case KeyKind::Backspace:
        keyboard.pressBackspace();
        break;
    case KeyKind::Return:
        keyboard.pressReturn();
        break;
    case KeyKind::Shift:
        shifted_ = !shifted_;
        setNeedsDisplay();
        break;
    case KeyKind::Layer:
        numbers_ = !numbers_;
        // The number layer has no shift key to turn it off, and the letters come back in lower
        // case.
        shifted_ = false;
        setNeedsDisplay();
        break;
    }
}

// A cancelled touch types nothing.
void KeyboardView::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/)
{
}

} // namespace platform
