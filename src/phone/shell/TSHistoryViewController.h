#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/ViewController.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TSHistoryViewController;

namespace platform {
class Button;
class PanGestureRecognizer;
class TapGestureRecognizer;
class View;
} // namespace platform

// Where the card stack takes its cards from: the count and each card's view, by history index.
class TSHistoryViewControllerDataSource {
public:
    virtual ~TSHistoryViewControllerDataSource() = default;
    virtual std::int32_t historyViewControllerNumberOfViews(TSHistoryViewController& history) = 0;
    virtual std::shared_ptr<platform::View> historyViewControllerViewForIndex(
        TSHistoryViewController& history, std::int32_t index)
        = 0;
};

// Told which card the person went back to (the front card when they closed the stack).
class TSHistoryViewControllerDelegate {
public:
    virtual ~TSHistoryViewControllerDelegate() = default;
    virtual void historyViewControllerPoppedToView(
        TSHistoryViewController& history, const std::shared_ptr<platform::View>& view, std::int32_t index)
        = 0;
};

// The navigation history as a fanned stack of cards: the screens' own views, the newest in front and
// lowest, each older one peeking out above it by a strip. A tap on a card, or a drag of the front
// cards downwards, goes back to that card; the close button (and escape) goes back to the front
// card, the screen that was shown before. Main thread only; made with std::make_shared.
class TSHistoryViewController : public platform::ViewController {
public:
    static constexpr float kStripHeight = 41;
    static constexpr float kCardScale = 0.97f;
    static constexpr double kLayoutDuration = 0.3;

    TSHistoryViewController();
    ~TSHistoryViewController() override;
    QString className() const override { return QStringLiteral("TSHistoryViewController"); }

    void setDataSource(std::weak_ptr<TSHistoryViewControllerDataSource> dataSource)
    {
        dataSource_ = std::move(dataSource);
    }
    void setDelegate(std::weak_ptr<TSHistoryViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    void viewDidLoad() override;
    std::int32_t numberOfViews();
    std::int32_t numberOfVisibleViews() { return std::int32_t(visibleViewIndexes().size()); }
    std::shared_ptr<platform::View> viewAtIndex(std::int32_t index);
    // The history indexes shown as cards: all of them, less the middle ones that do not fit.
    const std::vector<std::int32_t>& visibleViewIndexes();
    std::int32_t indexOfViewAtLocation(platform::Point location);
    platform::AffineTransform transformForViewAtIndex(std::int32_t position) const;
    void layoutViewsAnimated(bool animated);
    // Goes back to the card at the fan position.
    void popToViewAtIndex(std::int32_t position);
    // Leaves without picking: back to the front card.
    void close();
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }
    bool isPopping() const { return popping_; }

private:
    template <typename Block> void enumerateViews(Block&& block);
    void handleTap(platform::TapGestureRecognizer& tap);
    void handlePan(platform::PanGestureRecognizer& pan);
    float viewHeight();

    std::weak_ptr<TSHistoryViewControllerDataSource> dataSource_;
    std::weak_ptr<TSHistoryViewControllerDelegate> delegate_;
    std::int32_t numberOfDataSourceViews_ = -1;
    std::map<std::int32_t, std::shared_ptr<platform::View>> dataSourceViews_;
    std::vector<std::int32_t> visibleViewIndexes_;
    bool visibleIndexesComputed_ = false;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::PanGestureRecognizer> panRecognizer_;
    std::shared_ptr<platform::Button> closeButton_;
    std::int32_t trackingViewIndex_ = 1;
    bool popping_ = false;
};
