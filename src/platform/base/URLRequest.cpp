/*
 * Header fields live in a short list that is searched from the front without regard to letter
 * case, and setValue alone adds, replaces or removes entries, so no name appears twice.
 */
#include "platform/base/URLRequest.h"

#include <algorithm>

namespace platform {

URLRequest::URLRequest(URL url, std::int32_t cachePolicy, double timeoutInterval)
    : url_(std::move(url))
    , cachePolicy_(cachePolicy)
    , timeoutInterval_(timeoutInterval)
{
}

void URLRequest::setHTTPMethod(const QString& method)
{
    method_ = method.isEmpty() ? QStringLiteral("GET") : method;
}

QString URLRequest::valueForHTTPHeaderField(const QString& field) const
{
    for (const auto& [name, value] : headers_) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

void URLRequest::setValue(const QString& value, const QString& field)
{
    auto it = std::find_if(headers_.begin(), headers_.end(),
        [&](const HTTPHeaderField& h) { return h.first.compare(field, Qt::CaseInsensitive) == 0; });
    // Only a null string removes the field; an empty but non-null one is stored as an empty value.
    if (value.isNull()) {
        if (it != headers_.end())
            headers_.erase(it);
        return;
    }
    // Replacing touches the value alone: after "Accept", setting "accept" keeps the first spelling
    // and position.
    if (it != headers_.end())
        it->second = value;
    else
        headers_.emplace_back(field, value);
}

void URLRequest::addValue(const QString& value, const QString& field)
{
    const QString existing = valueForHTTPHeaderField(field);
    setValue(existing.isNull() ? value : existing + QStringLiteral(", ") + value, field);
}

} // namespace platform
