#pragma once

#include "ui/TSImageButton.h"
#include "ui/TSView.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TSCrossPostButtonView;
class TSServiceDescription;

namespace platform {
class ImageView;
}

// What the row of service toggles asks of and tells its owner: the services it offers (in order),
// and each toggle with the toggle's new state.
class TSCrossPostButtonViewDelegate {
public:
    virtual ~TSCrossPostButtonViewDelegate() = default;
    virtual std::vector<std::shared_ptr<TSServiceDescription>> servicesToShowForCrossPostButtonView(
        TSCrossPostButtonView& row)
        = 0;
    virtual void crossPostButtonWasTappedForService(
        const std::shared_ptr<TSServiceDescription>& service, bool on)
        = 0;
};

// One service's toggle: its icon in colour while chosen, its grey icon otherwise, under a frame.
class TSCrossPostButton : public TSImageButton {
public:
    explicit TSCrossPostButton(const platform::Rect& frame = platform::Rect());
    QString className() const override { return QStringLiteral("TSCrossPostButton"); }

    const std::shared_ptr<TSServiceDescription>& service() const { return service_; }
    void setService(const std::shared_ptr<TSServiceDescription>& service);
    void setSelected(bool selected) override;
    void updateImage();
    platform::ImageView* innerShadowView() const { return innerShadowView_.get(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<TSServiceDescription> service_;
    std::shared_ptr<platform::ImageView> innerShadowView_;
};

// A row of service toggles with which the person chooses the services a flip or a promotion is also
// posted to. The owner names the services and hears every toggle; toggles of services still offered
// keep their place and state when the offer changes, new ones join at the end, off. Style 0 starts
// the row at the left, 1 centres it, 2 ends it at the right; toggles that do not fit are not
// placed. Main thread.
class TSCrossPostButtonView : public TSView {
public:
    static constexpr float kButtonSide = 32;
    static constexpr float kButtonSpacing = 12;

    explicit TSCrossPostButtonView(const platform::Rect& frame = platform::Rect());
    ~TSCrossPostButtonView() override;
    QString className() const override { return QStringLiteral("TSCrossPostButtonView"); }

    void setDelegate(std::weak_ptr<TSCrossPostButtonViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    const std::vector<std::shared_ptr<TSCrossPostButton>>& buttons() const { return buttons_; }

    // Turns on exactly the toggles of the services listed.
    void setSelectedServiceIdentifiers(const QStringList& identifiers);
    // The services whose toggles are on, in toggle order.
    QStringList selectedServiceIdentifiers() const;
    void updateButtons();
    // A tap on a toggle: it flips and the owner hears of it.
    void buttonWasTapped(platform::Control* sender);

    void layoutSubviews() override;

private:
    std::weak_ptr<TSCrossPostButtonViewDelegate> delegate_;
    std::int32_t style_ = 0;
    std::vector<std::shared_ptr<TSCrossPostButton>> buttons_;
};
