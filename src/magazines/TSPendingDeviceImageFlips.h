#pragma once

#include "user/TSSocialRequest.h"

#include "platform/base/Object.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace platform {
class Image;
}
class TSFeed;
class TSSection;

// Pictures from the device whose upload failed, kept as JPEG files in the reader's own cache folder
// with what their flip was to say, so that they are flipped again once the network is back instead
// of being lost. Kept for the run of the program. Main thread.
class TSPendingDeviceImageFlips : public platform::Object {
public:
    struct Flip {
        QString path; // the kept JPEG
        std::shared_ptr<TSFeed> feed;
        std::shared_ptr<TSSection> magazine;
        QString comment;
        TSSocialRequest::SectionLinksForRanges links;
        QStringList shareTargetIdentifiers;
    };

    QString className() const override { return QStringLiteral("TSPendingDeviceImageFlips"); }

    // The folder the pictures wait in.
    static QString folder();
    // Writes the picture and keeps the flip; false (nothing kept) when the file cannot be written.
    [[nodiscard]] bool keep(const std::shared_ptr<platform::Image>& image, Flip flip);
    // Keeps a flip whose picture is already in the folder.
    void keepAgain(Flip flip);
    // Hands every kept flip over and forgets them.
    std::vector<Flip> takeAll();
    // Removes a kept picture's file once its upload went through.
    static void discardFile(const QString& path);
    std::size_t count() const { return flips_.size(); }

private:
    std::vector<Flip> flips_;
};
