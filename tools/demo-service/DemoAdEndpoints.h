#pragma once

#include "DemoContext.h"

#include <httplib.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The ad server: "v1/ads/query" answers one of a few full-page picture ads of the service's own in
// turn, "v1/ads/creative/<n>/<portrait|landscape>.png" draws their pictures, "v1/ads/report" and
// "v1/ads/track" take the reports and tracking calls (counted, never stored).
class DemoAdEndpoints {
public:
    static void install(
        httplib::Server& server, DemoContext& context, const QString& baseURL, bool serveAds = true);
    // The ad answer for the n-th query (the ads come round in turn).
    static QByteArray adsAnswer(const QString& baseURL, int n);
    static QImage creative(int ad, bool landscape);
    static int adCount();
};
