/*
 * Lays a search over a parent view and runs it from the opening animation to the dismissal.
 * presentQuickSearch builds the views and moves them in; each text change goes through
 * updateResults to the results controller, and updateOverlayView then chooses between the result
 * table and the popular searches and sizes the panel. Dismissal takes the views down but keeps the
 * results controller, so a showing soon afterwards can resume the query. Picks and requests to
 * finish go to the delegate. Device and interface type decide which frames move and when the
 * results appear.
 */
#include "guide/TSQuickSearchPresentationController.h"

#include "guide/TSPopularSearchesPicker.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "guide/TSSearchBar.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSSectionManager.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "user/TSUser.h"

#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

// The controls send these actions without naming a target; the handlers registered in the
// constructor answer them.
constexpr platform::ControlAction kQuickSearchDismissTapped { "quickSearchDismissTapped:" };
constexpr platform::ControlAction kQuickSearchTextChanged { "searchTextChanged:" };
constexpr platform::ControlAction kQuickSearchReturn { "quickSearchReturn:" };
constexpr platform::ControlAction kQuickSearchCancelTapped { "cancelButtonTapped:" };
constexpr std::int32_t kQuickSearchTabInterface = 2;

// Without preferences the type is 0, the one useNanoContentGuidePresentation asks for on a phone.
std::int32_t quickSearchInterfaceType()
{
    const auto preferences = TSPreferences::sharedInstance();
    return preferences ? preferences->interfaceType() : 0;
}

// Works on its own copy of the frame; a negative distance moves it up.
platform::Rect quickSearchMovedDown(platform::Rect frame, float by)
{
    frame.origin.y += by;
    return frame;
}

} // namespace

TSQuickSearchPresentationController::TSQuickSearchPresentationController()
{
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setBackgroundColor(platform::Color::clear());
    handle(kQuickSearchDismissTapped, [this](platform::Control*) { finishSearching(); });
    handle(kQuickSearchTextChanged, [this](platform::Control*) { updateResults(); });
    handle(kQuickSearchReturn, [this](platform::Control*) { dismissKeyboard(); });
    handle(kQuickSearchCancelTapped, [this](platform::Control*) { cancelButtonTapped(); });
    // A changed user sees none of the previous user's results.
    for (const auto& name : { kTSUserDidResetNotification, kTSUserDidSignInAccountNotification,
             kTSUserDidSignOutAccountNotification }) {
        observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [this](const platform::Notification&) { uncacheResults(); }));
    }
}

TSQuickSearchPresentationController::~TSQuickSearchPresentationController() = default;

bool TSQuickSearchPresentationController::useNanoContentGuidePresentation()
{
    // Types 0 and 1 select the two special phone presentations. With another type, or on a tablet,
    // both tests are false and the box simply moves from its start frame to its resting place.
    return TSIsPhoneIdiom() && quickSearchInterfaceType() == 0;
}

bool TSQuickSearchPresentationController::useSimplePhonePresentation()
{
    return TSIsPhoneIdiom() && quickSearchInterfaceType() == 1;
}

bool TSQuickSearchPresentationController::shouldShowCancelButton()
{
    // A tablet has no Cancel button and is left by touching dismissLayer_. On a phone it is
    // missing just for type 1 with the debug default set.
    return TSIsPhoneIdiom()
        && !(quickSearchInterfaceType() == 1
            && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugPhoneSearchInDrawer")));
}

void TSQuickSearchPresentationController::cancelButtonTapped()
{
    // In the tab interface Cancel lowers the keyboard and the search stays; in the others it asks
    // the delegate to finish.
    if (quickSearchInterfaceType() == kQuickSearchTabInterface)
        dismissKeyboard();
    else
        finishSearching();
}

void TSQuickSearchPresentationController::dismissKeyboard()
{
    // Asking the parent reaches whichever view below it is being edited. Once removeViews has
    // dropped parentView_, this does nothing.
    if (auto parent = parentView_.lock())
        parent->endEditing(true);
}

// Called when the showing has come to rest: at once without animation, otherwise when the last
// animation of the presentation ends.
void TSQuickSearchPresentationController::didShowQuickSearch()
{
    // The tab interface keeps the keyboard down until the field is touched.
    if (!searchBar_ || quickSearchInterfaceType() == kQuickSearchTabInterface)
        return;
    const auto field = searchBar_->searchTextField();
    field->becomeFirstResponder();
    // A kept query comes back selected: the first key typed starts a new query in its place
    // rather than adding to the old one.
    if (!field->text().isEmpty())
        field->selectAll();
}

// The box gives way to the Cancel button: with endFrame_ at x 10 and 300 wide and the button's
// left edge at 240, the box is 230 wide. The button must therefore have its place before this is
// asked.
platform::Rect TSQuickSearchPresentationController::searchBarTargetFrame() const
{
    platform::Rect target = endFrame_;
    if (cancelButton_)
        target.size.width = std::max(0.0f, cancelButton_->frame().minX() - target.origin.x);
    return target;
}

void TSQuickSearchPresentationController::contentGuideEditionDidFetchSuccessfully(
    TSContentGuideSectionPickerViewController&)
{
    // Passes on the text even if it has not changed. updateResults would skip an unchanged text,
    // and the results would stay as they were before the edition arrived.
    if (results_)
        results_->updateResultsWithSearchText(searchText());
    updateOverlayView();
}

void TSQuickSearchPresentationController::setTranslucent(bool translucent)
{
    // May be set before the views exist: the value is kept, and buildViews calls this again once
    // dismissLayer_ is there.
    translucent_ = translucent;
    // On a phone the search covers the screen below in the page's colour; on a tablet it veils it.
    if (dismissLayer_)
        dismissLayer_->setBackgroundColor(TSIsPhoneIdiom()
                ? TSColorPalette::pageColor()
                : platform::Color::white(0, translucent_ ? 0.2f : kVeilAlpha));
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
    // sharedFrom needs an owning shared_ptr, so this cannot run from the constructor.
    const auto self = std::dynamic_pointer_cast<TSQuickSearchPresentationController>(sharedFrom(this));
    results_->setDelegate(self);
    results_->setEditionDelegate(self);
}

void TSQuickSearchPresentationController::buildViews()
{
    // The results controller must exist before the panel takes in its view. The views are then
    // added from back to front: dismiss layer, panel, box, Cancel button.
    ensureResults();
    dismissLayer_ = platform::Control::create();
    dismissLayer_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    dismissLayer_->addTarget(nullptr, kQuickSearchDismissTapped, platform::ControlEventTouchDown);
    dismissLayer_->setAccessibilityLabel(TSLocString(QStringLiteral("CANCEL_BUTTON")));
    addSubview(dismissLayer_);
    setTranslucent(translucent_);

    panel_ = platform::View::create();
    panel_->setBackgroundColor(
        useNanoContentGuidePresentation() ? platform::Color::clear() : TSColorPalette::pageColor());
    // Only a tablet's panel stands out from the page by a shadow.
    if (!TSIsPhoneIdiom()) {
        panel_->layer()->setShadowColor(platform::Color::white(0));
        panel_->layer()->setShadowOpacity(0.3f);
        panel_->layer()->setShadowOffset(platform::Size(0, 2));
    }
    // The shadow lies outside the panel's bounds, and clipping would cut it off.
    panel_->setClipsToBounds(false);
    addSubview(panel_);
    auto resultsView = results_->view();
    panel_->addSubview(resultsView);
    popular_ = std::make_shared<TSPopularSearchesPicker>();
    popular_->setBackgroundColor(TSColorPalette::pageColor());
    // Read anew for each showing, so a changed list appears the next time the search opens.
    popular_->setPopularSearches(TSSectionManager::defaultManager()->popularSearches());
    // A tapped term takes the same path as typed text: into the field, then through updateResults.
    // The closure holds a plain pointer to this object, which removeViews clears.
    popular_->didPickPopularSearch = [this](const QString& term) {
        searchBar_->searchTextField()->setText(term);
        updateResults();
    };
    panel_->addSubview(popular_);

    // The box is its own rounded picture, on the page's colour unless the search lies over a picture.
    searchBar_ = std::make_shared<TSSearchBar>();
    searchBar_->setBackgroundColor(useSimplePhonePresentation() || translucent_
            ? platform::Color::clear()
            : TSColorPalette::pageColor());
    // Over the page the overlay's box lets what lies under it show through.
    if (auto picture = ts_imageNamed(QStringLiteral("searchbox-default-background-transparent.png")))
        searchBar_->setStretchableBackgroundImage(
            picture->resizable(platform::EdgeInsets(0, 20, 0, 20), platform::Image::ResizingMode::Stretch));
    const auto& field = searchBar_->searchTextField();
    field->setPlaceholder(TSLocString(QStringLiteral("ADD_MORE_SEARCH_PLACEHOLDER")));
    field->setAccessibilityLabel(TSLocString(QStringLiteral("ADD_MORE_SEARCH_TITLE")));
    field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    field->addTarget(nullptr, kQuickSearchTextChanged, platform::ControlEventEditingChanged);
    // The results follow each change of the text, so Return has nothing left to start and just
    // lowers the keyboard.
    field->addTarget(nullptr, kQuickSearchReturn, platform::ControlEventEditingDidEndOnExit);
    addSubview(searchBar_);

    if (shouldShowCancelButton()) {
        cancelButton_ = std::make_shared<TSPaperButton>();
        cancelButton_->setBordered(false);
        cancelButton_->setTitle(TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::ControlStateNormal);
        cancelButton_->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
        cancelButton_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
        cancelButton_->addTarget(nullptr, kQuickSearchCancelTapped, platform::ControlEventTouchUpInside);
        // Fixes the size that presentQuickSearch reads to place the button; the position is still
        // open here.
        cancelButton_->sizeToFit();
        addSubview(cancelButton_);
    }
}

// Also works when nothing was built or the views are already gone, as the finish step of a
// dismissal may run without a showing. The results controller stays with its query, ready to be
// resumed.
void TSQuickSearchPresentationController::removeViews()
{
    for (auto* view : { static_cast<platform::View*>(dismissLayer_.get()), panel_.get(),
             static_cast<platform::View*>(searchBar_.get()),
             static_cast<platform::View*>(cancelButton_.get()) })
        if (view)
            view->removeFromSuperview();
    // The view is asked for only if it is loaded, so that taking things down does not build it
    // first.
    if (results_ && results_->isViewLoaded())
        results_->view()->removeFromSuperview();
    // Somebody else may still hold the picker after the reset below, and its closure would then
    // point to this object without keeping it alive.
    if (popular_)
        popular_->didPickPopularSearch = nullptr;
    dismissLayer_.reset();
    panel_.reset();
    searchBar_.reset();
    cancelButton_.reset();
    popular_.reset();
    parentView_.reset();
}

void TSQuickSearchPresentationController::presentQuickSearch(platform::Rect fromFrame, platform::Rect toFrame,
    const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // A second call during a showing changes nothing, not even the frames.
    if (presented_ || !parentView)
        return;
    // Must be set before the first layout, since updateOverlayView does nothing while it is false.
    presented_ = true;
    startFrame_ = fromFrame;
    endFrame_ = toFrame;
    parentView_ = parentView;
    // The time counts from the end of the last dismissal. Without a resume the old results go now;
    // as no panel exists yet, uncacheResults just drops them and buildViews makes new ones.
    const bool resume = keepOldSearchText
        && platform::Clock::current()->now() - lastActiveTimeInterval_ <= kKeepResultsInterval;
    if (!resume)
        uncacheResults();
    setFrame(parentView->bounds());
    parentView->addSubview(sharedFrom(this));
    buildViews();
    if (resume && results_) {
        // The box is a new one, so the old query comes from the results controller, which outlived
        // the previous showing.
        searchBar_->searchTextField()->setText(results_->searchString());
        // The kept query is searched again: a new showing, a new event.
        if (!results_->searchString().isEmpty())
            results_->beginSearchEventIfNeeded();
    }

    // Where the box rests (beside the Cancel button, which stands 20 points higher in the simple
    // phone presentation) and where it starts.
    if (cancelButton_) {
        const platform::Size size = cancelButton_->frame().size;
        // Centres the button on the box: with endFrame_ at y 20 and 44 high and a button 30 high,
        // y is 20 + 7 = 27, or 7 in the simple phone presentation.
        const float y = endFrame_.origin.y + TSRoundToPixelGrid((endFrame_.size.height - size.height) / 2)
            - (useSimplePhonePresentation() ? kSimpleShift : 0);
        cancelButton_->setFrame(
            platform::Rect(endFrame_.maxX() - kCancelButtonMargin - size.width, y, size.width, size.height));
    }
    // Reads the button's frame, so it must follow the placing above.
    const platform::Rect target = searchBarTargetFrame();
    platform::Rect start = startFrame_;
    // How far below its resting place the box starts: from y 120 to y 20 the lift is 100. It is
    // kept because the dismissal needs the same distance.
    lift_ = startFrame_.origin.y - target.origin.y;
    const bool classic = useNanoContentGuidePresentation();
    const bool simple = useSimplePhonePresentation();
    // The box keeps its origin inside this view, because the view itself starts lower by the lift
    // and rises together with the parent.
    if (classic)
        start.origin = target.origin;
    else if (simple)
        start = quickSearchMovedDown(target, -kSimpleShift);

    // The showing without animation: contents and frames first, then the panel becomes visible,
    // then the keyboard comes up.
    const auto show = [weak = weakFrom(this)] {
        auto self = std::static_pointer_cast<TSQuickSearchPresentationController>(weak.lock());
        if (!self || !self->searchBar_)
            return;
        self->updateOverlayView();
        self->panel_->setAlpha(1);
        self->didShowQuickSearch();
    };
    searchBar_->setFrame(animated ? start : target);
    dismissLayer_->setAlpha(animated ? 0 : 1);
    if (cancelButton_)
        cancelButton_->setAlpha(animated ? 0 : 1);
    panel_->setAlpha(0);
    // Settles the starting layout now, so that the animation starts from it and does not animate
    // these first frames as well.
    layoutIfNeeded();
    if (!animated) {
        show();
        return;
    }
    // The classic phone presentation: the screen below slides up with the box, which rests on it.
    const platform::Rect parentFrame = parentView->frame();
    const float lift = classic ? lift_ : 0;
    if (lift != 0) {
        // With a lift of 100 this view starts 100 lower, which puts the resting box exactly where
        // the search box was. The parent grows by 100, so its lower edge still reaches the bottom
        // once it has moved up.
        setFrame(quickSearchMovedDown(bounds(), lift));
        platform::Rect taller = parentFrame;
        taller.size.height += lift;
        parentView->setFrame(taller);
    }
    // The simple phone presentation reveals the results while the box moves; the others after it.
    if (simple)
        updateOverlayView();
    platform::View::animate(
        simple ? kSimpleMoveDuration : kMoveDuration,
        [this, target, lift, simple, parent = parentView] {
            searchBar_->setFrame(target);
            searchBar_->layoutIfNeeded();
            searchBar_->setAlpha(1);
            if (cancelButton_)
                cancelButton_->setAlpha(1);
            dismissLayer_->setAlpha(1);
            if (simple && panel_)
                panel_->setAlpha(1);
            if (lift != 0) {
                platform::Rect moved = parent->frame();
                // Sets the position outright instead of subtracting, so the parent is expected to
                // rest at y 0.
                moved.origin.y = -lift;
                parent->setFrame(moved);
            }
        },
        [lift, simple, parentFrame, parent = std::weak_ptr<platform::View>(parentView),
            weak = weakFrom(this)](bool) {
            auto self = std::static_pointer_cast<TSQuickSearchPresentationController>(weak.lock());
            // The search may have been dismissed during the move, and its views are then gone.
            if (!self || !self->panel_)
                return;
            if (lift != 0) {
                if (auto view = parent.lock()) {
                    // The two offsets cancel out: a parent at -100 with this view at +100 looks
                    // the same as both at 0, so the box does not jump when both return to rest.
                    view->setFrame(parentFrame);
                    self->setFrame(view->bounds());
                }
            }
            if (simple) {
                self->didShowQuickSearch();
                return;
            }
            // The results come in over a fifth of a second; the keyboard rises once they are there.
            self->updateOverlayView();
            platform::View::animate(
                kRevealDuration, [self] { self->panel_->setAlpha(1); },
                [weak = std::weak_ptr<TSQuickSearchPresentationController>(self)](bool) {
                    // A dismissal may have begun during the fade, and the keyboard must not come
                    // up for a search that is leaving.
                    if (auto me = weak.lock(); me && me->presented_)
                        me->didShowQuickSearch();
                });
        });
}

void TSQuickSearchPresentationController::updateParentSearchBarFrame(platform::Rect frame)
{
    endFrame_ = frame;
    if (!presented_ || !searchBar_)
        return;
    // The button moves first, because searchBarTargetFrame measures the box up to the button's
    // left edge. Its height on the screen and its size stay.
    if (cancelButton_) {
        platform::Rect button = cancelButton_->frame();
        button.origin.x = frame.maxX() - kCancelButtonMargin - button.size.width;
        cancelButton_->setFrame(button);
    }
    searchBar_->setFrame(searchBarTargetFrame());
    updateOverlayView();
}

void TSQuickSearchPresentationController::dismissQuickSearchAnimated(
    bool animated, std::function<void()> completion)
{
    TS_ASSERT_MAIN_THREAD();
    // Taking this view out of its parent may release the last other reference to it; this one
    // holds until the method returns.
    auto self = sharedFrom(this);
    // Left without a pick: the query's event ends as cancelled (a pick has logged it already).
    if (results_)
        results_->tryFinishLoggingCurrentSearchEventWithExitPath(QStringLiteral("cancel"), nullptr);
    // The one way out for all paths, with or without animation. The completion is called even if
    // this object has gone by then, so a waiting caller gets its answer.
    const auto finish = [weak = weakFrom(this), completion = std::move(completion)] {
        if (auto me = std::static_pointer_cast<TSQuickSearchPresentationController>(weak.lock())) {
            me->removeViews();
            if (me->superview())
                me->removeFromSuperview();
            // Starts the interval within which presentQuickSearch may resume the query.
            me->lastActiveTimeInterval_ = platform::Clock::current()->now();
        }
        if (completion)
            completion();
    };
    // Without a showing the cleanup and the completion still run, but no animation does.
    if (!presented_) {
        finish();
        return;
    }
    // From here on updateOverlayView returns at once, so a layout pass during the animation cannot
    // resize the panel or show it afresh.
    presented_ = false;
    dismissKeyboard();
    if (!animated || !searchBar_) {
        finish();
        return;
    }
    const auto parent = parentView_.lock();
    const platform::Rect parentFrame = parent ? parent->frame() : platform::Rect();
    const float lift = parent && useNanoContentGuidePresentation() ? lift_ : 0;
    if (lift != 0) {
        platform::Rect raised = parentFrame;
        // Brings back the state at the end of the opening move: the parent raised and taller by
        // the lift, this view lower by the same amount. Nothing moves on the screen yet, and the
        // animation can then let the parent slide down.
        raised.origin.y -= lift;
        raised.size.height += lift;
        parent->setFrame(raised);
        setFrame(quickSearchMovedDown(bounds(), lift));
    }
    const bool simple = useSimplePhonePresentation();
    platform::View::animate(
        kMoveDuration,
        [this, simple, lift, parent] {
            // In the simple phone presentation the box fades where it stands.
            if (!simple)
                searchBar_->setFrame(startFrame_);
            searchBar_->setAlpha(0);
            if (cancelButton_)
                cancelButton_->setAlpha(0);
            dismissLayer_->setAlpha(0);
            panel_->setAlpha(0);
            if (lift != 0) {
                platform::Rect frame = parent->frame();
                frame.origin.y = 0;
                parent->setFrame(frame);
            }
        },
        [finish, lift, parentFrame, parent = std::weak_ptr<platform::View>(parent)](bool) {
            // Gives the parent its former height as well as its position, before finish takes this
            // view out of it.
            if (auto view = parent.lock(); view && lift != 0)
                view->setFrame(parentFrame);
            finish();
        });
}

void TSQuickSearchPresentationController::setSearchTerm(const QString& term)
{
    if (searchBar_) {
        searchBar_->searchTextField()->setText(term);
        updateResults();
    } else if (results_) {
        // Between showings there is no box to fill. The kept results are set to an empty query, so
        // a resumed showing does not bring the old text back.
        results_->updateResultsWithSearchText(QString());
    }
}

void TSQuickSearchPresentationController::uncacheResults()
{
    if (results_) {
        // Detached before it is dropped, so that a results controller still held elsewhere no
        // longer reports picks here.
        results_->setDelegate({});
        if (results_->isViewLoaded())
            results_->view()->removeFromSuperview();
        results_.reset();
    }
    // Between showings dropping the results is enough. During one, an empty box and a fresh
    // results controller must take their place at once.
    if (!presented_ || !panel_)
        return;
    searchBar_->searchTextField()->setText(QString());
    ensureResults();
    // Index 0 puts the new results view below the popular searches, the order buildViews gives
    // them.
    panel_->insertSubview(results_->view(), 0);
    updateOverlayView();
}

void TSQuickSearchPresentationController::updateResults()
{
    if (!searchBar_)
        return;
    ensureResults();
    const QString text = searchBar_->searchTextField()->text();
    // An unchanged text starts no new search, but the overlay is laid out again either way.
    if (text != results_->searchString())
        results_->updateResultsWithSearchText(text);
    updateOverlayView();
}

void TSQuickSearchPresentationController::updateOverlayView()
{
    // Layout passes, user changes and edition updates can all come at a moment when views are
    // missing or a dismissal has begun, so each part is checked first.
    if (!presented_ || !panel_ || !results_ || !popular_ || !searchBar_)
        return;
    const auto parent = parentView_.lock();
    if (!parent)
        return;
    const auto bounds = parent->bounds();
    const bool phone = TSIsPhoneIdiom();
    const auto table = results_->tableView();
    // A progress text counts as content: the table stays up while it has a progress row to show,
    // even with no groups yet.
    const bool showResults
        = results_->numberOfGroups() > 0 || !results_->additionalProgressCellText().isEmpty();
    table->setHidden(!showResults);
    popular_->setHidden(showResults);
    const float left = endFrame_.origin.x;
    // On a phone the panel is as wide as the space of the box and button. On a tablet it runs from
    // the box's left edge to the parent's right edge: with 300 and 1024 it is 724 wide.
    const float width = phone ? endFrame_.size.width : std::max(0.0f, bounds.maxX() - left);
    platform::Rect shown;
    if (showResults) {
        const float top = endFrame_.maxY() + kResultsGap;
        float height = bounds.maxY() - top;
        if (!phone) {
            // The content height is reliable only after a layout with the current rows. The
            // tablet's panel then ends below the last row, or at the parent's bottom if the rows
            // need more room.
            table->layoutIfNeeded();
            height = std::min(height, table->contentSize().height);
        }
        // The frame is meant inside the panel, hence x 0: the panel itself already starts at the
        // left edge of the box.
        shown = platform::Rect(0, top, width, std::max(0.0f, height));
    } else {
        shown = platform::Rect(0, endFrame_.maxY(), width, kPopularSearchesHeight);
    }
    // The panel begins at the parent's top and not under the box, so its background also lies
    // behind the box. With a content frame from 64 to 264 and a parent starting at 0, the panel is
    // 264 high.
    platform::Rect panelFrame(left, bounds.origin.y, width, shown.maxY() - bounds.origin.y);
    if (useSimplePhonePresentation()) {
        // The simple phone presentation sits higher and reaches past the bottom.
        for (auto* frame : { &panelFrame, &shown }) {
            // Raising the top by 20 and adding 40 to the height puts the bottom 20 lower: a frame
            // from 64 to 264 becomes one from 44 to 284.
            frame->origin.y -= kSimpleShift;
            frame->size.height += 2 * kSimpleShift;
        }
    }
    // The panel first: a change of its size resizes what it holds, which would undo the frame the
    // results were just given (a shorter panel cut the results off under their first row).
    panel_->setFrame(panelFrame);
    (showResults ? static_cast<platform::View*>(table.get()) : popular_.get())->setFrame(shown);
    // The path is fixed geometry and does not follow the panel, so it is made again from the
    // bounds just set.
    panel_->layer()->setShadowPath(platform::Path::rect(panel_->bounds()));
    panel_->setHidden(false);
    // The panel reaches up behind the box and would cover it and the Cancel button if it came to
    // lie above them.
    bringSubviewToFront(searchBar_.get());
    if (cancelButton_)
        bringSubviewToFront(cancelButton_.get());
}

// Takes nothing down by itself: the delegate is told and decides about the dismissal. The local
// reference keeps this object alive if the delegate lets go of it during the call.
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
    // Asked before the delegate is called, because the delegate may dismiss the search or drop the
    // results in response.
    const QString exitPath = results_ ? results_->exitPathForSelectedSection(section) : QString();
    if (auto delegate = this->delegate())
        delegate->searchPresentationControllerDidSelectSection(*this, section, query, exitPath);
}

void TSQuickSearchPresentationController::layoutSubviews()
{
    platform::View::layoutSubviews();
    if (dismissLayer_)
        dismissLayer_->setFrame(bounds());
    // The panel's frame comes from the parent's bounds, so a new size, for example after a
    // rotation, has to be worked out here again.
    updateOverlayView();
}
