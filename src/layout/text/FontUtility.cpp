/*
 * Resolves font roles to face names, and names to shared font objects. A role function reads the
 * user defaults, usually once through decideOnce or familyNames, and the name it yields goes to
 * fontNamed, which keeps a table of made fonts. The decided values share one Choices object behind
 * one mutex, while the font table has its own. Because answers are kept, the settings should be in
 * place and the shipped fonts registered before the first role is asked for; a later change to a
 * kept setting has no effect until the choices are reset. Sizes that follow the text-size
 * preference are worked out anew at each call.
 */
#include "layout/text/FontUtility.h"

#include "foundation/DeviceUtility.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QHash>

#include <mutex>
#include <optional>

namespace {

// The size the excerpt face's height is measured at (its proportions hold at every size).
constexpr float kExcerptMeasureSize = 100;

// The first two settings hold a family name as a string, the other three are read as booleans.
const QString kSansFamilyKey = QStringLiteral("DebugSansSerifFontFamily");
const QString kSerifFamilyKey = QStringLiteral("DebugSerifFont");
const QString kExcerptSerifKey = QStringLiteral("DebugShouldExcerptUseSerifFont");
const QString kCondensedHeadlinesKey = QStringLiteral("DebugShouldHeadlinesUseCondensedFont");
const QString kSectionTitleSerifKey = QStringLiteral("DebugShouldSectionTitleUseSerifFont");

// What is decided once per process; reset only by tests.
struct Choices {
    // An empty optional means not decided yet, which differs from a decided value that happens to
    // be an empty name. The two name lists are indexed by weight and filled by familyNames, the
    // other slots by decideOnce.
    std::optional<QStringList> sansNames;
    std::optional<QStringList> serifNames;
    std::optional<bool> serifExcerpt;
    std::optional<QString> serifItalicName;
    std::optional<float> excerptSizeOffset;
    std::optional<float> excerptLineHeightMultiple;
    std::optional<QString> sectionTitleName;
    std::optional<QString> headlineName;
    std::optional<float> titleLineHeightMultiple;
    std::optional<QHash<QString, QString>> japanese, simplifiedChinese, traditionalChinese;
};

std::mutex& choicesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hold choicesMutex while using the returned reference; the accessor itself takes no lock.
Choices& choices()
{
    static Choices c;
    return c;
}

std::shared_ptr<platform::UserDefaults> defaults()
{
    return platform::UserDefaults::standard();
}

// Returns the value in the slot, running decide only when the slot is empty. The result is a copy,
// so it stays valid after the lock is released and after a reset.
template <typename T, typename F> T decideOnce(std::optional<T> Choices::*slot, F&& decide)
{
    {
        std::lock_guard lock(choicesMutex());
        if (const auto& value = choices().*slot)
            return *value;
    }
    // Deciding may call back into other choices, so it runs without the lock.
    T value = decide();
    // Two threads may both have run decide; the first to get here stores its value, and the other
    // drops its own and returns the stored one, so callers agree.
    std::lock_guard lock(choicesMutex());
    if (!(choices().*slot))
        choices().*slot = value;
    return *(choices().*slot);
}

QStringList sansNamesFor(const QString& family)
{
    if (family == QLatin1String("Helvetica Neue"))
        return { QStringLiteral("HelveticaNeue-Light"), QStringLiteral("HelveticaNeue"),
            QStringLiteral("HelveticaNeue-Medium"), QStringLiteral("HelveticaNeue-Bold") };
    if (family == QLatin1String("Helvetica Neue Condensed"))
        return { QStringLiteral("HelveticaNeueLTW1G-LtCn"), QStringLiteral("HelveticaNeueLTW1G-Cn"),
            QStringLiteral("HelveticaNeueLTW1G-MdCn"), QStringLiteral("HelveticaNeueLTW1G-BdCn") };
    return {};
}

// The list has one entry per weight from 0 to 3, so faces repeat where the family has fewer:
// Tiempos gives Regular for 0 and 1 and Medium for 2 and 3. Only the start of the family name has
// to match.
QStringList serifNamesFor(const QString& family)
{
    if (family.startsWith(QLatin1String("Tiempos")))
        return { QStringLiteral("TiemposText-Regular"), QStringLiteral("TiemposText-Regular"),
            QStringLiteral("TiemposText-Medium"), QStringLiteral("TiemposText-Medium") };
    if (family.startsWith(QLatin1String("Georgia")))
        return { QStringLiteral("Georgia"), QStringLiteral("Georgia"), QStringLiteral("Georgia"),
            QStringLiteral("Georgia") };
    return {};
}

// A family setting that names no known family is read again at the next call; a known one is kept.
QStringList familyNames(
    std::optional<QStringList> Choices::*slot, const QString& key, QStringList (*namesFor)(const QString&))
{
    {
        std::lock_guard lock(choicesMutex());
        if (const auto& names = choices().*slot)
            return *names;
    }
    // An unset or unknown family gives an empty list here, and returning before the store is what
    // keeps the slot open for a later try.
    const QStringList names = namesFor(defaults()->stringForKey(key));
    if (names.isEmpty())
        return {};
    std::lock_guard lock(choicesMutex());
    choices().*slot = names;
    return names;
}

// A weight outside the list, or an empty list, gives a null name, which fontNamed turns into a
// null font.
QString nameAt(const QStringList& names, int weight)
{
    return weight >= 0 && weight < names.size() ? names[weight] : QString();
}

std::shared_ptr<platform::Font> fontNamed(const QString& name, float size)
{
    if (name.isEmpty())
        return nullptr;
    // Fonts never change once made, and views ask for the same few names and sizes on every
    // layout: each is made once (typesetting threads ask too, hence the lock). A bounded table.
    static std::mutex mutex;
    static QHash<QPair<QString, float>, std::shared_ptr<platform::Font>> made;
    constexpr qsizetype kMaxFontsKept = 512;
    const QPair<QString, float> key(name, size);
    {
        std::lock_guard lock(mutex);
        if (const auto found = made.constFind(key); found != made.cend())
            return *found;
    }
    // The font is made outside the lock, so two threads may make the same one and the later insert
    // replaces the earlier. A name that does not resolve is not kept and is tried again next time.
    auto font = platform::Font::withName(name, size);
    if (font) {
        std::lock_guard lock(mutex);
        // A full table is emptied as a whole rather than entry by entry. Fonts still held
        // elsewhere live on through their shared pointers.
        if (made.size() >= kMaxFontsKept)
            made.clear();
        made.insert(key, font);
    }
    return font;
}

bool isPhone()
{
    return platform::DeviceInfo::current()->isPhone();
}

// Read at each call and not kept in Choices, so a changed preference shows in the next size asked
// for.
std::int32_t textSize()
{
    return TSPreferences::sharedInstance()->textSize();
}

// One CJK map: the sans faces by weight and the serif regular and italic faces as keys.
QHash<QString, QString> cjkMap(const QString& light, const QString& medium)
{
    QHash<QString, QString> map;
    const QStringList sans = defaultFontNames();
    // Weights 0 and 1 map to the light CJK face, 2 and 3 to the medium one. With Helvetica Neue
    // and the Japanese pair, HelveticaNeue gives HiraKakuProN-W3 and HelveticaNeue-Bold gives
    // HiraKakuProN-W6.
    for (int weight = 0; weight < sans.size(); ++weight)
        map.insert(sans[weight], weight < 2 ? light : medium);
    const QString serif = defaultSerifFontNameWithWeight(1);
    // Without a known serif family there is no name to use as a key, so only the sans faces are
    // entered.
    if (!serif.isEmpty()) {
        map.insert(serif, light);
        map.insert(serifItalicFontName(), light);
    }
    return map;
}

QString mapped(std::optional<QHash<QString, QString>> Choices::*slot, const QString& light,
    const QString& medium, const QString& fontName)
{
    // The whole map is built at the first lookup and kept, so it reflects the families known at
    // that moment. Building it asks for other choices, which works because decideOnce holds no
    // lock while deciding.
    const auto map = decideOnce(slot, [&] { return cjkMap(light, medium); });
    return map.value(fontName, fontName);
}

} // namespace

void ts_loadCustomFonts()
{
    for (const QString& message : platform::Font::registerShippedFonts())
        TS_LOG_ERROR(message);
}

QStringList ts_allFontNames()
{
    return platform::Font::allFontNames();
}

QStringList defaultFontNames()
{
    return familyNames(&Choices::sansNames, kSansFamilyKey, sansNamesFor);
}

QString defaultFontNameWithWeight(int weight)
{
    return nameAt(defaultFontNames(), weight);
}

std::shared_ptr<platform::Font> defaultFontOfSize(float size, int weight)
{
    return fontNamed(defaultFontNameWithWeight(weight), size);
}

QStringList defaultSerifFontNames()
{
    return familyNames(&Choices::serifNames, kSerifFamilyKey, serifNamesFor);
}

QString defaultSerifFontNameWithWeight(int weight)
{
    return nameAt(defaultSerifFontNames(), weight);
}

std::shared_ptr<platform::Font> defaultSerifFontOfSize(float size, int weight)
{
    return fontNamed(defaultSerifFontNameWithWeight(weight), size);
}

QString italicFontNameForFontName(const QString& fontName)
{
    // The size has no bearing on the result, since only the face name is returned. The italic
    // trait is added to the face's existing ones, so a bold face asks for bold italic.
    const auto font = fontNamed(fontName, 12);
    if (!font)
        return {};
    const auto italic = font->withSymbolicTraits(font->traits() | platform::Font::Italic);
    return italic ? italic->fullName() : QString();
}

QString serifItalicFontName()
{
    // The regular name is checked before decideOnce, so an unknown serif family does not fix an
    // empty answer for the rest of the process.
    const QString regular = defaultSerifFontNameWithWeight(1);
    if (regular.isEmpty())
        return {};
    return decideOnce(&Choices::serifItalicName, [&] {
        const QString italic = italicFontNameForFontName(regular);
        // A serif without an italic face falls back to its regular name, so callers still get a
        // usable name.
        return italic.isEmpty() ? regular : italic;
    });
}

std::shared_ptr<platform::Font> italicSerifFontOfSize(float size)
{
    return fontNamed(serifItalicFontName(), size);
}

bool useSerifExcerptFont()
{
    return decideOnce(&Choices::serifExcerpt, [] { return defaults()->boolForKey(kExcerptSerifKey); });
}

QString excerptFontName()
{
    return useSerifExcerptFont() ? defaultSerifFontNameWithWeight(1) : defaultFontNameWithWeight(1);
}

std::shared_ptr<platform::Font> excerptFontOfSize(float size)
{
    return fontNamed(excerptFontName(), size);
}

QString italicExcerptFontName()
{
    // Only the serif excerpt has an italic; with the sans face this is the same upright name that
    // excerptFontName returns.
    return useSerifExcerptFont() ? serifItalicFontName() : defaultFontNameWithWeight(1);
}

std::shared_ptr<platform::Font> italicExcerptFontOfSize(float size)
{
    return fontNamed(italicExcerptFontName(), size);
}

float excerptFontSize()
{
    float size = 0;
    switch (textSize()) {
    case 0:
        size = 16;
        break;
    case 1:
        size = 18;
        break;
    case 2:
        size = 20;
        break;
    default:
        // An unknown text size returns 0 at once, so the Tiempos offset cannot make it negative.
        return 0;
    }
    // Tiempos is set two points smaller, giving 14, 16 and 18 in place of 16, 18 and 20.
    const float offset = decideOnce(&Choices::excerptSizeOffset,
        [] { return excerptFontName().startsWith(QLatin1String("Tiempos")) ? -2.0f : 0.0f; });
    return size + offset;
}

float excerptFontLineHeightMultiple()
{
    return decideOnce(&Choices::excerptLineHeightMultiple, [] {
        if (!excerptFontName().startsWith(QLatin1String("Tiempos")))
            return 1.0f;
        if (!ts_systemVersionIs7_0OrGreater())
            return 1.1f;
        // Here the multiple sets the excerpt at one and a half times its point size, the leading
        // the older systems' 1.1 of the face's own height came to. The face that draws it here is
        // taller than that for its size (Noto Serif is 1.36 em), and line breaking multiplies the
        // face's height, so the multiple is what gives that leading with this face.
        constexpr float leading = 1.5f;
        const auto face = excerptFontOfSize(kExcerptMeasureSize);
        // The descender is subtracted because it lies below the baseline as a negative number. A
        // face 136 high at size 100 gives 150 / 136, about 1.10, and that multiple of its 1.36 em
        // height comes back to 1.5 em.
        const float height = face ? face->ascender() - face->descender() : 0;
        // Covers both a face that does not resolve and one without a positive height, and so keeps
        // the division below from dividing by zero.
        if (!(height > 0))
            return leading;
        return leading * kExcerptMeasureSize / height;
    });
}

float textFontSize()
{
    // Phones get 14, 16 and 18 for the three text sizes, other devices 16, 18 and 20.
    const float base = isPhone() ? 14 : 16;
    switch (textSize()) {
    case 0:
        return base;
    case 1:
        return base + 2;
    case 2:
        return base + 4;
    default:
        return 0;
    }
}

QString sectionTitleFontName()
{
    return decideOnce(&Choices::sectionTitleName, [] {
        // The serif title uses the regular weight, the sans title the medium one.
        return defaults()->boolForKey(kSectionTitleSerifKey) ? defaultSerifFontNameWithWeight(1)
                                                             : defaultFontNameWithWeight(2);
    });
}

std::shared_ptr<platform::Font> sectionTitleFontOfSize(float size)
{
    return fontNamed(sectionTitleFontName(), size);
}

float sectionTitleFontSize()
{
    return isPhone() ? 16 : 20;
}

QString headlineFontName()
{
    return decideOnce(&Choices::headlineName, [] {
        // The condensed headline face is a fixed name and does not follow the sans family setting.
        return defaults()->boolForKey(kCondensedHeadlinesKey) ? QStringLiteral("HelveticaNeueLTW1G-MdCn")
                                                              : defaultFontNameWithWeight(2);
    });
}

std::shared_ptr<platform::Font> headlineFontOfSize(float size)
{
    return fontNamed(headlineFontName(), size);
}

float nanoDefaultHeadlineFontSize()
{
    return 28;
}

float titleFontLineHeightMultiple()
{
    // Both known sans families have face names that start with Helvetica, so either gives 0.9; an
    // unresolved family gives 1.0, and that answer is kept as well.
    return decideOnce(&Choices::titleLineHeightMultiple,
        [] { return defaultFontNameWithWeight(2).startsWith(QLatin1String("Helvetica")) ? 0.9f : 1.0f; });
}

QString fallbackJapaneseFontForFontName(const QString& fontName)
{
    return mapped(
        &Choices::japanese, QStringLiteral("HiraKakuProN-W3"), QStringLiteral("HiraKakuProN-W6"), fontName);
}

QString fallbackSimplifiedChineseFontForFontName(const QString& fontName)
{
    return mapped(&Choices::simplifiedChinese, QStringLiteral("STHeitiSC-Light"),
        QStringLiteral("STHeitiSC-Medium"), fontName);
}

QString fallbackTraditionalChineseFontForFontName(const QString& fontName)
{
    return mapped(&Choices::traditionalChinese, QStringLiteral("STHeitiTC-Light"),
        QStringLiteral("STHeitiTC-Medium"), fontName);
}

QString latinCharacterFontForCJKFontName(
    const QString& cjkFontName, const QString& baseFontName, bool preferCondensed)
{
    // The numbers are local to this function and are not the weights of defaultFontNames: 0 picks
    // the regular Latin face, not the light one, and 1 picks the medium. STHeitiSC-Medium with
    // preferCondensed gives HelveticaNeueLTW1G-MdCn.
    static const QHash<QString, int> weightOf {
        { QStringLiteral("HiraKakuProN-W3"), 0 },
        { QStringLiteral("STHeitiSC-Light"), 0 },
        { QStringLiteral("STHeitiTC-Light"), 0 },
        { QStringLiteral("HiraKakuProN-W6"), 1 },
        { QStringLiteral("STHeitiSC-Medium"), 1 },
        { QStringLiteral("STHeitiTC-Medium"), 1 },
    };
    const auto it = weightOf.constFind(cjkFontName);
    if (it == weightOf.constEnd())
        return baseFontName;
    if (*it == 0)
        return preferCondensed ? QStringLiteral("HelveticaNeueLTW1G-Cn") : QStringLiteral("HelveticaNeue");
    return preferCondensed ? QStringLiteral("HelveticaNeueLTW1G-MdCn")
                           : QStringLiteral("HelveticaNeue-Medium");
}

std::shared_ptr<platform::Font> emojiFontOfSize(float size)
{
    return fontNamed(QStringLiteral("AppleColorEmoji"), size);
}

void ts_resetFontChoicesForTesting()
{
    std::lock_guard lock(choicesMutex());
    // Empties all the slots at once. The font table in fontNamed is left alone, since its entries
    // depend on name and size and not on these choices.
    choices() = Choices {};
}
