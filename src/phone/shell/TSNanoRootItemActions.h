#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>

class TSGridActionSheet;
class TSGridActionSheetSection;
class TSItem;
class TSNanoRootItemActionsHost;
class TSSection;
class TSServiceDescription;
namespace platform {
class Control;
class View;
class ViewController;
} // namespace platform

// An item's actions on the phone, in a full-screen grid sheet (share, actions and other sections),
// and the popovers that cover the phone's screen: a feature's sheet, a link's sheet. One popover at a
// time: a second takes the place of the first. Made with create(); the root owns it. Main thread.
class TSNanoRootItemActions : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootItemActions>;
    using ItemPtr = std::shared_ptr<TSItem>;

    static std::shared_ptr<TSNanoRootItemActions> create(TSNanoRootItemActionsHost& host);
    TSNanoRootItemActions(Key, TSNanoRootItemActionsHost& host);
    ~TSNanoRootItemActions() override;
    QString className() const override { return QStringLiteral("TSNanoRootItemActions"); }

    // The item's actions as a full-screen grid sheet: share, actions and other sections.
    std::shared_ptr<TSGridActionSheet> actionSheetForItem(const ItemPtr& item);
    void tryPresentActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet);
    void showActionsForItem(const ItemPtr& item);
    // The item becomes the cover of the magazine it is in; the magazine's timeline on top turns
    // back to its cover to show it.
    void promoteItemToCover(const ItemPtr& item, const std::shared_ptr<TSSection>& section);
    // An action button: its item's sheet, or over a full-screen page the page's own.
    void actionButtonTapped(platform::Control* sender);
    void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& content,
        platform::Rect rect, const std::shared_ptr<platform::View>& view, bool forceFullScreen);
    // A link's sheet: open it here or copy it.
    void showPopoverForURL(
        const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& view);

private:
    void addItemActionButton(const QString& identifier, const ItemPtr& item, TSGridActionSheetSection& share,
        TSGridActionSheetSection& actions, TSGridActionSheetSection& other);
    void shareItemViaService(const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service);

    TSNanoRootItemActionsHost& host_;
};
