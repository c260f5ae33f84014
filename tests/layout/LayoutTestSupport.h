/*
 * Supplies what the layout tests share: printers for failure messages, a log recorder, factories
 * for model items and a base fixture. The factories fill a dictionary with a few keys and let the
 * model classes build the item from it, so a test states just text length, image size and date.
 * The fixture puts fake metrics, a tablet device and optional templates into process-wide settings
 * before a test and clears them afterwards. A derived fixture has to call its SetUp and TearDown
 * for that to hold.
 */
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

#include "ItemViewRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// GoogleTest finds PrintTo through the argument's namespace, so this one stays global like
// QString, and the one for Rect sits in platform.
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

// Records log lines and counts assertions while it lives.
class LogRecorder {
public:
    // Members are initialised before this body runs, so the sink already exists when it is added.
    LogRecorder()
    {
        platform::Logger::resetForTesting();
        platform::Logger::setConsoleEnabled(false);
        platform::Logger::addSink(sink_);
        // The hook keeps a raw pointer to this recorder. That is why the destructor resets the
        // logger and why copying is deleted.
        platform::Logger::setAssertionHook([this](const platform::AssertionFailure&) { ++assertions; });
    }
    ~LogRecorder() { platform::Logger::resetForTesting(); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    bool contains(const QString& text) const
    {
        // Matches part of a line, so a test need not know the full message.
        return std::any_of(sink_->lines.begin(), sink_->lines.end(),
            [&](const QString& line) { return line.contains(text); });
    }
    int assertions = 0;

private:
    // Keeps the message text and drops the other arguments.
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
    // A date of 0 leaves the key out altogether, which is how a test makes an undated item.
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
// The image is added when both dimensions are nonzero, so the defaults give a text-only post. The
// default date is the same for each item, so dates don't tell items apart unless a test sets them.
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
// Unlike a post, a picture gets its image entry even when a dimension is 0.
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

// A null item becomes a dash, so the list keeps its length and positions.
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
        // A function-local static runs its initialiser once per process, so the item classes are
        // registered once however many tests run.
        static const bool registered = [] {
            TSRegisterItemClasses();
            return true;
        }();
        (void)registered;
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        info->setScreenSize(QSizeF(768, 1024));
        platform::DeviceInfo::setCurrentForTesting(info);
        // The builders and the test hold the same metrics object, so flags set on it later in a
        // test take effect.
        TSItemViewMetrics::setShared(metrics);
    }
    void TearDown() override
    {
        TSItemViewMetrics::setShared(nullptr);
        // Clears the fixed templates even for a test that set none, so no test inherits them from
        // the one before.
        TSStaticLayout::setAllStaticLayoutsForTesting(std::nullopt);
        platform::DeviceInfo::setCurrentForTesting(nullptr);
    }
    void useTemplates(const char* text)
    {
        TSStaticLayout::setAllStaticLayoutsForTesting(TSStaticLayout::staticLayoutsWithJSONArray(json(text)));
    }

    // GoogleTest constructs a new fixture for each test, so both flags start out false.
    std::shared_ptr<FakeItemViewMetrics> metrics = std::make_shared<FakeItemViewMetrics>();
};

} // namespace layouttest
