#pragma once

#include "pad/root/TSPadItemActionSheetHost.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class BarButtonItem;
class View;
} // namespace platform
class TSGridActionSheet;
class TSGridActionSheetSection;
class TSItem;

// The tablet's sheet of item actions: it turns the ordered action identifiers the common root offers
// for an item into the sheet's share, actions and more sections (with the send-to-friends education
// above them while it is offered), shows the sheet in the root popover from a long press, an action
// button or the cover, and runs each button through the root. Made with create(); the root owns it.
// Main thread.
class TSPadItemActionSheet : public platform::Object {
public:
    static std::shared_ptr<TSPadItemActionSheet> create(TSPadItemActionSheetHost& host);
    using Key = platform::ConstructionKey<TSPadItemActionSheet>;
    TSPadItemActionSheet(Key, TSPadItemActionSheetHost& host);
    QString className() const override { return QStringLiteral("TSPadItemActionSheet"); }

    inline static const QString kShareSectionIdentifier = QStringLiteral("share");
    inline static const QString kActionsSectionIdentifier = QStringLiteral("actions");
    inline static const QString kMoreSectionIdentifier = QStringLiteral("more");
    // The mobile reader the debug action opens a page in; always over HTTPS.
    inline static const QString kReadabilityMobileHost = QStringLiteral("www.readability.com");
    // The anchor of a long press: this square centred on the finger.
    static constexpr float kLongPressAnchorSize = 45;

    std::shared_ptr<TSGridActionSheet> actionSheetForItem(const std::shared_ptr<TSItem>& item);
    void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, std::uint32_t permittedArrowDirections = 15 /* any */);

    // A long press on an item of a grid page (`location` in the grid's coordinates; the item view may
    // be null).
    void showActionsForItem(const std::shared_ptr<platform::View>& gridView,
        const std::shared_ptr<TSItem>& item, platform::Point location,
        const std::shared_ptr<platform::View>& itemView);
    // The action button of an item's detail or of a full-screen web page: a TSButton whose context is
    // the item, another view, or a bar button item (`barButtonItem` set, `sender` null).
    void actionButtonTapped(const std::shared_ptr<platform::View>& sender,
        const std::shared_ptr<platform::BarButtonItem>& barButtonItem = nullptr);

    // The tablet's side of flagging an item, after the common root's: the cover pauses under the
    // question, and a flagged item is deselected, its popover closed and the page's snapshot renewed.
    void willShowMarkAsInappropriateAlertViewForItem(const std::shared_ptr<TSItem>& item);
    void didHideMarkAsInappropriateAlertViewForItem(const std::shared_ptr<TSItem>& item);
    void didMarkItemAsInappropriate(const std::shared_ptr<TSItem>& item);

    // The address the debug reader action opens for a page.
    static QString readabilityURLStringForURLString(const QString& displayedURLString);

private:
    void addButtonForIdentifier(const QString& identifier, const std::shared_ptr<TSItem>& item,
        TSGridActionSheetSection& share, TSGridActionSheetSection& actions, TSGridActionSheetSection& more);
    void shareViaService(const std::shared_ptr<TSItem>& item, const QString& serviceIdentifier);
    void confirmRemoveFromMagazine(const std::shared_ptr<TSItem>& item);
    void addReadLaterButton(const std::shared_ptr<TSItem>& item, TSGridActionSheetSection& actions);

    TSPadItemActionSheetHost& host_;
};
