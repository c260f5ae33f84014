/*
 * Builds a scrolling, searchable grid of layout graphs. viewDidLoad creates the search bar and the
 * scroll view; from then on a change of the search text rebuilds the graphs in updateGraphViews,
 * which ends by having layoutGraphViews place them. Placing also runs alone when the view appears
 * or its subviews are laid out. The order of graphViews_ decides the columns, so the grid relies
 * on two views being added for each template.
 */
#include "settings/TSLayoutGraphViewController.h"

#include "settings/TSLayoutGraphView.h"

#include "foundation/TSStringManager.h"
#include "layout/TSStaticLayout.h"
#include "platform/graphics/Color.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kLayoutGraphDone { "doneButtonPressed:" };

bool layoutGraphMatches(const TSStaticLayout& layout, const QString& text)
{
    if (text.isEmpty())
        return true;
    // A text that begins with a number other than 0 asks for that many item boxes.
    bool numeric = false;
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    // "12 up" asks for 12 item boxes and is not looked for in the names. Text without leading
    // digits and a number too large for an int fail to convert, and 0 is excluded below, so these
    // go on to the text search.
    const int count = text.left(digits).toInt(&numeric);
    if (numeric && count != 0)
        return layout.itemBoxCount() == std::uint32_t(count);
    if (layout.name().contains(text, Qt::CaseInsensitive))
        return true;
    if (layout.types())
        for (const QString& type : *layout.types())
            if (type.contains(text, Qt::CaseInsensitive))
                return true;
    for (const QString& type : layout.boxTypes())
        if (type.contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

TSLayoutGraphViewController::TSLayoutGraphViewController()
{
    setTitle(QStringLiteral("Layouts"));
    setShowCustomNavBar(true);
    handle(kLayoutGraphDone, [this](platform::Control*) { doneButtonPressed(); });
}

void TSLayoutGraphViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    auto done = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("DONE_BUTTON")), platform::BarButtonItemStyle::Done);
    done->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    done->setAction(kLayoutGraphDone);
    navigationItem()->setRightBarButtonItem(done);
    const auto& content = contentView();
    content->setBackgroundColor(platform::Color::white(0.2f, 1));
    searchBar_ = TSSettingsSearchBar::create(platform::Rect(0, 0, content->bounds().width(), 44));
    // The object pointer is first cast down to this class, because the delegate interface is a
    // separate base that a static cast cannot reach from platform::Object.
    searchBar_->setDelegate(std::static_pointer_cast<TSSettingsSearchBarDelegate>(
        std::static_pointer_cast<TSLayoutGraphViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    searchBar_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    content->addSubview(searchBar_);
    scrollView_ = platform::ScrollView::create();
    scrollView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    scrollView_->setAlwaysBounceVertical(true);
    content->addSubview(scrollView_);
    // Has to come last: it adds the graphs to scrollView_ and reads the search bar's text.
    updateGraphViews();
}

void TSLayoutGraphViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    layoutGraphViews();
}

void TSLayoutGraphViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    layoutGraphViews();
}

void TSLayoutGraphViewController::doneButtonPressed()
{
    dismissViewController(true);
}

void TSLayoutGraphViewController::searchBarTextDidChange(TSSettingsSearchBar&, const QString&)
{
    // Back to the top first, as the new result may be shorter than the current offset.
    scrollView_->setContentOffset(platform::Point());
    updateGraphViews();
}

void TSLayoutGraphViewController::updateGraphViews()
{
    for (const auto& view : graphViews_)
        view->removeFromSuperview();
    graphViews_.clear();
    const QString text = searchBar_ ? searchBar_->text() : QString();
    for (const auto& layout : TSStaticLayout::allStaticLayouts()) {
        if (!layout || !layoutGraphMatches(*layout, text))
            continue;
        // The graph view takes 1 as portrait and 4 as landscape. This order gives portrait the
        // even indexes, and so the left column.
        for (const std::int32_t orientation : { 1, 4 }) {
            auto graph = std::make_shared<TSLayoutGraphView>(layout, orientation);
            scrollView_->addSubview(graph);
            graphViews_.push_back(graph);
        }
    }
    layoutGraphViews();
}

void TSLayoutGraphViewController::layoutGraphViews()
{
    // Lets a layout pass that comes before viewDidLoad has made both views do nothing.
    if (!scrollView_ || !searchBar_)
        return;
    const platform::Rect content = contentView()->bounds();
    const float bar = searchBar_->sizeThatFits(content.size).height;
    searchBar_->setFrame(platform::Rect(0, 0, content.width(), bar));
    scrollView_->setFrame(platform::Rect(0, bar, content.width(), std::max(0.0f, content.height() - bar)));
    // A tile is half the content area each way, the bar's height included. In 800 by 600, view 5
    // lands in column 1 of row 2, at (400, 600), and the scrollable height becomes 900. Without
    // graphs it is 0.
    const float w = std::floor(content.width() / 2);
    const float h = std::floor(content.height() / 2);
    float bottom = 0;
    for (std::size_t i = 0; i < graphViews_.size(); ++i) {
        const platform::Rect frame(w * float(i % 2), h * float(i / 2), w, h);
        graphViews_[i]->setFrame(frame);
        bottom = frame.maxY();
    }
    scrollView_->setContentSize(platform::Size(content.width(), bottom));
}
