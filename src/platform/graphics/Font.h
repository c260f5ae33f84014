#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>

#include <cstdint>
#include <memory>
#include <mutex>

class QPaintDevice;

namespace platform {

// A typeface at a point size, named by the PostScript names the interface uses. Names resolve
// through the alias table resources/fonts.json onto installed families, then through font files
// registered at run time (by the PostScript name inside the file), then as an installed family's
// own name. One point is one unit of layout and one pixel at scale 1: the Qt font's size is set so
// that Qt's default resolution turns it into exactly that many pixels.
class Font : public Object {
public:
    // Made only by the factories below.
    explicit Font(ConstructionKey<Font>) { }
    enum Trait : std::uint32_t {
        Italic = 1u << 0,
        Bold = 1u << 1,
        Condensed = 1u << 6,
        MonoSpace = 1u << 10,
    };

    // Null for a name that does not resolve or a size that is not positive.
    static std::shared_ptr<Font> withName(const QString& postScriptName, float pointSize);
    static std::shared_ptr<Font> systemFont(float pointSize);
    static std::shared_ptr<Font> boldSystemFont(float pointSize);
    static std::shared_ptr<Font> italicSystemFont(float pointSize);

    std::shared_ptr<Font> withSize(float pointSize) const;

    QString fontName() const { return name_; }
    QString familyName() const { return familyName_; }
    // The family name followed by the style words of the PostScript name ("Tiempos Text Regular
    // Italic" for "TiemposText-RegularItalic"); withName accepts it too.
    QString fullName() const;
    // The face of the same family and weight with the traits asked for (Italic, Bold), at the
    // same size; null when the family has no such face.
    std::shared_ptr<Font> withSymbolicTraits(std::uint32_t traits) const;
    float pointSize() const { return size_; }
    // Above the baseline, positive.
    float ascender() const;
    // Below the baseline, negative, as the platform reports it.
    float descender() const;
    float leading() const;
    // ascender − descender + leading.
    float lineHeight() const;
    float capHeight() const;
    float xHeight() const;
    // The deepest any glyph's ink reaches past its advance (the negated least right bearing), or 0.
    float rightOverhang() const;
    std::uint32_t traits() const { return traits_; }

    // The Qt font to lay out with (without a paint device, at Qt's default resolution).
    const QFont& qFont() const { return font_; }
    QFontMetricsF metrics() const;
    // The Qt point size that gives `points` pixels at Qt's default resolution.
    static qreal qtPointSize(float points);

    // The family names the application knows: those of the alias table, then registered files'.
    static QStringList familyNames();
    // The PostScript names of one family.
    static QStringList fontNames(const QString& familyName);
    // Every known name, family by family.
    static QStringList allFontNames();

    // Makes the faces of a font file available under their PostScript names; false with a reason
    // when the file cannot be read or holds no usable font.
    static bool registerFontFile(
        const QString& path, QStringList* postScriptNames = nullptr, QString* errorMessage = nullptr);
    // Registers every .otf and then every .ttf file of the shipped resources folder; returns the
    // messages for the files that failed.
    static QStringList registerShippedFonts();
    // Grows by one with every font file registered: what was measured with any font before may
    // measure differently after.
    static std::uint32_t registrationCount();

    QString description() const override;

private:
    static std::shared_ptr<Font> make(
        const QString& name, const QString& familyName, const QFont& base, std::uint32_t traits, float size);

    // The vertical metrics and the overhang, asked for once: a font never changes, and asking the platform
    // finds the font's engine each time.
    struct VerticalMetrics {
        float ascender = 0, descender = 0, leading = 0, capHeight = 0, xHeight = 0, rightOverhang = 0;
    };
    const VerticalMetrics& verticalMetrics() const;

    QString name_;
    QString familyName_;
    mutable std::once_flag metricsOnce_;
    mutable VerticalMetrics metrics_;
    float size_ = 0;
    std::uint32_t traits_ = 0;
    QFont font_;
};

} // namespace platform
