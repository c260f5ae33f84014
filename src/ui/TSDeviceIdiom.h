#pragma once

// Whether the program runs in its phone form; the UI kit's sizes differ by form.
bool TSIsPhoneIdiom();
// The main screen's scale (1 or 2).
float TSMainScreenScale();
// 1 / scale on systems from version 7, else 1: the thickness of dividers.
float TSHairlineThickness();
// The smaller side of the status bar's frame (0 while it is hidden).
float TSStatusBarHeight();
// A coordinate rounded to the screen's pixel grid: half points above scale 1.5, else whole points.
float TSRoundToPixelGrid(float value);
