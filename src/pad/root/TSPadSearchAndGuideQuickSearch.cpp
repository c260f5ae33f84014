/*
 * Shows a search overlay with a text field, a Close button and a result list that is rebuilt on
 * each edit. setUp() builds the views and ties three control actions to handlers. An edit runs
 * searchTextChanged(), which filters the sections supplied by hooks_ into results_ and makes one
 * row button per result. rows_ and results_ match index for index, and a row's tag carries that
 * index back to selectResultAtIndex(). A pick or a close is reported through hooks_, while
 * layoutSubviews() places everything from barFrame_.
 */
#include "pad/root/TSPadSearchAndGuideQuickSearch.h"

#include "model/TSSection.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kCloseTapped { "quickSearchCloseTapped:" };
constexpr platform::ControlAction kResultTapped { "quickSearchResultTapped:" };
constexpr platform::ControlAction kSearchTextChanged { "quickSearchTextChanged:" };
constexpr float kCloseWidth = 72;
constexpr float kFieldInset = 6;

} // namespace

std::shared_ptr<TSPadSearchAndGuideQuickSearch> TSPadSearchAndGuideQuickSearch::create(Hooks hooks)
{
    auto search = std::make_shared<TSPadSearchAndGuideQuickSearch>(std::move(hooks));
    search->setUp();
    return search;
}

TSPadSearchAndGuideQuickSearch::TSPadSearchAndGuideQuickSearch(Hooks hooks)
    : hooks_(std::move(hooks))
{
}

// Creates the views that the later methods use without null checks, so it has to run before any of
// them.
void TSPadSearchAndGuideQuickSearch::setUp()
{
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setBackgroundColor(platform::Color::white(0, 0.35f));

    bar_ = platform::View::create();
    bar_->setBackgroundColor(platform::Color::white(1));
    bar_->layer()->setCornerRadius(4);
    addSubview(bar_);
    field_ = platform::TextField::create();
    field_->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    field_->setPlaceholder(QStringLiteral("Search"));
    field_->setFont(platform::Font::systemFont(17));
    field_->addTarget(nullptr, kSearchTextChanged, platform::ControlEventEditingChanged);
    bar_->addSubview(field_);
    close_ = platform::Button::create(platform::ButtonType::Custom);
    close_->setTitle(QStringLiteral("Close"), platform::ControlStateNormal);
    close_->setTitleColor(platform::Color::rgb(0.1f, 0.35f, 0.8f), platform::ControlStateNormal);
    close_->setAccessibilityLabel(QStringLiteral("Close"));
    close_->addTarget(nullptr, kCloseTapped, platform::ControlEventTouchUpInside);
    bar_->addSubview(close_);

    list_ = platform::View::create();
    list_->setBackgroundColor(platform::Color::white(1));
    list_->setHidden(true);
    addSubview(list_);
    noResults_ = platform::Label::create();
    noResults_->setText(kNoResultsText);
    noResults_->setTextColor(platform::Color::white(0.45f));
    noResults_->setFont(platform::Font::systemFont(15));
    list_->addSubview(noResults_);

    // Close does not remove the overlay itself: it only tells didFinish, and
    // dismissQuickSearchAnimated() does the removal.
    handle(kCloseTapped, [this](platform::Control*) {
        if (hooks_.didFinish)
            hooks_.didFinish();
    });
    // A negative tag would wrap to a huge std::size_t in the cast, so it is dropped first.
    handle(kResultTapped, [this](platform::Control* row) {
        if (row && row->tag() >= 0)
            selectResultAtIndex(std::size_t(row->tag()));
    });
    handle(kSearchTextChanged, [this](platform::Control*) { searchTextChanged(); });
}

void TSPadSearchAndGuideQuickSearch::setTranslucent(bool translucent)
{
    setBackgroundColor(platform::Color::white(0, translucent ? 0.2f : 0.35f));
}

void TSPadSearchAndGuideQuickSearch::presentQuickSearch(platform::Rect /*fromFrame*/, platform::Rect toFrame,
    const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText, bool /*animated*/)
{
    TS_ASSERT_MAIN_THREAD();
    if (!parentView)
        return;
    // The overlay covers the parent's bounds, and layoutSubviews() later reads the bar's place
    // inside it from here.
    barFrame_ = toFrame;
    setFrame(parentView->bounds());
    parentView->addSubview(sharedFrom(this));
    if (!keepOldSearchText)
        field_->setText(QString());
    // Runs for kept text as well, because hooks_.sections may give other sections than at the last
    // showing.
    searchTextChanged();
    setNeedsLayout();
    // Lays out at once, so the bar has its frame before the field takes the focus.
    layoutIfNeeded();
    field_->becomeFirstResponder();
}

void TSPadSearchAndGuideQuickSearch::updateParentSearchBarFrame(platform::Rect frame)
{
    barFrame_ = frame;
    setNeedsLayout();
}

// Both steps check the current state first, so a second call changes nothing. The field's text
// stays, which is what keepOldSearchText builds on at the next showing.
void TSPadSearchAndGuideQuickSearch::dismissQuickSearchAnimated(bool /*animated*/)
{
    TS_ASSERT_MAIN_THREAD();
    if (field_->isFirstResponder())
        field_->forceResignFirstResponder();
    if (superview())
        removeFromSuperview();
}

void TSPadSearchAndGuideQuickSearch::setSearchTerm(const QString& term)
{
    field_->setText(term);
    searchTextChanged();
}

QStringList TSPadSearchAndGuideQuickSearch::resultTitles() const
{
    QStringList titles;
    // No null check is needed here, since searchTextChanged() lets only non-null sections into
    // results_.
    for (const auto& section : results_)
        titles << section->displayName();
    return titles;
}

void TSPadSearchAndGuideQuickSearch::selectResultAtIndex(std::size_t index)
{
    if (index >= results_.size())
        return;
    // The hooks may take the search away.
    auto self = sharedFrom(this);
    // Section and term are copied before the hooks run. A hook that calls setSearchTerm() clears
    // results_, and a reference into it would then dangle.
    const auto section = results_[index];
    const QString term = field_->text().trimmed();
    if (hooks_.didSelectSection)
        hooks_.didSelectSection(section, term);
    if (hooks_.didFinish)
        hooks_.didFinish();
}

void TSPadSearchAndGuideQuickSearch::searchTextChanged()
{
    // Trimming makes " wor " find "World", and text of blanks alone counts as no search.
    const QString term = field_->text().trimmed();
    results_.clear();
    if (!term.isEmpty() && hooks_.sections) {
        for (const auto& section : hooks_.sections()) {
            if (section && section->displayName().contains(term, Qt::CaseInsensitive))
                results_.push_back(section);
            // An equality test is enough, as results_ grows by at most one section per turn.
            if (results_.size() == kMaximumResults)
                break;
        }
    }
    // list_ holds the rows as subviews too, so clearing rows_ alone would leave the old buttons in
    // the list.
    for (const auto& row : rows_)
        row->removeFromSuperview();
    rows_.clear();
    for (std::size_t i = 0; i < results_.size(); ++i) {
        auto row = platform::Button::create(platform::ButtonType::Custom);
        row->setTitle(results_[i]->displayName(), platform::ControlStateNormal);
        row->setTitleColor(platform::Color::white(0.1f), platform::ControlStateNormal);
        row->setContentHorizontalAlignment(platform::ControlContentHorizontalAlignment::Left);
        row->setTitleEdgeInsets(platform::EdgeInsets(0, 16, 0, 16));
        // The tag is the index into results_, valid until the next search rebuilds both lists
        // together.
        row->setTag(std::int32_t(i));
        row->addTarget(nullptr, kResultTapped, platform::ControlEventTouchUpInside);
        list_->addSubview(row);
        rows_.push_back(row);
    }
    // With no term the whole list is hidden, so noResults_ shows only when a real term matched
    // nothing.
    list_->setHidden(term.isEmpty());
    noResults_->setHidden(!results_.empty());
    setNeedsLayout();
}

void TSPadSearchAndGuideQuickSearch::layoutSubviews()
{
    platform::View::layoutSubviews();
    platform::Rect bar = barFrame_;
    // Without a usable frame from the caller, the bar falls back to the top right corner, 20 in
    // from both edges.
    if (bar.isEmpty())
        bar = platform::Rect(bounds().size.width - kMinimumListWidth - 20, 20, kMinimumListWidth, 44);
    // Room for the field and the close button whatever width the bar grew to.
    bar.size.width = std::max(bar.size.width, kMinimumListWidth);
    bar.size.height = std::max(bar.size.height, 44.0f);
    // Pulls a bar that would pass the right edge back inside. In a view 1024 wide, a bar 400 wide
    // at x 700 moves to 624, while one at x 500 stays.
    bar.origin.x = std::min(bar.origin.x, bounds().size.width - bar.size.width);
    bar_->setFrame(bar);
    // In a bar of 400 by 44 the field is 316 by 32 and ends at x 322, leaving a gap of 6 before
    // Close at 328.
    field_->setFrame(platform::Rect(kFieldInset, kFieldInset, bar.size.width - kCloseWidth - 2 * kFieldInset,
        bar.size.height - 2 * kFieldInset));
    close_->setFrame(platform::Rect(bar.size.width - kCloseWidth, 0, kCloseWidth, bar.size.height));
    // At least one row of height is kept, so that noResults_ has room when there are no rows.
    const std::size_t rows = std::max<std::size_t>(rows_.size(), 1);
    list_->setFrame(platform::Rect(bar.origin.x, bar.maxY() + 4, bar.size.width, float(rows) * kRowHeight));
    noResults_->setFrame(platform::Rect(16, 0, bar.size.width - 32, kRowHeight));
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setFrame(platform::Rect(0, float(i) * kRowHeight, bar.size.width, kRowHeight));
}
