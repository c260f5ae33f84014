#pragma once

#include "platform/ui/View.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TSButton;
class TSServiceDescription;
class TSCrossPostToggleRow;

// What the row of service toggles asks and tells its owner.
class TSCrossPostToggleRowDelegate {
public:
    virtual ~TSCrossPostToggleRowDelegate() = default;
    virtual std::vector<std::shared_ptr<TSServiceDescription>> servicesToShowForCrossPostButtonView(
        TSCrossPostToggleRow& row)
        = 0;
    virtual void crossPostButtonWasTappedForService(
        const std::shared_ptr<TSServiceDescription>& service, bool on)
        = 0;
};

// A row of toggles, one per service its owner offers, with which the person chooses the services a
// flip or a promotion is also posted to: a toggle shows its service's name, in the link colour when
// on. Toggles start off; a tap flips one and tells the owner. Style 1 centres one row of toggles
// 12 points apart. Main thread.
//
// It stands in for the social subsystem's cross-post button view, whose interface it keeps.
class TSCrossPostToggleRow : public platform::View {
public:
    static constexpr float kToggleHeight = 32;
    static constexpr float kToggleSpacing = 12;

    explicit TSCrossPostToggleRow(const platform::Rect& frame = platform::Rect());
    ~TSCrossPostToggleRow() override;
    QString className() const override { return QStringLiteral("TSCrossPostToggleRow"); }

    void setDelegate(std::weak_ptr<TSCrossPostToggleRowDelegate> delegate);
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    // Rebuilds the toggles from the owner's services and turns on those listed.
    void setSelectedServiceIdentifiers(const QStringList& identifiers);
    // The services whose toggles are on, in toggle order.
    QStringList selectedServiceIdentifiers() const;
    const std::vector<std::shared_ptr<TSButton>>& toggles() const { return toggles_; }
    // A tap on the toggle at the index (what a touch on it does).
    void toggleAtIndex(std::size_t index);

    void layoutSubviews() override;

private:
    void rebuild();

    std::weak_ptr<TSCrossPostToggleRowDelegate> delegate_;
    std::int32_t style_ = 0;
    bool built_ = false;
    std::vector<std::shared_ptr<TSServiceDescription>> services_;
    std::vector<std::shared_ptr<TSButton>> toggles_;
};
