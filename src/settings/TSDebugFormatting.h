#pragma once

#include <QtCore/QString>

// Times of day as the internal tools show them: the locale's medium time style ("5:49:40 PM").
QString TSDebugMediumTimeString(double unixSeconds);
