/*
 * Lays out one page of category tiles and passes the person's taps on to a delegate held weakly.
 * layoutSubviews drives the work from top to bottom: gridForBounds picks the measures, the heading
 * step returns where the grid starts, the tiles are made once and then placed, and the grid's
 * lower edge positions either the done button with its terms or the hint. The sign-in line is laid
 * out before that bottom block, because freeBottom reads its height. The inline setters only store
 * values, which take effect at a later layout pass.
 */
#include "guide/TSFirstLaunchCategoryPickerView.h"

#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSFirstLaunchCategoryPickerViewDelegate.h"

#include "foundation/ColorUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kCategoryButtonTapped { "categoryButtonTapped:" };
constexpr platform::ControlAction kDoneButtonTapped { "doneButtonTapped:" };
constexpr platform::GestureAction kLoginTapped { "loginTapped:" };

float roundToPixelGrid(float value)
{
    return TSMainScreenScale() > 1.5f ? std::round(value * 2) / 2 : std::round(value);
}

// A height of exactly 480 counts as short. On a short phone the heading sits nearer the top and
// the done button gets tighter spacing.
bool screenIsTall()
{
    return platform::Screen::mainScreen().bounds().size.height > 480;
}

QString remoteIdOf(const platform::Value& dictionary)
{
    return dictionary.value(QStringLiteral("remoteid")).toString();
}

// Null means that no service stands behind the tile, and both makeButtons and
// shouldPreselectCategoryWithDictionary branch on that. An empty id is answered here without
// asking the service manager.
std::shared_ptr<TSService> serviceOf(const platform::Value& dictionary)
{
    const QString remoteId = remoteIdOf(dictionary);
    if (remoteId.isEmpty())
        return nullptr;
    return TSServiceManager::defaultManager()->service(remoteId);
}

} // namespace

// The measures of a single layout pass. gridForBounds works them out afresh from the current
// bounds and the layout steps receive them by reference; the view does not store them, so a
// rotation needs no reset.
struct TSFirstLaunchCategoryPickerView::Grid {
    bool phone = false;
    // Columns times rows is the most tiles shown at once; placeButtons takes the others out of the
    // view.
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    float gap = 0;
    platform::Size button;
    // Left edge of the first column. The divider, the terms and the hint use it as their inset on
    // both sides, which keeps them in line with the grid.
    float left = 0;
    // Side inset that limits the width of the heading labels; off the phone it is also the space
    // between the subtitle and the divider.
    float margin = 0;
};

TSFirstLaunchCategoryPickerView::TSFirstLaunchCategoryPickerView(const platform::Rect& frame)
    : View(frame)
{
    // The base version is called directly because no label exists yet that would have to follow
    // the colour.
    View::setBackgroundColor(TSColorPalette::pageColor());
    // The action arrives with a general control as sender, so the cast picks out category tiles
    // and drops anything else.
    handle(kCategoryButtonTapped, [this](platform::Control* sender) {
        if (auto* button = dynamic_cast<TSFirstLaunchCategoryButton*>(sender))
            categoryButtonTapped(*button);
    });
    handle(kDoneButtonTapped, [this](platform::Control*) { doneButtonTapped(); });
    handle(kLoginTapped, [this](platform::GestureRecognizer&) { loginTapped(); });
    // The request starts at the next responder, so the search for a handler begins above this
    // view.
    handle(kAttributedLabelTappedURL, [this](TSLabel*, platform::URL url, platform::Rect, QString) {
        // The terms and privacy pages open in the reader's web view.
        ts_onResponderChain(nextResponder(), kTSDisplayWebViewWithURL, url);
    });
}

TSFirstLaunchCategoryPickerView::~TSFirstLaunchCategoryPickerView() = default;

void TSFirstLaunchCategoryPickerView::setBackgroundColor(const platform::Color& color)
{
    View::setBackgroundColor(color);
    // A null entry is a label that no layout has needed yet. Such a label copies backgroundColor()
    // when it is made, so the order of setting the colour and the first layout does not matter for
    // these three.
    for (platform::View* label : { static_cast<platform::View*>(getStartedLabel_.get()),
             static_cast<platform::View*>(getStartedSubtitleLabel_.get()),
             static_cast<platform::View*>(pageCountLabel_.get()) }) {
        if (label)
            label->setBackgroundColor(color);
    }
}

// Reads the tiles themselves, so the result is empty before the first layout has made them.
// Selected tiles that the current grid has no room for are included, since they stay in buttons_.
std::vector<platform::Value> TSFirstLaunchCategoryPickerView::selectedCategoryDicts() const
{
    std::vector<platform::Value> selected;
    for (const auto& button : buttons_) {
        if (button->isSelected())
            selected.push_back(button->categoryDictionary());
    }
    return selected;
}

// The name is compared with the "remoteid" of each dictionary, and the first match wins. The
// returned pointer is borrowed: buttons_ keeps ownership. Before the first layout there are no
// tiles, so the answer is null.
TSFirstLaunchCategoryButton* TSFirstLaunchCategoryPickerView::categoryButtonForServiceNamed(
    const QString& serviceName) const
{
    for (const auto& button : buttons_) {
        if (remoteIdOf(button->categoryDictionary()) == serviceName)
            return button.get();
    }
    return nullptr;
}

void TSFirstLaunchCategoryPickerView::selectButtonForServiceNamed(const QString& serviceName)
{
    auto* button = categoryButtonForServiceNamed(serviceName);
    if (!button) {
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't find picker button for service %1").arg(serviceName));
        return;
    }
    // There is no check for a tile that is selected already: it stays selected and the delegate is
    // told again, so the delegate must cope with a repeated report.
    button->setSelected(true);
    if (auto delegate = delegate_.lock())
        delegate->categoryPickerViewDidSetSelected(*this, true, button->categoryDictionary());
}

// An explicit "preselected" flag wins outright. Otherwise the tile must belong to a service for
// which the current user already has an account; a plain section, or no loaded user, gives false.
bool TSFirstLaunchCategoryPickerView::shouldPreselectCategoryWithDictionary(const platform::Value& dictionary)
{
    if (dictionary.value(QStringLiteral("preselected")).toBool())
        return true;
    const auto service = serviceOf(dictionary);
    if (!service)
        return false;
    const auto user = TSUser::currentUserIfLoaded();
    return user && user->accountWithName(service->identifier()) != nullptr;
}

void TSFirstLaunchCategoryPickerView::categoryButtonTapped(TSFirstLaunchCategoryButton& button)
{
    // The delegate may drop its last reference to this view during a callback. The local handle
    // keeps the view alive until the method returns.
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    // Taken before any callback, so the question and the later report carry the same dictionary.
    const platform::Value dictionary = button.categoryDictionary();
    // Without a delegate nothing can refuse, and the tile simply toggles.
    if (!button.isSelected() && delegate
        && !delegate->categoryPickerViewShouldSelectButtonWithDictionary(*this, dictionary))
        return;
    button.setSelected(!button.isSelected());
    if (delegate)
        delegate->categoryPickerViewDidSetSelected(*this, button.isSelected(), dictionary);
}

void TSFirstLaunchCategoryPickerView::doneButtonTapped()
{
    // Held for the same reason as in categoryButtonTapped: moving on from this page may release it
    // while the call is still running.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->categoryPickerViewDidTapDone(*this);
}

void TSFirstLaunchCategoryPickerView::loginTapped()
{
    // The view is kept through the callback here too, as the sign-in step may replace the page.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->categoryPickerViewDidTapLogin(*this);
}

// Chooses the measures by device idiom first and, off the phone, by the shape of the bounds. Phone
// tiles stretch with the width, whereas the other layout keeps the tile's default size and centres
// the grid in the space left over.
TSFirstLaunchCategoryPickerView::Grid TSFirstLaunchCategoryPickerView::gridForBounds() const
{
    const platform::Size size = bounds().size;
    Grid grid;
    grid.phone = TSIsPhoneIdiom();
    if (grid.phone) {
        grid.columns = 3;
        grid.rows = 3;
        grid.gap = 6;
        // The 28 is two side insets of 8 plus two gaps of 6. A width of 320 gives tiles about 97.3
        // wide and 107.5 high, and the third column ends at 312, leaving 8 on the right as on the
        // left. Change the gap or left inset below and this number must follow.
        const float width = (size.width - 28) / 3;
        grid.button = platform::Size(width, width * 1.1041666f);
        grid.left = 8;
        grid.margin = 10;
        return grid;
    }
    // The height is tested first so that empty bounds never reach the division; they count as
    // portrait. Equal sides give a ratio of 1 and therefore the landscape grid.
    const bool portrait = size.height <= 0 || size.width / size.height < 1;
    // Portrait holds 4 by 5, or 20 tiles, and landscape 6 by 3, or 18. A page with 20 tiles thus
    // loses its last two from view on rotation and gets them back afterwards.
    grid.columns = portrait ? 4 : 6;
    grid.rows = portrait ? 5 : 3;
    grid.gap = 18;
    grid.button = platform::Size(
        TSFirstLaunchCategoryButton::defaultWidth(), TSFirstLaunchCategoryButton::defaultHeight());
    // There is one gap fewer than there are columns: four columns have three gaps, 54 in all.
    const float gridWidth = grid.columns * grid.button.width + (grid.columns - 1) * grid.gap;
    grid.left = roundToPixelGrid((size.width - gridWidth) / 2);
    grid.margin = 24;
    return grid;
}

void TSFirstLaunchCategoryPickerView::layoutSubviews()
{
    View::layoutSubviews();
    const Grid grid = gridForBounds();
    const float gridTop = layoutHeading(grid);
    makeButtons();
    const float gridBottom = placeButtons(grid, gridTop);
    // Must come before either bottom block: both ask freeBottom for their lower limit, and that
    // depends on the height and hidden state the sign-in line gets here.
    layoutAccountLine();
    if (showDoneButton_)
        layoutDoneButtonAndTerms(grid, gridBottom);
    // Once made, the done block and the hint are kept and only hidden, so showDoneButton_ can
    // change between layouts. The null checks cover the one that has not been needed yet.
    if (doneButton_)
        doneButton_->setHidden(!showDoneButton_);
    if (termsLabel_)
        termsLabel_->setHidden(!showDoneButton_);
    if (!showDoneButton_)
        layoutKeepFlipping(grid, gridBottom);
    if (keepFlippingLabel_)
        keepFlippingLabel_->setHidden(showDoneButton_);
    layoutPageCount();
}

// Makes the heading views on demand, places them and returns the y at which the grid starts. The
// phone has the title alone; other devices add a subtitle and a divider line.
float TSFirstLaunchCategoryPickerView::layoutHeading(const Grid& grid)
{
    const platform::Rect b = bounds();
    if (showGetStartedLabel_ && !getStartedLabel_) {
        getStartedLabel_ = std::make_shared<platform::Label>();
        getStartedLabel_->setFont(defaultFontOfSize(grid.phone ? 16 : 28, 2));
        getStartedLabel_->setAdjustsFontSizeToFitWidth(true);
        getStartedLabel_->setMinimumFontSize(grid.phone ? 12 : 16);
        getStartedLabel_->setTextColor(platform::Color::white(0.2f));
        getStartedLabel_->setBackgroundColor(backgroundColor());
        addSubview(getStartedLabel_);
    }
    // Stays 0 while no title was ever made, so a phone grid then starts at 20. A title that was
    // made and later hidden still counts with its bottom edge, so the grid does not jump.
    float headingBottom = 0;
    if (getStartedLabel_) {
        getStartedLabel_->setText(TSLocalizedStringForKey(QStringLiteral("FIRST_LAUNCH_PICK")));
        // The title is measured again on each pass because its text is set anew and the width may
        // have changed; centring below relies on the fitted width.
        sizeToFitInWidth(getStartedLabel_.get(), b.size.width - 2 * grid.margin);
        if (grid.phone) {
            setFrameOrigin(getStartedLabel_.get(), platform::Point(10, screenIsTall() ? 20 : 10));
        } else {
            setFrameOriginY(getStartedLabel_.get(), 24);
            centerHorizontally(getStartedLabel_.get());
        }
        getStartedLabel_->setHidden(!showGetStartedLabel_);
        headingBottom = bottomEdge(getStartedLabel_.get());
    }
    if (grid.phone)
        return headingBottom + 20;

    if (!getStartedSubtitleLabel_) {
        getStartedSubtitleLabel_ = std::make_shared<platform::Label>();
        getStartedSubtitleLabel_->setFont(defaultFontOfSize(18, 1));
        getStartedSubtitleLabel_->setAdjustsFontSizeToFitWidth(true);
        getStartedSubtitleLabel_->setMinimumFontSize(10);
        getStartedSubtitleLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        getStartedSubtitleLabel_->setBackgroundColor(backgroundColor());
        getStartedSubtitleLabel_->setText(
            TSLocalizedStringForKey(QStringLiteral("FIRST_LAUNCH_PICK_SUBTITLE")));
        addSubview(getStartedSubtitleLabel_);
    }
    sizeToFitInWidth(getStartedSubtitleLabel_.get(), b.size.width - 2 * grid.margin);
    setFrameOriginY(getStartedSubtitleLabel_.get(), headingBottom + 4);
    centerHorizontally(getStartedSubtitleLabel_.get());

    if (!dividerLine_) {
        dividerLine_ = platform::View::create();
        dividerLine_->setBackgroundColor(platform::Color::white(0.8f));
        addSubview(dividerLine_);
    }
    // One device pixel: 0.5 at scale 2. The lower bound of 1 on the scale rules out a division by
    // zero and a line thicker than one point.
    const float hairline = 1.0f / std::max(1.0f, TSMainScreenScale());
    dividerLine_->setFrame(platform::Rect(grid.left, bottomEdge(getStartedSubtitleLabel_.get()) + grid.margin,
        b.size.width - 2 * grid.left, hairline));
    return bottomEdge(dividerLine_.get()) + 34;
}

// Builds a tile for each dictionary, including those beyond the visible grid. A service tile takes
// its colour and subtitle from the service, and any other tile takes its colour and images from
// the dictionary.
void TSFirstLaunchCategoryPickerView::makeButtons()
{
    if (buttonsMade_)
        return;
    // Set before the loop and also when the list is empty, so the dictionaries have to be in place
    // before the first layout.
    buttonsMade_ = true;
    auto self = sharedFrom(static_cast<platform::Responder*>(this));
    for (const platform::Value& dictionary : buttonDicts_) {
        auto button = std::make_shared<TSFirstLaunchCategoryButton>();
        button->addTarget(self, kCategoryButtonTapped, platform::ControlEventTouchUpInside);
        if (!TSIsPhoneIdiom())
            button->setExclusiveTouch(true);
        button->setCategoryDictionary(dictionary);
        button->setCategoryTitle(dictionary.value(QStringLiteral("title")).toString());
        if (const auto service = serviceOf(dictionary)) {
            // Service tiles use one colour for both states, so the background does not tell
            // whether they are selected.
            const auto colour = colorWithRGBHexString(service->tocServiceTileColor());
            button->setUnselectedBackgroundColor(colour);
            button->setSelectedBackgroundColor(colour);
            button->setCategorySubtitle(service->tocSignInText());
        } else {
            button->setSelectedBackgroundColor(colorWithRGBHexString(
                dictionary.value(QStringLiteral("selectedBackgroundColor")).toString()));
            const QString selectedName
                = dictionary.value(QStringLiteral("selectedPhotoImageName")).toString();
            const QString unselectedName
                = dictionary.value(QStringLiteral("unselectedPhotoImageName")).toString();
            // An image name may be missing; the tile then keeps whatever image it starts with.
            if (!selectedName.isEmpty())
                button->setSelectedImage(ts_imageNamed(selectedName));
            if (!unselectedName.isEmpty())
                button->setUnselectedImage(ts_imageNamed(unselectedName));
        }
        // This selection is not reported through the delegate. A host that counts selected tiles
        // learns of preselected ones from selectedCategoryDicts.
        if (shouldPreselectCategoryWithDictionary(dictionary))
            button->setSelected(true);
        buttons_.push_back(std::move(button));
    }
}

// Places the tiles row by row and returns the bottom edge of the last one shown, or the given top
// when there are none. As rows fill in order, the last tile is in the lowest row, even if that row
// is not full.
float TSFirstLaunchCategoryPickerView::placeButtons(const Grid& grid, float top)
{
    const std::size_t shown = std::min<std::size_t>(std::size_t(grid.columns) * grid.rows, buttons_.size());
    float bottom = top;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto& button = buttons_[i];
        if (i >= shown) {
            // Beyond the grid of this size: not shown, kept for a size that holds more.
            button->removeFromSuperview();
            continue;
        }
        // A tile taken out at a smaller grid size is added back here; one that is already in place
        // is left alone.
        if (button->superview() != this)
            addSubview(button);
        // With 3 columns, tile 7 falls in column 1 of row 2. On a phone 320 wide its x is 8 +
        // 103.3, about 111.3, and its y is the top plus twice 113.5, about 227.
        const std::uint32_t column = std::uint32_t(i % grid.columns);
        const std::uint32_t row = std::uint32_t(i / grid.columns);
        button->setFrame(platform::Rect(grid.left + (grid.button.width + grid.gap) * float(column),
            top + (grid.button.height + grid.gap) * float(row), grid.button.width, grid.button.height));
        bottom = bottomEdge(button.get());
    }
    return bottom;
}

// Centres the done button and the terms as one block between the grid and freeBottom. The terms
// give up height when space is short; the button keeps its size.
void TSFirstLaunchCategoryPickerView::layoutDoneButtonAndTerms(const Grid& grid, float gridBottom)
{
    const platform::Rect b = bounds();
    const float spacing = grid.phone ? (screenIsTall() ? 16 : 6) : 16;
    const float roomBottom = freeBottom();
    if (!doneButton_) {
        doneButton_ = TSPaperButton::buttonWithTitle<TSPaperButton>(
            TSLocalizedStringForKey(QStringLiteral("NEXT_BUTTON")));
        doneButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kDoneButtonTapped,
            platform::ControlEventTouchUpInside);
        doneButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
        doneButton_->setShouldAdjustFontForStyle(false);
        doneButton_->setStyle(6);
        doneButton_->setTitleFont(defaultFontOfSize(20, 2));
        doneButton_->sizeToFit();
        // The fitted size is enlarged on both sides of each axis, hence the doubling below: on a
        // phone a fitted 80 by 30 becomes 92 by 38. This happens only at creation, or the button
        // would grow with each layout.
        const float growX = grid.phone ? 6 : 8;
        const float growY = grid.phone ? 4 : 6;
        platform::Rect grown = doneButton_->bounds();
        grown.size.width += 2 * growX;
        grown.size.height += 2 * growY;
        doneButton_->setBounds(grown);
        if (!grid.phone)
            doneButton_->setHitOutset(20);
        addSubview(doneButton_);
    }
    centerHorizontally(doneButton_.get());

    const float contentWidth = b.size.width - 2 * grid.left;
    if (!termsLabel_) {
        // The addresses are escaped because they are put into HTML, where a bare ampersand or
        // quote could be read as markup.
        const QString html = platform::format(
            TSLocalizedStringForKey(QStringLiteral("FIRST_LAUNCH_CATEGORY_PICKER_TERMS_FORMAT")),
            TSHTTPRequest::termsOfUseURL().absoluteString().toHtmlEscaped(),
            TSHTTPRequest::privacyPolicyURL().absoluteString().toHtmlEscaped());
        const platform::Color light = TSColorPalette::veryLightTextColor();
        auto text = TSAttributedText::attributedStringWithHTMLText(html, light, light, true);
        text->setFont(defaultFontOfSize(grid.phone ? 14 : 16, 1));
        text->setTextAlignment(TSTextAlignment::Center);
        termsLabel_ = std::make_shared<TSLabel>();
        termsLabel_->setAttributedString(text);
        termsLabel_->setMaxNumberOfLines(0);
        termsLabel_->setBackgroundColor(backgroundColor());
        addSubview(termsLabel_);
    }
    // Fitted again on each pass before the height is limited, so terms cut short in a low view can
    // regain their full height in a taller one.
    sizeToFitInWidth(termsLabel_.get(), contentWidth);
    const float buttonHeight = frameHeight(doneButton_.get());
    // Leaves one spacing between button and terms and one more to share above and below the block.
    // With the grid ending at 400, freeBottom at 520, a button of 40 and spacing of 16, the terms
    // get at most 48. The lower bound of 0 prevents a negative height when the grid leaves too
    // little space.
    const float room = std::max(0.0f, (roomBottom - gridBottom) - buttonHeight - 2 * spacing);
    setFrameSize(termsLabel_.get(),
        platform::Size(frameWidth(termsLabel_.get()), std::min(frameHeight(termsLabel_.get()), room)));

    // Continuing those numbers, terms of 48 make a block of 104, so the button starts at 408 and
    // the terms end at 512, 8 short of the limit.
    const float block = buttonHeight + spacing + frameHeight(termsLabel_.get());
    setFrameOriginY(doneButton_.get(), roundToPixelGrid(gridBottom + (roomBottom - gridBottom - block) / 2));
    centerHorizontallyWith(termsLabel_.get(), doneButton_.get());
    setFrameOriginY(termsLabel_.get(), bottomEdge(doneButton_.get()) + spacing);
}

// Centres the hint in the space the done block would otherwise take. With the grid ending at 400,
// freeBottom at 520 and a hint 24 high, it starts at 448.
void TSFirstLaunchCategoryPickerView::layoutKeepFlipping(const Grid& grid, float gridBottom)
{
    const platform::Rect b = bounds();
    if (!keepFlippingLabel_) {
        keepFlippingLabel_ = std::make_shared<platform::Label>();
        keepFlippingLabel_->setText(TSLocalizedStringForKey(
            QStringLiteral("FIRST_LAUNCH_CATEGORY_PICKER_KEEP_FLIPPING_TO_CONTINUE")));
        keepFlippingLabel_->setFont(defaultFontOfSize(20, 2));
        keepFlippingLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        keepFlippingLabel_->setBackgroundColor(backgroundColor());
        keepFlippingLabel_->setNumberOfLines(0);
        keepFlippingLabel_->setTextAlignment(platform::TextAlignment::Center);
        addSubview(keepFlippingLabel_);
    }
    sizeToFitInWidth(keepFlippingLabel_.get(), b.size.width - 2 * grid.left);
    centerHorizontally(keepFlippingLabel_.get());
    setFrameOriginY(keepFlippingLabel_.get(),
        roundToPixelGrid(
            gridBottom + (freeBottom() - gridBottom - frameHeight(keepFlippingLabel_.get())) / 2));
}

void TSFirstLaunchCategoryPickerView::layoutAccountLine()
{
    // The line is made the first time it is asked for; switching it off later only hides it.
    if (showAccountButton_ && !accountLoginLabel_) {
        const float size = TSIsPhoneIdiom() ? 16 : 18;
        auto text = std::make_shared<TSAttributedText>();
        text->appendString(TSLocalizedStringForKey(QStringLiteral("FIRST_LAUNCH_EXISTING_ACCOUNT")),
            defaultFontOfSize(size, 1), TSColorPalette::secondaryTextColor());
        text->appendString(TSLocalizedStringForKey(QStringLiteral("FIRST_LAUNCH_TAP_TO_SIGN_IN")),
            defaultFontOfSize(size, 1), TSColorPalette::tessaryLinkColor());
        accountLoginLabel_ = std::make_shared<TSLabel>();
        accountLoginLabel_->setAttributedString(text);
        accountLoginLabel_->setBackgroundColor(backgroundColor());
        // The whole line signs in. Signing in is the reader's own command, so it is no link of the
        // text (a label follows only the links that text from elsewhere may carry too): the line sits
        // in a plain view that takes the tap.
        accountLoginLine_ = platform::View::create();
        accountLoginLine_->addSubview(accountLoginLabel_);
        accountLoginTap_ = std::make_shared<platform::TapGestureRecognizer>();
        accountLoginTap_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kLoginTapped);
        accountLoginLine_->addGestureRecognizer(accountLoginTap_);
        addSubview(accountLoginLine_);
    }
    if (!accountLoginLabel_)
        return;
    accountLoginLabel_->sizeToFit();
    // The label moves to the origin before its frame is copied, so the line gets exactly the
    // label's size and the label fills it. Only the line is then moved into place on the page.
    setFrameOrigin(accountLoginLabel_.get(), platform::Point());
    accountLoginLine_->setFrame(accountLoginLabel_->frame());
    centerHorizontally(accountLoginLine_.get());
    setBottomEdge(accountLoginLine_.get(), bounds().size.height - 16);
    // The hidden state is what accountLineHeight checks, so it has to be settled before the bottom
    // blocks are laid out.
    accountLoginLine_->setHidden(!showAccountButton_);
}

// With the line shown, this is the line's top edge: in a view 568 high, a line of 18 placed 16
// above the bottom gives 534. Without it, the full height is free.
float TSFirstLaunchCategoryPickerView::freeBottom() const
{
    // The done block and the hint keep clear of the sign-in line at the bottom.
    const float line = accountLineHeight();
    return bounds().size.height - (line > 0 ? line + 16 : 0);
}

// Gives 0 both for a line that was never made and for one that is hidden, so callers need no check
// of their own.
float TSFirstLaunchCategoryPickerView::accountLineHeight() const
{
    return accountLoginLine_ && !accountLoginLine_->isHidden() ? frameHeight(accountLoginLine_.get()) : 0;
}

void TSFirstLaunchCategoryPickerView::layoutPageCount()
{
    if (showsPageCountLabel_ && !pageCountLabel_) {
        pageCountLabel_ = std::make_shared<platform::Label>();
        pageCountLabel_->setFont(defaultFontOfSize(14, 1));
        pageCountLabel_->setTextColor(TSColorPalette::veryLightTextColor());
        pageCountLabel_->setBackgroundColor(backgroundColor());
        addSubview(pageCountLabel_);
    }
    if (!pageCountLabel_)
        return;
    // The stored index counts from 0 and the text from 1: index 0 of 3 pages is shown as page 1.
    // The text is set on each pass, so a changed index or total appears at the next layout.
    pageCountLabel_->setText(platform::format(TSLocalizedStringForKey(QStringLiteral("PAGE_COUNT_FORMAT")),
        categoryPageIndex_ + 1, totalPageCount_));
    pageCountLabel_->sizeToFit();
    centerHorizontally(pageCountLabel_.get());
    const float accountHeight
        = accountLoginLabel_ && !accountLoginLabel_->isHidden() ? frameHeight(accountLoginLabel_.get()) : 0;
    setFrameOriginY(pageCountLabel_.get(),
        bounds().size.height - frameHeight(pageCountLabel_.get()) - accountHeight - 16);
    pageCountLabel_->setHidden(!showsPageCountLabel_);
}
