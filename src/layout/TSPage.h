#pragma once

#include "layout/TSPageEntry.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

// One page of a section as the page builders make it and the root controllers hold it: the items it
// shows, in display order. Pages hold no view state. Main thread.
class TSPage : public platform::Object {
public:
    TSPage();

    QString className() const override { return QStringLiteral("TSPage"); }
    QString description() const override;

    // The remote identifiers of the items joined, or the default identifier when none has one;
    // worked out on the first call and kept.
    virtual QString identifier() const;
    void setIdentifier(const QString& identifier) { identifier_ = identifier; }
    const TSItemList& items() const { return items_; }
    void setItems(TSItemList items) { items_ = std::move(items); }
    // A fresh UUID text per page, made when first asked: the system's random source is slow, and
    // a page of items goes by its items' identifiers.
    QString defaultIdentifier() const;
    void setDefaultIdentifier(const QString& identifier) { defaultIdentifier_ = identifier; }

private:
    mutable QString identifier_;
    TSItemList items_;
    mutable QString defaultIdentifier_;
};
