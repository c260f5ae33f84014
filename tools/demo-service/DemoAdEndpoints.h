#pragma once

#include "DemoContext.h"

#include <httplib.h>

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>

// The ad server: "v1/ads/query" answers one of a few full-page picture ads of the service's own in
// turn, "v1/ads/creative/<n>/<portrait|landscape>.png" draws their pictures, "v1/ads/report" and
// "v1/ads/track" take the reports and tracking calls (counted, never stored). A phone (its requests'
// "device" starts with "iphone") is given pictures of a phone's shape, which fill its pages without
// losing their sides; a tablet's are 3:4.
class DemoAdEndpoints {
public:
    static void install(
        httplib::Server& server, DemoContext& context, const QString& baseURL, bool serveAds = true);
    // The ad answer for the n-th query (the ads come round in turn), for a phone or a tablet.
    static QByteArray adsAnswer(const QString& baseURL, int n, bool phone = false);
    static QImage creative(int ad, bool landscape, bool phone = false);
    // The creatives' sizes in pixels, portrait: 768 x 1024 for a tablet, 750 x 1334 for a phone.
    static QSize creativeSize(bool landscape, bool phone);
    static int adCount();
};
