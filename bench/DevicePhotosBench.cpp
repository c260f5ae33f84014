// A device photo section's pages against the size of its album: the Pictures folder holds one album
// of 250 or of 2,000 small pictures, and a page of 50 is built as the feed fetcher builds it, after
// the first page has been read once. Goals: page 40 of the large album costs at most 1.5 times its
// page 1, and page 1 of the large album at most 1.5 times page 1 of the small one.

#include "model/TSFeed.h"
#include "net/TSDeviceImageFeedFetchingOperation.h"

#include "platform/base/Value.h"
#include "platform/device/PhotoLibrary.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t kPageSize = 50;

// The smallest PNG that names its size.
QByteArray pngHeader()
{
    QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\x80\0\0\x01\xe0", 24);
    return bytes;
}

// A Pictures folder with one album of `count` pictures, a minute apart, installed as the library.
class Album {
public:
    explicit Album(int count)
    {
        const QString album = folder.path() + QStringLiteral("/Album");
        QDir().mkpath(album);
        for (int i = 0; i < count; ++i) {
            QFile file(album + QStringLiteral("/p%1.png").arg(i, 5, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write(pngHeader());
            file.close();
            file.open(QIODevice::ReadWrite);
            file.setFileTime(
                QDateTime::fromSecsSinceEpoch(1'000'000 + i * 60), QFileDevice::FileModificationTime);
        }
        library = std::make_shared<platform::FolderPhotoLibrary>(folder.path());
        platform::ErrorPtr error;
        identifier = QStringLiteral("device/photo/")
            + library->groups(platform::PhotoGroupType::Album, error).at(0).persistentID;
    }

    // The page after the one whose last photo is the key; the key of the page it builds.
    QString page(const QString& key) const
    {
        platform::PhotoLibrary::setShared(library);
        TSDeviceImageFeedFetchingOperation operation(
            std::make_shared<TSFeed>(identifier), key, kPageSize, {});
        const auto page = operation.buildPage();
        const auto& dicts = page.itemDicts.elements();
        return dicts.empty() ? QString() : dicts[dicts.size() - 1].value("nextPageKey").toString();
    }

    QTemporaryDir folder;
    std::shared_ptr<platform::FolderPhotoLibrary> library;
    QString identifier;
};

double nanosecondsOfPage(const Album& album, const QString& key)
{
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(album.page(key));
    return double(timer.nsecsElapsed());
}

void BM_DevicePhotoPages(benchmark::State& state)
{
    const Album small(250);
    const Album large(2000);
    // The key of page 40 of the large album, and every page read once.
    QString key;
    for (int i = 0; i < 39; ++i)
        key = large.page(key);
    small.page(QString());
    double smallFirst = 0, largeFirst = 0, largeFortieth = 0;
    for (auto _ : state) {
        smallFirst += nanosecondsOfPage(small, QString());
        largeFirst += nanosecondsOfPage(large, QString());
        largeFortieth += nanosecondsOfPage(large, key);
    }
    state.counters["page40/page1 (goal <= 1.5)"] = largeFortieth / largeFirst;
    state.counters["2000/250 (goal <= 1.5)"] = largeFirst / smallFirst;
    state.counters["page1 ms (2000)"] = largeFirst / double(state.iterations()) / 1e6;
}
BENCHMARK(BM_DevicePhotoPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
