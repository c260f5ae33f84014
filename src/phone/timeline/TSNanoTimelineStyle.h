#pragma once

#include <QtCore/QString>

// What every view of the timeline shares: the strings it shows by key, and its hairlines' height.

// The localized text of a key of the string table.
QString TSNanoLocString(const char* key);

// One device pixel: the height of the lines between items and under headers.
float TSNanoHairlineHeight();
