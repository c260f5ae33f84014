#pragma once

#include "foundation/StringLocalization.h"
#include "layout/TSItemViewMetrics.h"
#include "layout/TSPage.h"
#include "layout/TSStaticLayout.h"
#include "model/TSAudio.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/LogSink.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace platform {
inline void PrintTo(const Rect& rect, std::ostream* os)
{
    *os << rect.description().toStdString();
}
} // namespace platform

namespace layouttest {

// The item views' sizing rules, applied by item kind: what the page builders would hear from the
// real item views.
class FakeItemViewMetrics : public TSItemViewMetrics {
public:
    static std::uint32_t maximumViewSizeForImage(const std::shared_ptr<TSRemoteImage>& image)
    {
        const auto w = image ? image->width() : 0, h = image ? image->height() : 0;
        if (w == 0 || h == 0)
            return 3;
        if (w < 240 || h < 240)
            return 2;
        if (w < 500 && h < 500)
            return 2;
        return 3;
    }
    static bool veryShort(const TSPost& post)
    {
        return !post.inlineImage() && post.unsanitizedTextLength() < 150;
    }

    std::uint32_t minimumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override
    {
        if (const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(item))
            return status->text().size() > 150 ? 2 : 1;
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item)) {
            if (post->inlineImage())
                return 2;
            if (veryShort(*post))
                return 1;
            return ts_containsCJKCharacters(post->title()) ? 2 : 1;
        }
        return 1;
    }
    std::uint32_t maximumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override
    {
        if (const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(item))
            return status->text().size() < 51 ? 1 : 2;
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item)) {
            if (veryShort(*post))
                return 1;
            const auto length = post->unsanitizedTextLength();
            std::uint32_t size = length < 500 ? 1 : (length < 1000 ? 2 : 3);
            if (const auto image = post->inlineImage()) {
                const auto m = maximumViewSizeForImage(image);
                size = size == 2 && m == 2 ? 3 : std::max(size, m);
                if (image->avoidCrop() && length < 150)
                    size = std::min<std::uint32_t>(size, 2);
            }
            return size;
        }
        if (const auto picture = std::dynamic_pointer_cast<TSPicture>(item))
            return maximumViewSizeForImage(picture->image());
        if (std::dynamic_pointer_cast<TSSectionItem>(item))
            return 2;
        return 3;
    }
    float minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override
    {
        if (const auto picture = std::dynamic_pointer_cast<TSPicture>(item)) {
            const auto image = picture->image();
            const float w = image ? float(image->width()) : 0, h = image ? float(image->height()) : 0;
            const bool square = w > 0 && h > 0 && std::min(w / h, h / w) > 0.9f;
            return square ? 0.65f : 0.6f;
        }
        if (std::dynamic_pointer_cast<TSVideo>(item) || std::dynamic_pointer_cast<TSAudio>(item)
            || std::dynamic_pointer_cast<TSSectionItem>(item))
            return 0.7f;
        if (std::dynamic_pointer_cast<TSStatusUpdate>(item))
            return 0.6f;
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item)) {
            const auto image = post->inlineImage();
            if (image && post->unsanitizedTextLength() <= 150) {
                const float ratio
                    = image->width() && image->height() ? float(image->width()) / float(image->height()) : 1;
                return ratio < 0.9f ? 0.5f : 0.7f;
            }
            return 0.35f;
        }
        return 0.45f;
    }
    float maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override
    {
        const auto post = std::dynamic_pointer_cast<TSPost>(item);
        if (!post)
            return 1.0f;
        const auto image = post->inlineImage();
        const float ratio
            = image && image->width() && image->height() ? float(image->width()) / float(image->height()) : 0;
        if (post->unsanitizedTextLength() < 500 && (!image || ratio < 0.9f))
            return 0.7f;
        if (image && post->unsanitizedTextLength() > 500)
            return maximumViewSizeForItem(item) == 3 ? 1.0f : 0.8f;
        return 1.0f;
    }
    bool shouldTryImageForFullBleed(const TSRemoteImage&, platform::Size, bool) const override
    {
        return fullBleed;
    }
    bool canUseFullPageLayoutForPost(const TSPost&) const override { return postFullPage; }
    bool shouldUseFullPageLayoutForGalleryPost(const TSPost&) const override { return postFullPage; }

    bool fullBleed = false;
    bool postFullPage = false;
};

// Records log lines and counts assertions while it lives.
class LogRecorder {
public:
    LogRecorder()
    {
        platform::Logger::resetForTesting();
        platform::Logger::setConsoleEnabled(false);
        platform::Logger::addSink(sink_);
        platform::Logger::setAssertionHook([this](const platform::AssertionFailure&) { ++assertions; });
    }
    ~LogRecorder() { platform::Logger::resetForTesting(); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    bool contains(const QString& text) const
    {
        return std::any_of(sink_->lines.begin(), sink_->lines.end(),
            [&](const QString& line) { return line.contains(text); });
    }
    int assertions = 0;

private:
    struct Sink : platform::LogSink {
        void write(std::uint32_t, const QString& message, const char*, int, const char*) override
        {
            lines.push_back(message);
        }
        std::vector<QString> lines;
    };
    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

inline platform::Value json(const char* text)
{
    return platform::JSON::parse(QByteArray(text));
}

// Items with just what the builders read.
inline platform::Value::Dictionary base(const QString& type, const QString& id, double date)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), type);
    d.set(QStringLiteral("id"), id);
    if (date != 0)
        d.set(QStringLiteral("dateCreated"), date);
    return d;
}
inline platform::Value image(std::uint32_t w, std::uint32_t h, const QString& id)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("largeURL"), QStringLiteral("https://cdn.example/%1.jpg").arg(id));
    d.set(QStringLiteral("original_width"), w);
    d.set(QStringLiteral("original_height"), h);
    return d;
}
inline std::shared_ptr<TSPost> post(const QString& id, int textLength, std::uint32_t w = 0,
    std::uint32_t h = 0, double date = 1.5e9, const QString& title = QStringLiteral("A title"))
{
    auto d = base(QStringLiteral("post"), id, date);
    d.set(QStringLiteral("excerptText"), QString(textLength, QLatin1Char('x')));
    d.set(QStringLiteral("title"), title);
    d.set(QStringLiteral("sourceURL"), QStringLiteral("https://news.example/%1").arg(id));
    if (w && h)
        d.set(QStringLiteral("inlineImage"), image(w, h, id));
    return TSModelObject::createWithDictionary<TSPost>(d);
}
inline std::shared_ptr<TSPicture> picture(
    const QString& id, std::uint32_t w, std::uint32_t h, double date = 1.5e9)
{
    auto d = base(QStringLiteral("image"), id, date);
    d.set(QStringLiteral("image"), image(w, h, id));
    return TSModelObject::createWithDictionary<TSPicture>(d);
}
inline std::shared_ptr<TSStatusUpdate> status(const QString& id, int textLength, double date = 1.5e9)
{
    auto d = base(QStringLiteral("status"), id, date);
    d.set(QStringLiteral("text"), QString(textLength, QLatin1Char('s')));
    return TSModelObject::createWithDictionary<TSStatusUpdate>(d);
}
inline std::shared_ptr<TSVideo> video(const QString& id, double date = 1.5e9)
{
    auto d = base(QStringLiteral("video"), id, date);
    return TSModelObject::createWithDictionary<TSVideo>(d);
}
inline std::shared_ptr<TSAudio> audio(const QString& id, double date = 1.5e9)
{
    auto d = base(QStringLiteral("audio"), id, date);
    return TSModelObject::createWithDictionary<TSAudio>(d);
}

inline QStringList ids(const TSItemList& items)
{
    QStringList list;
    for (const auto& item : items)
        list.append(item ? item->remoteID() : QStringLiteral("-"));
    return list;
}

// Installs the item views' rules, a tablet screen and, when asked, fixed templates; undoes all of it.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            TSRegisterItemClasses();
            return true;
        }();
        (void)registered;
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        info->setScreenSize(QSizeF(768, 1024));
        platform::DeviceInfo::setCurrentForTesting(info);
        TSItemViewMetrics::setShared(metrics);
    }
    void TearDown() override
    {
        TSItemViewMetrics::setShared(nullptr);
        TSStaticLayout::setAllStaticLayoutsForTesting(std::nullopt);
        platform::DeviceInfo::setCurrentForTesting(nullptr);
    }
    void useTemplates(const char* text)
    {
        TSStaticLayout::setAllStaticLayoutsForTesting(TSStaticLayout::staticLayoutsWithJSONArray(json(text)));
    }

    std::shared_ptr<FakeItemViewMetrics> metrics = std::make_shared<FakeItemViewMetrics>();
};

} // namespace layouttest
