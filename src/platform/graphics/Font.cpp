/*
 * Resolves font names to shared Font objects and reports their faces and measurements. One
 * process-wide registry, guarded by its mutex, is filled from fonts.json on first use and extended
 * by `registerFontFile`. `withName` looks a name up there, falls back to the installed families,
 * and caches the answer together with the fonts made at each size. The system fonts and
 * `withSymbolicTraits` first pick a name under the lock, release it, and then go through
 * `withName`. Registering a file drops the cached answers, while Font objects already handed out
 * keep the face they were made with.
 */
#include "platform/graphics/Font.h"

#include "platform/base/Bundle.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtGui/QFontDatabase>
#include <QtGui/QRawFont>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

// One known face. `familyName` groups faces and is what callers see, while `family` is what Qt is
// asked to draw with, so an alias can show one name and use another.
struct Face {
    QString familyName; // as the application reports it
    QString family; // the installed family that draws it
    int weight = 400;
    bool italic = false;
    bool condensed = false;
};

// "RegularItalic" → "Regular Italic".
QString styleWords(const QString& postScriptName)
{
    const int dash = int(postScriptName.indexOf(u'-'));
    if (dash < 0)
        return {};
    const QString style = postScriptName.mid(dash + 1);
    QString out;
    for (int i = 0; i < style.size(); ++i) {
        // A space goes in only where a lower-case letter meets an upper-case one: "BoldItalic"
        // becomes "Bold Italic", while a run of capitals such as "UI" stays whole.
        if (i > 0 && style[i].isUpper() && style[i - 1].isLower())
            out.append(u' ');
        out.append(style[i]);
    }
    return out;
}

QString fullNameOf(const QString& postScriptName, const QString& familyName)
{
    const QString style = styleWords(postScriptName);
    return style.isEmpty() ? familyName : familyName + u' ' + style;
}

// The members are read and written with `mutex` held. It is not recursive, so a function holding
// it must not call one that locks it again, such as `withName` or `familyNames`.
struct Registry {
    std::mutex mutex;
    QHash<QString, QString> byFullName; // full name → PostScript name
    QHash<QString, QString> byFolded; // lower-cased PostScript or full name → PostScript name
    bool loaded = false;
    QHash<QString, Face> faces;
    QStringList order; // names in table order
    QStringList fallbackFamilies;
    QString systemRegular = QStringLiteral("HelveticaNeue");
    QString systemBold = QStringLiteral("HelveticaNeue-Bold");
    QString systemItalic = QStringLiteral("HelveticaNeue-Italic");
    // What a name asked for resolves to, kept because resolving asks the font database (a lock
    // and a family lookup) and controls ask for the same few names over and over. A new font file
    // can change any answer, so registering one forgets them all.
    struct Resolved {
        bool found = false;
        QString name;
        QString familyName;
        QFont base;
        std::uint32_t traits = 0;
        // The fonts made at each size: a font never changes, so one at a size serves everyone.
        std::vector<std::pair<float, std::shared_ptr<Font>>> sizes;
    };
    // Keyed by the name exactly as asked for, so "courier" and "Courier" get separate entries.
    // Names that resolve to nothing are kept too, with `found` false, which spares the font
    // database repeated failing lookups.
    QHash<QString, Resolved> resolved;
};

// Kept outside the registry and atomic, so that `registrationCount` can be read without taking the
// mutex.
std::atomic<std::uint32_t>& registrations()
{
    static std::atomic<std::uint32_t> count { 0 };
    return count;
}

Registry& registry()
{
    static Registry r;
    return r;
}

QString resourcesDirectory()
{
    return Bundle::mainBundle()->bundlePath();
}

// Fills the registry from the alias table, once. The caller must hold the registry's mutex.
void loadTable(Registry& r)
{
    if (r.loaded)
        return;
    // Set before reading, so a missing or malformed table is not tried again on the next call; the
    // built-in system names then stay in force and the face list starts empty.
    r.loaded = true;
    QByteArray bytes;
    if (!readFile(resourcesDirectory() + QStringLiteral("/fonts.json"), &bytes))
        return;
    const Value table = JSON::parse(bytes, JSON::Fragments::Allowed);
    if (!table.isDictionary())
        return;
    const Value faces = table["faces"];
    for (const auto& [name, entry] : faces.entries()) {
        if (!entry.isDictionary() || entry["family"].toString().isEmpty())
            continue;
        Face face;
        face.family = entry["family"].toString();
        face.familyName = entry["familyName"].toString();
        if (face.familyName.isEmpty())
            face.familyName = face.family;
        // An entry without a weight keeps the default of 400 rather than turning into 0.
        if (entry["weight"].isValid())
            face.weight = int(entry["weight"].toDouble());
        face.italic = entry["italic"].toBool();
        face.condensed = entry["condensed"].toBool();
        // `order` must list a name once, since `fontNames` copies it out entry by entry; a
        // repeated name replaces its face but keeps its place.
        if (!r.faces.contains(name))
            r.order.append(name);
        r.faces.insert(name, face);
        r.byFullName.insert(fullNameOf(name, face.familyName), name);
        // If two names differ only in case, the later one takes the folded key; the exact lookup
        // in `withName` comes first, so both can still be reached by their exact spelling.
        r.byFolded.insert(name.toLower(), name);
        r.byFolded.insert(fullNameOf(name, face.familyName).toLower(), name);
    }
    const Value fallbacks = table["fallbackFamilies"];
    for (const Value& family : fallbacks.elements())
        r.fallbackFamilies.append(family.toString());
    const Value system = table["system"];
    if (!system["regular"].toString().isEmpty())
        r.systemRegular = system["regular"].toString();
    if (!system["bold"].toString().isEmpty())
        r.systemBold = system["bold"].toString();
    if (!system["italic"].toString().isEmpty())
        r.systemItalic = system["italic"].toString();
}

// Builds the Qt font for a face without a size; `make` sets that on its own copy. The fallback
// families follow the face's own family, so Qt turns to them when the first cannot supply a
// character.
QFont qFontForFace(const Face& face, const QStringList& fallbacks)
{
    QFont font;
    QStringList families { face.family };
    families.append(fallbacks);
    font.setFamilies(families);
    font.setWeight(QFont::Weight(face.weight));
    font.setItalic(face.italic);
    if (face.condensed)
        font.setStretch(QFont::Condensed);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

// The PostScript name (name ID 6) from a font's 'name' table.
QString postScriptNameOf(const QRawFont& raw)
{
    const QByteArray table = raw.fontTable("name");
    if (table.size() < 6)
        return {};
    // Reads a big-endian 16-bit number, or -1 when it would run past the end of the table. A
    // negative count ends the loop below before it starts, and a negative name ID or length makes
    // the record be skipped.
    const auto u16 = [&](int at) -> int {
        if (at + 2 > table.size())
            return -1;
        return (uchar(table[at]) << 8) | uchar(table[at + 1]);
    };
    const int count = u16(2);
    const int storage = u16(4);
    for (int i = 0; i < count; ++i) {
        // The header takes 6 bytes and each record 12, so record 2 starts at byte 30. String
        // offsets count from the storage area, not from the start of the table.
        const int record = 6 + i * 12;
        const int platform = u16(record);
        const int nameId = u16(record + 6);
        const int length = u16(record + 8);
        const int offset = u16(record + 10);
        if (nameId != 6 || length < 0 || storage + offset + length > table.size())
            continue;
        const QByteArray raw8 = table.mid(storage + offset, length);
        // Platforms 0 and 3 store names as two-byte big-endian units; names of other platforms are
        // taken as one byte per character. The first usable record decides.
        if (platform == 3 || platform == 0) {
            QString name;
            for (int k = 0; k + 1 < raw8.size(); k += 2)
                name.append(QChar((uchar(raw8[k]) << 8) | uchar(raw8[k + 1])));
            return name;
        }
        return QString::fromLatin1(raw8);
    }
    return {};
}

} // namespace

qreal Font::qtPointSize(float points)
{
    // Qt scales point sizes by its default resolution (the screen's, 96 offscreen). Layout
    // through a paint device of another resolution would avoid that but loses absolute letter
    // spacing, so sizes are converted instead; the resolution is measured once.
    static const qreal dpi = [] {
        QFont probe;
        probe.setPixelSize(100);
        const qreal pixels = QFontMetricsF(probe).height();
        probe.setPointSizeF(72);
        const qreal points = QFontMetricsF(probe).height();
        // At 72 points the pixel size is the resolution itself.
        return pixels > 0 ? std::round(100 * points / pixels) : 96.0;
    }();
    // At a resolution of 96, a 12 point font is given to Qt as 12 * 72 / 96 = 9 points, which Qt
    // turns back into 12 pixels.
    return qreal(points) * 72 / dpi;
}

std::shared_ptr<Font> Font::make(
    const QString& name, const QString& familyName, const QFont& base, std::uint32_t traits, float size)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0))
        return nullptr;
    auto font = std::make_shared<Font>(ConstructionKey<Font>());
    font->name_ = name;
    font->familyName_ = familyName;
    font->size_ = size;
    font->traits_ = traits;
    font->font_ = base;
    font->font_.setPointSizeF(qtPointSize(size));
    return font;
}

std::shared_ptr<Font> Font::withName(const QString& name, float size)
{
    if (name.isEmpty() || !(size > 0))
        return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    loadTable(r);
    auto cached = r.resolved.find(name);
    // The lookup runs from strict to loose: exact PostScript name, full name, either of them
    // without regard to case, then an installed family. A face from the table or a registered file
    // therefore wins over an installed family of the same name.
    if (cached == r.resolved.end()) {
        Registry::Resolved answer;
        QString resolved = name;
        auto it = r.faces.constFind(name);
        if (it == r.faces.cend() && r.byFullName.contains(name)) {
            resolved = r.byFullName.value(name);
            it = r.faces.constFind(resolved);
        }
        // Names are matched without regard to case, as the platform does ("courier").
        Face face;
        if (it == r.faces.cend() && r.byFolded.contains(name.toLower())) {
            resolved = r.byFolded.value(name.toLower());
            it = r.faces.constFind(resolved);
        }
        if (it != r.faces.cend()) {
            face = *it;
            answer.found = true;
        } else if (QFontDatabase::hasFamily(name)) {
            face.family = name;
            face.familyName = name;
            answer.found = true;
        }
        if (answer.found) {
            if (face.italic)
                answer.traits |= Italic;
            // `withSymbolicTraits` draws the line at the same 600; the two must agree, or a font
            // marked Bold would look for its siblings among the wrong weights.
            if (face.weight >= 600)
                answer.traits |= Bold;
            if (face.condensed)
                answer.traits |= Condensed;
            if (QFontDatabase::isFixedPitch(face.family))
                answer.traits |= MonoSpace;
            answer.name = resolved;
            answer.familyName = face.familyName;
            answer.base = qFontForFace(face, r.fallbackFamilies);
        }
        // Names can come from content (a style's font family): keep the table small.
        if (r.resolved.size() >= 512)
            r.resolved.clear();
        cached = r.resolved.insert(name, std::move(answer));
    }
    if (!cached->found)
        return nullptr;
    auto& sizes = cached->sizes;
    // Sizes are compared exactly, so 12 and 12.01 are two fonts. The same name and size normally
    // give the same object, which also shares its measured metrics.
    for (const auto& [at, font] : sizes)
        if (at == size)
            return font;
    auto font = make(cached->name, cached->familyName, cached->base, cached->traits, size);
    // Past 64 sizes a font is still made and returned, but not kept, so an animated size cannot
    // grow the list without end.
    if (sizes.size() < 64)
        sizes.emplace_back(size, font);
    return font;
}

std::shared_ptr<Font> Font::systemFont(float size)
{
    Registry& r = registry();
    QString name;
    {
        std::lock_guard lock(r.mutex);
        loadTable(r);
        name = r.systemRegular;
    }
    return withName(name, size);
}

std::shared_ptr<Font> Font::boldSystemFont(float size)
{
    Registry& r = registry();
    QString name;
    {
        std::lock_guard lock(r.mutex);
        loadTable(r);
        name = r.systemBold;
    }
    return withName(name, size);
}

std::shared_ptr<Font> Font::italicSystemFont(float size)
{
    Registry& r = registry();
    QString name;
    {
        std::lock_guard lock(r.mutex);
        loadTable(r);
        name = r.systemItalic;
    }
    return withName(name, size);
}

// Reuses the face already resolved instead of looking the name up again, so a later registration
// does not change it. Each call makes a new object outside the cache, or gives null for a size
// that is not positive.
std::shared_ptr<Font> Font::withSize(float size) const
{
    QFont base = font_;
    return make(name_, familyName_, base, traits_, size);
}

QString Font::fullName() const
{
    return fullNameOf(name_, familyName_);
}

std::shared_ptr<Font> Font::withSymbolicTraits(std::uint32_t traits) const
{
    const bool wantItalic = traits & Italic;
    // Bold is sticky and Italic is not: a bold font asked for Italic alone looks for a bold italic
    // face, while leaving Italic out of the request asks for an upright one.
    const bool wantBold = (traits & Bold) || (traits_ & Bold);
    // Faces of a family are named alike: "X-Bold" and "X-BoldItalic", "X" and "X-Italic".
    QStringList guesses;
    const bool hasStyle = name_.contains(u'-');
    for (const char* slant : { "Italic", "Oblique" }) {
        const QString word = QString::fromLatin1(slant);
        if (wantItalic && !(traits_ & Italic))
            guesses.append(hasStyle ? name_ + word : name_ + u'-' + word);
        if (!wantItalic && (traits_ & Italic) && name_.endsWith(word)) {
            // "X-BoldItalic" gives "X-Bold"; "X-Italic" leaves "X-", whose dash is dropped as well
            // to give "X".
            QString upright = name_.chopped(word.size());
            if (upright.endsWith(u'-'))
                upright.chop(1);
            guesses.append(upright);
        }
    }
    // With nothing to change, the loop above has added no guess, so the font's own name is the
    // only candidate.
    if (wantItalic == bool(traits_ & Italic) && wantBold == bool(traits_ & Bold))
        guesses.append(name_);
    Registry& r = registry();
    QString match;
    {
        std::lock_guard lock(r.mutex);
        loadTable(r);
        // A guess is just a spelling, so the registry has to confirm family, slant and boldness.
        // Faces known only to the font database are absent from it and cannot match here.
        const auto fits = [&](const QString& name) {
            const auto it = r.faces.constFind(name);
            return it != r.faces.cend() && it->familyName == familyName_ && it->italic == wantItalic
                && (it->weight >= 600) == wantBold;
        };
        for (const QString& guess : guesses)
            if (fits(guess)) {
                match = guess;
                break;
            }
        // No guess fitted, so the first fitting face in table order is taken. Weight counts only
        // as below 600 or not, so the order decides between a light and a regular face.
        for (int i = 0; match.isEmpty() && i < r.order.size(); ++i)
            if (fits(r.order[i]))
                match = r.order[i];
    }
    if (match.isEmpty())
        return nullptr;
    return withName(match, size_);
}

QFontMetricsF Font::metrics() const
{
    return QFontMetricsF(font_);
}

const Font::VerticalMetrics& Font::verticalMetrics() const
{
    // `call_once` makes the lazy fill safe when several threads share one cached font: late
    // callers wait until the metrics are complete.
    std::call_once(metricsOnce_, [this] {
        const QFontMetricsF m = metrics();
        metrics_.ascender = float(m.ascent());
        // Qt reports the descent as a positive distance; it is stored negated to suit `descender`.
        metrics_.descender = -float(m.descent());
        metrics_.leading = float(std::max<qreal>(0, m.leading()));
        metrics_.capHeight = float(m.capHeight());
        metrics_.xHeight = float(m.xHeight());
        metrics_.rightOverhang = float(std::max<qreal>(0, -m.minRightBearing()));
    });
    return metrics_;
}

float Font::ascender() const
{
    return verticalMetrics().ascender;
}

float Font::descender() const
{
    return verticalMetrics().descender;
}

float Font::leading() const
{
    return verticalMetrics().leading;
}

float Font::lineHeight() const
{
    const VerticalMetrics& m = verticalMetrics();
    // The descender is negative, so subtracting it adds its depth: 10 - (-3) + 1 gives 14.
    return m.ascender - m.descender + m.leading;
}

float Font::capHeight() const
{
    return verticalMetrics().capHeight;
}

float Font::xHeight() const
{
    return verticalMetrics().xHeight;
}

float Font::rightOverhang() const
{
    return verticalMetrics().rightOverhang;
}

QStringList Font::familyNames()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    loadTable(r);
    QStringList families;
    for (const QString& name : r.order) {
        // Each name in `order` has a face, so this lookup finds an entry and adds none. Families
        // keep the order in which their first face appeared.
        const QString& family = r.faces[name].familyName;
        if (!families.contains(family))
            families.append(family);
    }
    return families;
}

QStringList Font::fontNames(const QString& familyName)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    loadTable(r);
    QStringList names;
    for (const QString& name : r.order)
        if (r.faces[name].familyName == familyName)
            names.append(name);
    return names;
}

std::uint32_t Font::registrationCount()
{
    return registrations().load();
}

QStringList Font::allFontNames()
{
    // The lock is taken afresh inside each call and must not be held here.
    QStringList all;
    for (const QString& family : familyNames())
        all.append(fontNames(family));
    return all;
}

bool Font::registerFontFile(const QString& path, QStringList* postScriptNames, QString* errorMessage)
{
    QByteArray data;
    if (!readFile(path, &data, errorMessage))
        return false;
    // The raw font serves to read the PostScript name and style from the file's own data; adding
    // the data to the font database below is what lets ordinary QFonts find the family. The size
    // of 12 plays no part in what is read.
    const QRawFont raw(data, 12);
    const QString postScriptName = raw.isValid() ? postScriptNameOf(raw) : QString();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0 || postScriptName.isEmpty()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("no usable font in %1").arg(path);
        return false;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    Face face;
    // Drawing needs the family name under which Qt lists the font, so the database's answer is
    // preferred to the one in the file.
    face.family = families.isEmpty() ? raw.familyName() : families.front();
    face.familyName = raw.familyName();
    face.weight = raw.weight();
    face.italic = raw.style() != QFont::StyleNormal;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The table has to be loaded before the face is inserted. Loaded later, an entry of the same
    // name would overwrite the registered face; in this order the file replaces the table's entry.
    loadTable(r);
    // The cache is emptied and the face inserted under one lock, so no other thread can cache an
    // answer from the old state in between.
    r.resolved.clear();
    ++registrations();
    if (!r.faces.contains(postScriptName))
        r.order.append(postScriptName);
    r.faces.insert(postScriptName, face);
    r.byFolded.insert(postScriptName.toLower(), postScriptName);
    if (postScriptNames)
        postScriptNames->append(postScriptName);
    return true;
}

QStringList Font::registerShippedFonts()
{
    QStringList failures;
    const QDir dir(resourcesDirectory());
    for (const char* pattern : { "*.otf", "*.ttf" }) {
        // Sorting by name fixes the registration order, and with it the order in which new faces
        // are listed and searched. A failing file is noted and the rest still go on.
        for (const QString& file : dir.entryList({ QString::fromLatin1(pattern) }, QDir::Files, QDir::Name)) {
            QString message;
            if (!registerFontFile(dir.filePath(file), nullptr, &message))
                failures.append(file);
        }
    }
    return failures;
}

QString Font::description() const
{
    return QStringLiteral("<%1: 0x%2> font-family: \"%3\"; font-size: %4pt")
        .arg(className(), QString::number(quintptr(this), 16), familyName_)
        .arg(double(size_));
}

} // namespace platform
