#include "platform/base/LastingKeys.h"

#include "platform/base/DictionaryKeyHash.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

// One region reserved at once, so that holds() is a range check that takes no lock; its pages are
// touched only as keys fill them.
class LastingKeysStore {
public:
    static constexpr std::size_t kUnits = LastingKeys::kUnits;

    LastingKeysStore()
        : region_(std::make_unique_for_overwrite<char16_t[]>(kUnits))
    {
        LastingKeys::begin_.store(region_.get(), std::memory_order_release);
    }

    QString keep(std::string_view utf8)
    {
        std::lock_guard lock(mutex_);
        std::string bytes(utf8);
        if (auto found = keys_.find(bytes); found != keys_.end())
            return found->second;
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        // Each text is kept once, so that two lasting keys at different addresses are different
        // texts. Bytes that are not valid UTF-8 read as replacement characters, alike for different
        // bytes: they are not kept.
        if (text.toUtf8() != QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())))
            return QString();
        const auto units = static_cast<std::size_t>(text.size());
        constexpr std::size_t front = LastingKeys::kFrontUnits;
        if (used_ + front + units + 1 > kUnits)
            return QString();
        char16_t* begin = region_.get() + used_ + front;
        const std::uint32_t header[2]
            = { dictionaryKeyHash(text.constData(), text.size()), static_cast<std::uint32_t>(units) };
        std::memcpy(begin - front, header, sizeof header);
        std::memcpy(begin, text.utf16(), units * sizeof(char16_t));
        begin[units] = u'\0'; // as Qt's own strings, for callers that read utf16()
        used_ += front + units + 1;
        QString key
            = QString::fromRawData(reinterpret_cast<const QChar*>(begin), static_cast<qsizetype>(units));
        keys_.emplace(std::move(bytes), key);
        return key;
    }

private:
    const std::unique_ptr<char16_t[]> region_;
    std::mutex mutex_;
    std::unordered_map<std::string, QString> keys_;
    std::size_t used_ = 0;
};

namespace {

LastingKeysStore& store()
{
    // Never destroyed: a key read while the process exits must still point at its text.
    static LastingKeysStore* const instance = std::make_unique<LastingKeysStore>().release();
    return *instance;
}

} // namespace

QString LastingKeys::keep(std::string_view utf8)
{
    if (utf8.size() > kLongestKey)
        return QString();
    return store().keep(utf8);
}

QString LastingKeys::key(const char* text)
{
    QString kept = keep(text);
    return kept.isNull() ? QString::fromUtf8(text) : kept;
}

} // namespace platform
