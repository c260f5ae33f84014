/*
 * Runs a search field over an embedded quick-search picker, with the picker holding the current
 * search string. Field edits arrive as control actions, are routed to searchTextChanged(), and go
 * on to the picker only when the text differs from its string. Picks come back through the
 * delegate methods and leave through didSelectSection. The field and results exist only after
 * viewDidLoad(), so calls that may come earlier check for that.
 */
#include "phone/guide/TSNanoSearchViewController.h"

#include "guide/TSQuickSearchSectionPickerViewController.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <cmath>

namespace {

// The controls below send these actions with a null target, and the handle() calls at the end of
// viewDidLoad() tie each one to its code. An action needs both halves to have an effect.
constexpr platform::ControlAction kNanoSearchTextChanged { "searchTextChanged:" };
constexpr platform::ControlAction kNanoSearchCancelTapped { "cancelButtonTapped:" };
constexpr platform::ControlAction kNanoSearchEditingBegan { "textFieldDidBeginEditing:" };
constexpr platform::ControlAction kNanoSearchEditingEnded { "textFieldDidEndEditing:" };
constexpr double kNanoSearchCancelFade = 0.3;

std::shared_ptr<platform::Font> nanoSearchBarFont()
{
    return defaultFontOfSize(14, 1);
}

float nanoSearchCentred(float rowHeight, float height)
{
    // Half the spare height goes above the item: one 20 high in the 50 high row starts at 15.
    // Rounding to the pixel grid keeps odd differences from blurring the edges.
    return TSRoundToPixelGrid((rowHeight - height) / 2);
}

} // namespace

TSNanoSearchViewController::TSNanoSearchViewController()
{
    setShowCustomNavBar(true);
    setTitle(TSLocString(QStringLiteral("EXPLORE_TITLE")));
}

TSNanoSearchViewController::~TSNanoSearchViewController() = default;

void TSNanoSearchViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    const auto& content = contentView();
    content->setBackgroundColor(TSColorPalette::pageColor());
    const float width = content->bounds().size.width;

    cancel_ = std::make_shared<TSPaperButton>();
    cancel_->setTitle(TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::ControlStateNormal);
    cancel_->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
    cancel_->titleLabel()->setFont(nanoSearchBarFont());
    cancel_->addTarget(nullptr, kNanoSearchCancelTapped, platform::ControlEventTouchUpInside);
    // Starts invisible but still takes up its place in the row, so the field's width doesn't
    // change when editing begins.
    cancel_->setAlpha(0);
    cancel_->sizeToFit();
    auto cancelFrame = cancel_->frame();
    // The fitted width gets 10 extra before the button is placed from the right edge. With a
    // content width of 320 and a fitted width of 50, the button is 60 wide and starts at 320 - 10
    // - 60 = 250.
    cancelFrame.size.width += 10;
    cancelFrame.origin.x = width - kSideMargin - cancelFrame.size.width;
    cancelFrame.origin.y = nanoSearchCentred(kFieldRowHeight, cancelFrame.size.height);
    cancel_->setFrame(cancelFrame);
    cancel_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
    content->addSubview(cancel_);

    searchIcon_ = platform::ImageView::createWithImage(imageWithMaskImageNamed(
        QStringLiteral("small-search-mask.png"), platform::Color::white(0.78f), content->backgroundColor()));
    searchIcon_->sizeToFit();
    auto iconFrame = searchIcon_->frame();
    iconFrame.origin
        = platform::Point(kSideMargin, nanoSearchCentred(kFieldRowHeight, iconFrame.size.height));
    searchIcon_->setFrame(iconFrame);
    content->addSubview(searchIcon_);

    field_ = platform::TextField::create();
    field_->setPlaceholder(TSLocString(QStringLiteral("ADD_MORE_SEARCH_PLACEHOLDER")));
    field_->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
    field_->setFont(nanoSearchBarFont());
    field_->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    field_->setAutocorrectionType(platform::TextAutocorrectionType::No);
    field_->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
    field_->setAccessibilityLabel(TSLocString(QStringLiteral("ADD_MORE_SEARCH_TITLE")));
    field_->addTarget(nullptr, kNanoSearchTextChanged, platform::ControlEventEditingChanged);
    field_->addTarget(nullptr, kNanoSearchEditingBegan, platform::ControlEventEditingDidBegin);
    field_->addTarget(nullptr, kNanoSearchEditingEnded, platform::ControlEventEditingDidEnd);
    // Finishing from the keyboard's return key takes the same path as the cancel button; the
    // results have already followed the typing.
    field_->addTarget(nullptr, kNanoSearchCancelTapped, platform::ControlEventEditingDidEndOnExit);
    // The field fills what the icon and the button leave, with a margin on both sides. An icon 14
    // wide ends at 24, so the field starts at 34; with the button at 250 it is 250 - 10 - 34 = 206
    // wide. Later width changes go to the field, while the button keeps its distance from the
    // right edge.
    const float fieldX = iconFrame.maxX() + kSideMargin;
    field_->setFrame(platform::Rect(fieldX, 0, cancelFrame.origin.x - kSideMargin - fieldX, kFieldRowHeight));
    field_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    content->addSubview(field_);

    const float hairline = TSHairlineThickness();
    separator_ = platform::View::create(
        platform::Rect(kSideMargin, kFieldRowHeight, width - 2 * kSideMargin, hairline));
    separator_->setBackgroundColor(TSColorPalette::customNavBarDarkerBorderColor());
    separator_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    content->addSubview(separator_);

    results_ = std::make_shared<TSQuickSearchSectionPickerViewController>();
    // sharedFrom() needs a shared owner, which doesn't exist yet during construction, so the
    // delegates are set here.
    const auto self = std::dynamic_pointer_cast<TSNanoSearchViewController>(sharedFrom(this));
    results_->setDelegate(self);
    results_->setEditionDelegate(self);
    // Rounded up so that the results start on a whole point: with a hairline of 0.5, 50 + 0.5 + 5
    // = 55.5 becomes 56.
    const float top = std::ceil(separator_->frame().maxY() + 5);
    addChildViewController(results_);
    results_->view()->setFrame(platform::Rect(0, top, width, content->bounds().size.height - top));
    results_->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    content->addSubview(results_->view());
    results_->didMoveToParentViewController(this);

    handle(kNanoSearchTextChanged, [this](platform::Control*) { searchTextChanged(); });
    // Cancel only ends editing. The text and its results stay, and the button hides through the
    // editing-ended action.
    handle(kNanoSearchCancelTapped, [this](platform::Control*) { field_->forceResignFirstResponder(); });
    handle(kNanoSearchEditingBegan, [this](platform::Control*) { setEditingField(true); });
    handle(kNanoSearchEditingEnded, [this](platform::Control*) { setEditingField(false); });
}

void TSNanoSearchViewController::setEditingField(bool editing)
{
    if (!editing) {
        cancel_->setAlpha(0);
        return;
    }
    // The button fades in but disappears at once. The animation block holds its own reference to
    // the button, not to this screen.
    platform::View::animate(kNanoSearchCancelFade, [cancel = cancel_] { cancel->setAlpha(1); });
}

void TSNanoSearchViewController::setSearchTerm(const QString& term)
{
    // A term given before loading is dropped, not kept for later.
    if (!isViewLoaded())
        return;
    field_->setText(term);
    // Called directly, so that the search doesn't depend on an editing event for text set from
    // code.
    searchTextChanged();
}

bool TSNanoSearchViewController::isSearchActive() const
{
    // Asks the picker, not the field, so the answer is about the search last handed over; before
    // loading it is false.
    return results_ && !results_->searchString().isEmpty();
}

void TSNanoSearchViewController::searchTextChanged()
{
    const QString text = field_->text();
    // An event that leaves the text as it was doesn't start the same search again.
    if (text != results_->searchString())
        results_->updateResultsWithSearchText(text);
}

void TSNanoSearchViewController::sectionPickerDidPickSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section, const QString&)
{
    // Holds this screen alive through the callback, whose receiver may change the screens on show
    // and drop the last other reference.
    auto self = sharedFrom(this);
    if (didSelectSection)
        didSelectSection(section, results_->searchString(), results_->exitPathForSelectedSection(section));
}

void TSNanoSearchViewController::contentGuideEditionDidFetchSuccessfully(
    TSContentGuideSectionPickerViewController&)
{
    // Searches without the comparison in searchTextChanged(): the text is the same, but the guide
    // behind it is new, so the old results no longer hold.
    if (results_ && field_)
        results_->updateResultsWithSearchText(field_->text());
}

void TSNanoSearchViewController::sectionPickerDidBeginDraggingTableView(TSSectionPickerViewController&)
{
    if (field_->isFirstResponder())
        field_->forceResignFirstResponder();
}
