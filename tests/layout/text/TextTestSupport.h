#pragma once

// What the text engine's tests share: the reader's languages pinned for a test, faces at sizes, and
// the widths the typesetter itself gives, so that expected line breaks follow from measured words.
#include "foundation/LocaleUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLineBreaking.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

#include <memory>

namespace texttest {

// The reader's languages for the length of a test; English, a tablet and scale 1 unless changed.
class LanguageScope {
public:
    explicit LanguageScope(const QStringList& languages = { QStringLiteral("en") })
    {
        device_ = std::make_shared<platform::DeviceInfo>();
        device_->setScreenScale(1);
        set(languages);
    }
    ~LanguageScope()
    {
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::Bundle::setPreferredLanguages({});
        ts_resetPreferredLanguagesForTesting();
        ts_resetFontChoicesForTesting();
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

    void set(const QStringList& languages)
    {
        device_->setPreferredLanguages(languages);
        platform::DeviceInfo::setCurrentForTesting(device_);
        platform::Bundle::setPreferredLanguages(languages);
        ts_resetPreferredLanguagesForTesting();
        ts_resetFontChoicesForTesting();
    }
    platform::DeviceInfo& device() { return *device_; }

private:
    std::shared_ptr<platform::DeviceInfo> device_;
};

inline std::shared_ptr<const platform::Font> font(const char* name, float size)
{
    auto f = platform::Font::withName(QString::fromLatin1(name), size);
    EXPECT_TRUE(f) << name;
    return f;
}

inline std::shared_ptr<const platform::Font> sans(float size = 16)
{
    return font("HelveticaNeue", size);
}

// The typographic width of a text set in a font, as lines measure it.
inline float widthOf(const QString& text, const std::shared_ptr<const platform::Font>& f)
{
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    const auto line = TSTextLine::make(TSTypesetter::make(string->storage()), 0, string->length());
    return line->width();
}

// The texts of the laid-out lines, by their original ranges.
inline QStringList lineTexts(const QString& text, const TSLineLayout& layout)
{
    QStringList out;
    for (const auto& m : layout.metrics)
        out << text.mid(m.originalStringRange.location, m.originalStringRange.length);
    return out;
}

inline std::vector<platform::Path> column(float width, float height = 10000)
{
    return { platform::Path::rect(platform::Rect(0, 0, width, height)) };
}

} // namespace texttest
