#include "guide/TSQuickSearchPresentationController.h"

#include "guide/TSPopularSearchesPicker.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "guide/TSSearchBar.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSSectionManager.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSUser.h"

#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kQuickSearchDismissTapped { "quickSearchDismissTapped:" };
constexpr platform::ControlAction kQuickSearchTextChanged { "searchTextChanged:" };
constexpr platform::ControlAction kQuickSearchReturn { "quickSearchReturn:" };

} // namespace

TSQuickSearchPresentationController::TSQuickSearchPresentationController()
{
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setBackgroundColor(platform::Color::clear());
    handle(kQuickSearchDismissTapped, [this](platform::Control*) { finishSearching(); });
    handle(kQuickSearchTextChanged, [this](platform::Control*) { updateResults(); });
    handle(kQuickSearchReturn, [this](platform::Control*) {
        if (auto parent = parentView_.lock())
            parent->endEditing(true);
    });
    // A changed user sees none of the previous user's results.
    for (const auto& name : { kTSUserDidResetNotification, kTSUserDidSignInAccountNotification,
             kTSUserDidSignOutAccountNotification }) {
        observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [this](const platform::Notification&) { uncacheResults(); }));
    }
}

TSQuickSearchPresentationController::~TSQuickSearchPresentationController() = default;

void TSQuickSearchPresentationController::setTranslucent(bool translucent)
{
    translucent_ = translucent;
    if (dismissLayer_)
        dismissLayer_->setBackgroundColor(platform::Color::white(0, translucent_ ? 0.2f : kVeilAlpha));
}

QString TSQuickSearchPresentationController::searchText() const
{
    return searchBar_ ? searchBar_->searchTextField()->text() : QString();
}

void TSQuickSearchPresentationController::ensureResults()
{
    if (results_)
        return;
    results_ = std::make_shared<TSQuickSearchSectionPickerViewController>();
    results_->setDelegate(std::dynamic_pointer_cast<TSQuickSearchPresentationController>(sharedFrom(this)));
}

void TSQuickSearchPresentationController::buildViews()
{
    ensureResults();
    dismissLayer_ = platform::Control::create();
    dismissLayer_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    dismissLayer_->addTarget(nullptr, kQuickSearchDismissTapped, platform::ControlEventTouchDown);
    dismissLayer_->setAccessibilityLabel(TSLocString(QStringLiteral("CANCEL_BUTTON")));
    addSubview(dismissLayer_);
    setTranslucent(translucent_);

    panel_ = platform::View::create();
    panel_->setBackgroundColor(TSColorPalette::pageColor());
    panel_->layer()->setShadowColor(platform::Color::white(0));
    panel_->layer()->setShadowOpacity(0.3f);
    panel_->layer()->setShadowOffset(platform::Size(0, 2));
    panel_->setClipsToBounds(false);
    addSubview(panel_);
    auto resultsView = results_->view();
    panel_->addSubview(resultsView);
    popular_ = std::make_shared<TSPopularSearchesPicker>();
    popular_->setBackgroundColor(TSColorPalette::pageColor());
    popular_->setPopularSearches(TSSectionManager::defaultManager()->popularSearches());
    popular_->didPickPopularSearch = [this](const QString& term) {
        searchBar_->searchTextField()->setText(term);
        updateResults();
    };
    panel_->addSubview(popular_);

    searchBar_ = std::make_shared<TSSearchBar>();
    searchBar_->setBackgroundColor(platform::Color::white(1));
    searchBar_->layer()->setCornerRadius(4);
    searchBar_->layer()->setBorderWidth(1);
    searchBar_->layer()->setBorderColor(platform::Color::white(0.8f));
    const auto& field = searchBar_->searchTextField();
    field->setPlaceholder(TSLocString(QStringLiteral("ADD_MORE_SEARCH_PLACEHOLDER")));
    field->setAccessibilityLabel(TSLocString(QStringLiteral("ADD_MORE_SEARCH_TITLE")));
    field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    field->addTarget(nullptr, kQuickSearchTextChanged, platform::ControlEventEditingChanged);
    field->addTarget(nullptr, kQuickSearchReturn, platform::ControlEventEditingDidEndOnExit);
    addSubview(searchBar_);
}

void TSQuickSearchPresentationController::removeViews()
{
    for (auto* view : { static_cast<platform::View*>(dismissLayer_.get()), panel_.get(),
             static_cast<platform::View*>(searchBar_.get()) })
        if (view)
            view->removeFromSuperview();
    if (results_ && results_->isViewLoaded())
        results_->view()->removeFromSuperview();
    if (popular_)
        popular_->didPickPopularSearch = nullptr;
    dismissLayer_.reset();
    panel_.reset();
    searchBar_.reset();
    popular_.reset();
    parentView_.reset();
}

void TSQuickSearchPresentationController::presentQuickSearch(platform::Rect fromFrame, platform::Rect toFrame,
    const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (presented_ || !parentView)
        return;
    presented_ = true;
    startFrame_ = fromFrame;
    endFrame_ = toFrame;
    parentView_ = parentView;
    const bool resume = keepOldSearchText
        && platform::Clock::current()->now() - lastActiveTimeInterval_ <= kKeepResultsInterval;
    if (!resume)
        uncacheResults();
    setFrame(parentView->bounds());
    parentView->addSubview(sharedFrom(this));
    buildViews();
    if (resume && results_) {
        searchBar_->searchTextField()->setText(results_->searchString());
        // The kept query is searched again: a new showing, a new event.
        if (!results_->searchString().isEmpty())
            results_->beginSearchEventIfNeeded();
    }

    const auto show = [weak = weakFrom(this)] {
        auto self = std::static_pointer_cast<TSQuickSearchPresentationController>(weak.lock());
        if (!self || !self->searchBar_)
            return;
        self->updateOverlayView();
        self->panel_->setAlpha(1);
        self->searchBar_->searchTextField()->becomeFirstResponder();
    };
    searchBar_->setFrame(animated ? startFrame_ : endFrame_);
    dismissLayer_->setAlpha(animated ? 0 : 1);
    panel_->setAlpha(0);
    layoutIfNeeded();
    if (!animated) {
        show();
        return;
    }
    platform::View::animate(
        kMoveDuration,
        [this] {
            searchBar_->setFrame(endFrame_);
            searchBar_->layoutIfNeeded();
            dismissLayer_->setAlpha(1);
        },
        [show, weak = weakFrom(this)](bool) {
            auto self = std::static_pointer_cast<TSQuickSearchPresentationController>(weak.lock());
            if (!self || !self->panel_)
                return;
            self->updateOverlayView();
            platform::View::animate(kRevealDuration, [self] { self->panel_->setAlpha(1); });
            show();
        });
}

void TSQuickSearchPresentationController::updateParentSearchBarFrame(platform::Rect frame)
{
    endFrame_ = frame;
    if (!presented_ || !searchBar_)
        return;
    searchBar_->setFrame(frame);
    updateOverlayView();
}

void TSQuickSearchPresentationController::dismissQuickSearchAnimated(
    bool animated, std::function<void()> completion)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Left without a pick: the query's event ends as cancelled (a pick has logged it already).
    if (results_)
        results_->tryFinishLoggingCurrentSearchEventWithExitPath(QStringLiteral("cancel"), nullptr);
    const auto finish = [weak = weakFrom(this), completion = std::move(completion)] {
        if (auto me = std::static_pointer_cast<TSQuickSearchPresentationController>(weak.lock())) {
            me->removeViews();
            if (me->superview())
                me->removeFromSuperview();
            me->lastActiveTimeInterval_ = platform::Clock::current()->now();
        }
        if (completion)
            completion();
    };
    if (!presented_) {
        finish();
        return;
    }
    presented_ = false;
    if (auto parent = parentView_.lock())
        parent->endEditing(true);
    if (!animated || !searchBar_) {
        finish();
        return;
    }
    platform::View::animate(
        kMoveDuration,
        [this] {
            searchBar_->setFrame(startFrame_);
            searchBar_->setAlpha(0);
            dismissLayer_->setAlpha(0);
            panel_->setAlpha(0);
        },
        [finish](bool) { finish(); });
}

void TSQuickSearchPresentationController::setSearchTerm(const QString& term)
{
    if (searchBar_) {
        searchBar_->searchTextField()->setText(term);
        updateResults();
    } else if (results_) {
        results_->updateResultsWithSearchText(QString());
    }
}

void TSQuickSearchPresentationController::uncacheResults()
{
    if (results_) {
        results_->setDelegate({});
        if (results_->isViewLoaded())
            results_->view()->removeFromSuperview();
        results_.reset();
    }
    if (!presented_ || !panel_)
        return;
    searchBar_->searchTextField()->setText(QString());
    ensureResults();
    panel_->insertSubview(results_->view(), 0);
    updateOverlayView();
}

void TSQuickSearchPresentationController::updateResults()
{
    if (!searchBar_)
        return;
    ensureResults();
    const QString text = searchBar_->searchTextField()->text();
    if (text != results_->searchString())
        results_->updateResultsWithSearchText(text);
    updateOverlayView();
}

void TSQuickSearchPresentationController::updateOverlayView()
{
    if (!presented_ || !panel_ || !results_)
        return;
    const auto parent = parentView_.lock();
    if (!parent)
        return;
    const auto bounds = parent->bounds();
    const bool phone = TSIsPhoneIdiom();
    const auto table = results_->tableView();
    const bool showResults
        = results_->numberOfGroups() > 0 || !results_->additionalProgressCellText().isEmpty();
    table->setHidden(!showResults);
    popular_->setHidden(showResults);
    const float left = endFrame_.origin.x;
    const float width = phone ? endFrame_.size.width : std::max(0.0f, bounds.maxX() - left);
    platform::Rect shown;
    if (showResults) {
        const float top = endFrame_.maxY() + kResultsGap;
        float height = bounds.maxY() - top;
        if (!phone) {
            table->layoutIfNeeded();
            height = std::min(height, table->contentSize().height);
        }
        shown = platform::Rect(0, top, width, std::max(0.0f, height));
        table->setFrame(shown);
    } else {
        shown = platform::Rect(0, endFrame_.maxY(), width, kPopularSearchesHeight);
        popular_->setFrame(shown);
    }
    panel_->setFrame(platform::Rect(left, bounds.origin.y, width, shown.maxY() - bounds.origin.y));
    panel_->layer()->setShadowPath(platform::Path::rect(panel_->bounds()));
    panel_->setHidden(false);
    bringSubviewToFront(searchBar_.get());
}

void TSQuickSearchPresentationController::finishSearching()
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->searchPresentationControllerDidFinishSearching(*this);
}

void TSQuickSearchPresentationController::sectionPickerDidPickSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section, const QString& query)
{
    auto self = sharedFrom(this);
    const QString exitPath = results_ ? results_->exitPathForSelectedSection(section) : QString();
    if (auto delegate = this->delegate())
        delegate->searchPresentationControllerDidSelectSection(*this, section, query, exitPath);
}

void TSQuickSearchPresentationController::layoutSubviews()
{
    platform::View::layoutSubviews();
    if (dismissLayer_)
        dismissLayer_->setFrame(bounds());
    updateOverlayView();
}
