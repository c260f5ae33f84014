#include "layout/TSPage.h"

#include "foundation/StringFormatting.h"

TSPage::TSPage() = default;

QString TSPage::defaultIdentifier() const
{
    if (defaultIdentifier_.isNull())
        defaultIdentifier_ = uuidString();
    return defaultIdentifier_;
}

QString TSPage::identifier() const
{
    if (!identifier_.isNull())
        return identifier_;
    QString joined;
    bool any = false;
    for (const auto& item : items_) {
        if (!item || item->remoteID().isNull())
            continue;
        joined += item->remoteID();
        any = true;
    }
    identifier_ = any ? joined : defaultIdentifier();
    return identifier_;
}

QString TSPage::description() const
{
    QStringList parts;
    for (const auto& item : items_)
        parts.append(item ? item->description() : QStringLiteral("(null)"));
    return platform::Object::description() + QStringLiteral(" items = (") + parts.join(QStringLiteral(", "))
        + QStringLiteral(")");
}
