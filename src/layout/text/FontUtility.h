#pragma once

#include "platform/graphics/Font.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

// The reader's font roles: the sans-serif family in four weights (0 light, 1 regular, 2 medium,
// 3 bold), the serif family, the excerpt, headline and section-title faces, body sizes that follow
// the reader's text-size setting, and the Chinese, Japanese, Latin and emoji faces the attributed
// string falls back on. The families come from user defaults; most choices are made once per process.
// Every maker answers null when the name is missing or does not resolve.

// Registers the .otf and then the .ttf files shipped with the application; failures are logged and
// the launch goes on.
void ts_loadCustomFonts();
QStringList ts_allFontNames();

QStringList defaultFontNames();
QString defaultFontNameWithWeight(int weight);
std::shared_ptr<platform::Font> defaultFontOfSize(float size, int weight);

QStringList defaultSerifFontNames();
QString defaultSerifFontNameWithWeight(int weight);
std::shared_ptr<platform::Font> defaultSerifFontOfSize(float size, int weight);

QString serifItalicFontName();
std::shared_ptr<platform::Font> italicSerifFontOfSize(float size);
// The full name of the italic face of a font, or null.
QString italicFontNameForFontName(const QString& fontName);

bool useSerifExcerptFont();
QString excerptFontName();
std::shared_ptr<platform::Font> excerptFontOfSize(float size);
QString italicExcerptFontName();
std::shared_ptr<platform::Font> italicExcerptFontOfSize(float size);
float excerptFontSize();
float excerptFontLineHeightMultiple();
float textFontSize();

QString sectionTitleFontName();
std::shared_ptr<platform::Font> sectionTitleFontOfSize(float size);
float sectionTitleFontSize();
std::shared_ptr<platform::Font> headlineFontOfSize(float size);
QString headlineFontName();
float nanoDefaultHeadlineFontSize();
float titleFontLineHeightMultiple();

// The CJK face for a face of the reader's families; a name that is not in the map comes back as is.
QString fallbackJapaneseFontForFontName(const QString& fontName);
QString fallbackSimplifiedChineseFontForFontName(const QString& fontName);
QString fallbackTraditionalChineseFontForFontName(const QString& fontName);
// The Latin face that goes with a CJK face (condensed or plain), or the base name for an unknown one.
QString latinCharacterFontForCJKFontName(
    const QString& cjkFontName, const QString& baseFontName, bool preferCondensed);
std::shared_ptr<platform::Font> emojiFontOfSize(float size);

// Forgets the once-per-process choices, so that a test can change the settings they read.
void ts_resetFontChoicesForTesting();
