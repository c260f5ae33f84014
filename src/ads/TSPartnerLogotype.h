#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {
class Image;
}

// A partner publisher's logotype, drawn from its name: the name set in a bold serif, one line,
// white for a translucent header over a picture and near-black otherwise, at the tablet's or the
// phone's title size, at the main screen's scale. No publisher's own artwork ships with the
// reader; this wordmark stands in the title in its place. Main thread.
class TSPartnerLogotype {
public:
    static constexpr float kTabletPointSize = 24;
    static constexpr float kPhonePointSize = 19;
    // The widest a logotype is drawn (a longer name is cut with an ellipsis), in points.
    static constexpr float kMaximumWidth = 320;

    // Null for an empty name.
    static std::shared_ptr<platform::Image> draw(const QString& name, bool translucent, bool phone);
};
