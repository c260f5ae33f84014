/*
 * Decides how an article is shown: which arrangement its box gets, how title, text and picture
 * share it, and what colour and text they carry. Most methods are const questions worked out
 * afresh from the post, the bounds, the selection and the delegate. unselectedLayoutStyle is the
 * centre: title lines, font size, grid margins and full bleed all follow from it, and it leans in
 * turn on shouldLayoutFullPage and shouldOverlayTitleOnImage. The few setters and notification
 * handlers store a value, then call forceUpdateOnNextLayout, since a changed answer need not
 * change the view's size. The excerpt text is the one costly result kept between calls, until
 * another item is set.
 */
#include "pad/items/TSPostView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/LocaleUtility.h"
#include "foundation/StringLocalization.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/Clock.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<TSPostView> TSPostView::create(const platform::Rect& frame)
{
    return std::make_shared<TSPostView>(frame);
}

TSPostView::TSPostView(const platform::Rect& frame)
    : TSEmbeddedWebItemView(frame)
{
    // The handler captures the bare this pointer, so the observation must not outlive the view;
    // its token is kept as a member.
    settingToken_
        = platform::NotificationCenter::defaultCenter().addObserver(TSUserDidChangeSettingNotification, {},
            [this](const platform::Notification& n) { settingDidChange(n); });
}

TSPostView::~TSPostView() = default;

void TSPostView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSPostView"),
        [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> { return TSPostView::create(frame); });
}

// Null when there is no item or the item is not a post, so callers test the result before using
// it.
std::shared_ptr<TSPost> TSPostView::post() const
{
    return std::dynamic_pointer_cast<TSPost>(item());
}

void TSPostView::setPost(const std::shared_ptr<TSPost>& post)
{
    setItem(post);
}

void TSPostView::setItem(const std::shared_ptr<TSItem>& item)
{
    // Compared before the base class takes the new item, as afterwards the two would be equal.
    // Setting the same item again keeps the built excerpt but still forces a layout.
    if (item != this->item())
        fullText_.reset();
    TSEmbeddedWebItemView::setItem(item);
    forceUpdateOnNextLayout();
}

void TSPostView::setEnumerationIndex(std::uint32_t index)
{
    // An unchanged index costs no layout. Zero means no number is shown, and a non-zero one also
    // rules out a picture across the top in unselectedLayoutStyle.
    if (index == enumerationIndex_)
        return;
    enumerationIndex_ = index;
    forceUpdateOnNextLayout();
    setNeedsLayout();
}

void TSPostView::setForceHideImage(bool hide)
{
    if (hide == forceHideImage_)
        return;
    forceHideImage_ = hide;
    forceUpdateOnNextLayout();
    setNeedsLayout();
}

void TSPostView::setSelected(bool selected)
{
    TSEmbeddedWebItemView::setSelected(selected);
    // Selection changes the answers on title, columns, picture and colour even when the frame
    // stays the same, so the remembered layout size is cleared.
    forceUpdateOnNextLayout();
}

void TSPostView::gridViewDidSetSelected(bool selected)
{
    TSEmbeddedWebItemView::gridViewDidSetSelected(selected);
    // Opening the article for real ends the hold on the old title colour. A selection made for a
    // snapshot leaves it, so the page keeps its look.
    if (selected && !isSnapshotting())
        setTempTitleTextColor(std::nullopt);
    if (selected)
        viewAppearanceStartTime_ = platform::Clock::current()->mediaTime();
}

// --- Read state and the title's colour -----------------------------------------------------------

void TSPostView::pageDidChange()
{
    // The page's stored picture no longer matches what the view shows.
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("TSPageViewDidChangeNotification"),
        std::static_pointer_cast<platform::Object>(sharedFrom(this)));
}

void TSPostView::setTempTitleTextColor(const std::optional<platform::Color>& color)
{
    // Stops here when nothing changes, so the page is not announced as changed for nothing.
    // Callers that need a layout in any case must ask for it themselves, as readStateChanged does.
    if (color == tempTitleTextColor_)
        return;
    tempTitleTextColor_ = color;
    forceUpdateOnNextLayout();
    setNeedsLayout();
    pageDidChange();
}

bool TSPostView::shouldShowReadState() const
{
    // The item is tested first and the user last: currentUserIfLoaded may give null, which counts
    // as not logged in. The reader's own preference has the final word.
    const auto& it = item();
    if (!it || (feed() && feed()->isCoverStoriesFeed()) || it->serviceName() != QLatin1String("googlereader"))
        return false;
    const auto user = TSUser::currentUserIfLoaded();
    return user && user->isLoggedIntoServiceNamed(QStringLiteral("googlereader"))
        && TSPreferences::sharedInstance()->shouldShowReadUnreadStateForGoogleReader();
}

bool TSPostView::shouldShowMarkedAsRead() const
{
    // shouldShowReadState must come first, since it is false without an item and so guards the two
    // calls on item().
    return shouldShowReadState() && item()->canMarkAsRead() && item()->isRead();
}

platform::Color TSPostView::markedReadTextColor() const
{
    // Over a picture the read title stays white at 80% opacity, because the palette's read colour
    // is meant for the plain page.
    if (!isSelected() && shouldOverlayTitleOnImage())
        return platform::Color::white(1.0f, 0.8f);
    return TSColorPalette::markedReadTextColor();
}

platform::Color TSPostView::titleTextColor() const
{
    // The order is the precedence: a held colour beats the read colour, which beats white over a
    // picture. A selected view does not overlay its title, so it falls through to the plain text
    // colour.
    if (tempTitleTextColor_)
        return *tempTitleTextColor_;
    if (shouldShowMarkedAsRead())
        return markedReadTextColor();
    if (!isSelected() && shouldOverlayTitleOnImage())
        return TSColorPalette::whiteTextColor();
    return TSColorPalette::textColor();
}

void TSPostView::beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    TSEmbeddedWebItemView::beginObservingNotificationsForItem(item);
    // Added after the base class has started observing and cleared before it stops, so the two
    // calls nest. The observer is bound to this item, and other items' read changes do not reach
    // the view.
    postTokens_.push_back(
        platform::NotificationCenter::defaultCenter().addObserver(kTSItemReadStateDidChangeNotification, item,
            [this](const platform::Notification& n) { readStateChanged(n); }));
}

void TSPostView::stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    postTokens_.clear();
    TSEmbeddedWebItemView::stopObservingNotificationsForItem(item);
}

void TSPostView::readStateChanged(const platform::Notification& notification)
{
    // The delayed case writes the member directly rather than through the setter, which would ask
    // for a layout and announce a page change at once. Without a title label there is no colour to
    // keep.
    if (notification.userInfo().value(kTSItemDelayVisualUpdateKey).toBool()) {
        // Keep the colour on the page now; the read colour shows at the next change.
        if (titleLabel_ && titleLabel_->textColor())
            tempTitleTextColor_ = *titleLabel_->textColor();
    } else {
        // The setter returns early when no colour was held, so the layout and the page change are
        // asked for again below; the read colour would otherwise not appear.
        setTempTitleTextColor(std::nullopt);
        forceUpdateOnNextLayout();
        setNeedsLayout();
        pageDidChange();
    }
    // Marked unread on purpose: the page must not mark it read again when it is turned away.
    if (item() && !item()->isRead())
        if (const auto owner = delegate())
            owner->itemViewWasMarkedUnread(*this);
}

void TSPostView::settingDidChange(const platform::Notification& notification)
{
    // Items whose title colour cannot depend on this preference are left alone, and so are changes
    // to other settings.
    if (!item() || !item()->canMarkAsRead() || item()->serviceName() != QLatin1String("googlereader"))
        return;
    if (notification.userInfo().value(QStringLiteral("settingName")).toString()
        != QLatin1String("GoogleReaderShowReadUnreadState"))
        return;
    forceUpdateOnNextLayout();
    setNeedsLayout();
    pageDidChange();
}

// --- Content answers ----------------------------------------------------------------------------

bool TSPostView::hasInlineImage() const
{
    const auto p = post();
    // A picture that failed to load, with nothing of it shown, is laid out as if the post had none.
    return p && p->inlineImage() && !p->inlineImage()->largestAvailableURLString().isEmpty()
        && !p->inlineImage()->didFailToLoad();
}

float TSPostView::textLength() const
{
    const auto p = post();
    return p ? float(p->unsanitizedTextLength()) : 0.0f;
}

bool TSPostView::isShowingRSSText() const
{
    const auto p = post();
    return isSelected() && p && p->hasRSSText();
}

bool TSPostView::showSelectedExcerptContent() const
{
    // Selection is not tested here except through isShowingRSSText, so an unselected view can also
    // get true; callers combine the answer with isSelected. A missing catalogue or an unknown
    // service gives false.
    if (isShowingRSSText() || isShowingMagazine() || !item() || item()->fullscreenWebPreview())
        return false;
    const auto catalogue = TSServiceCatalogue::shared();
    const auto description = catalogue ? catalogue->serviceWithId(item()->contentServiceName()) : nullptr;
    const auto* service = dynamic_cast<const TSService*>(description.get());
    return service && service->isSubscriptionService();
}

bool TSPostView::shouldShowFullText() const
{
    // True for an unselected view even when the text is empty. Selected, there must be text and
    // the excerpt must be wanted above the article.
    if (!isSelected())
        return true;
    const auto p = post();
    return p && p->unsanitizedTextLength() > 0 && showSelectedExcerptContent();
}

bool TSPostView::shouldShowInlineImageWhenSelected(bool selected) const
{
    // The state is a parameter so that unselectedLayoutStyle can ask about the unselected view
    // while the article is open.
    if (!hasInlineImage() || forceHideImage_)
        return false;
    return !selected || showSelectedExcerptContent();
}

bool TSPostView::shouldAvoidImageCrop() const
{
    if (TSEmbeddedWebItemView::shouldAvoidImageCrop())
        return true;
    const auto p = post();
    const auto image = p ? p->inlineImage() : nullptr;
    // Graphics count as uncroppable along with images marked so, since cutting a chart or drawing
    // loses content.
    return image && (image->avoidCrop() || image->isGraphic());
}

std::uint32_t TSPostView::numberOfTextColumnsForFrame(const platform::Rect& frame) const
{
    // Two columns need at least 500 characters, a height of 120 and no picture beside them.
    if (isSelected() || shouldShowInlineImage() || textLength() < 500 || frame.size.height < 120)
        return 1;
    // One column per 240 points, held to one or two: 400 wide gives 1, 600 gives 2, 1000 would
    // give 4 and is cut to 2, and 200 would give 0 and is raised to 1.
    return std::clamp(std::uint32_t(std::floor(frame.size.width / 240)), 1u, 2u);
}

QString TSPostView::imageAttributionText() const
{
    const auto p = post();
    return p ? p->imageAttribution().toUpper() : QString();
}

bool TSPostView::shouldShowImageAttribution() const
{
    return !imageAttributionText().isEmpty() && (!isSelected() || showSelectedExcerptContent());
}

std::shared_ptr<TSRemoteImage> TSPostView::fullBleedImage() const
{
    const auto p = post();
    return p ? p->inlineImage() : nullptr;
}

bool TSPostView::shouldLayoutFullPage() const
{
    const auto owner = delegate();
    const auto p = post();
    // The delegate takes a non-const view, hence the cast. The page must want the full-page form
    // and the post must qualify for it; either alone is not enough.
    return owner && p && owner->itemViewShouldUseFullPage(const_cast<TSPostView&>(*this))
        && canUseFullPageLayoutForPost(*p);
}

bool TSPostView::shouldLayoutQuiltImages() const
{
    const auto p = post();
    return p && p->allInlineImages().size() >= 3 && viewSize() == kLarge;
}

float TSPostView::imageViewAspectRatio() const
{
    // A quilt of three or more images is treated as a square, whatever the shape of the first
    // picture. A post without an image also answers 1.
    if (shouldLayoutQuiltImages())
        return 1.0f;
    const auto p = post();
    return p && p->inlineImage() ? p->inlineImage()->aspectRatio() : 1.0f;
}

bool TSPostView::shouldLayoutFullBleedToTopWithFrame(const platform::Rect& frame)
{
    return TSEmbeddedWebItemView::shouldLayoutFullBleedToTopWithFrame(frame)
        && layoutStyleSupportsFullBleedToTop();
}

bool TSPostView::layoutStyleSupportsFullBleedToTop() const
{
    const auto style = unselectedLayoutStyle();
    return style != LayoutStyle::FullPageImageOnLeft && style != LayoutStyle::FullPageImageOnTop;
}

bool TSPostView::willHandleGridMarginsInternally() const
{
    // The two full-page styles run their picture to the edges of the box, so the view takes over
    // the margins for exactly those.
    return !layoutStyleSupportsFullBleedToTop();
}

bool TSPostView::preferrsTopGridLineHidden() const
{
    return unselectedLayoutStyle() == LayoutStyle::FullPageImageOnTop;
}

bool TSPostView::shouldLayoutFullBleedWithImageAspectRatio(float a, platform::Size size, bool)
{
    // A box without height counts as ratio 0 rather than dividing by zero.
    const float s = size.height > 0 ? size.width / size.height : 0;
    // For upright pictures the test is one-sided. A 0.75 picture fits a 0.85 box, but not a 0.5
    // one, as 0.25 is over the limit of 0.2. Wider pictures may differ by less than 0.4 either
    // way: 1.5 fits 1.33 but not 1.0.
    if (a < 0.9f)
        return s < 0.9f && a - s < 0.2f;
    return std::fabs(a - s) < 0.4f;
}

bool TSPostView::shouldOverlayTitleOnImage() const
{
    const auto p = post();
    if (!p)
        return false;
    // A full-bleed view passes straight to the final conditions; any other must show a croppable
    // picture that suits the box and is not enlarged too far.
    bool overlay = shouldLayoutFullBleed();
    if (!overlay && shouldShowInlineImage() && !isSelected() && !shouldAvoidImageCrop()) {
        const auto image = p->inlineImage();
        const platform::Size size = bounds().size;
        const bool fits = shouldLayoutFullBleedWithImageAspectRatio(imageViewAspectRatio(), size, false);
        const auto insets = contentInset();
        const float contentWidth = size.width - insets.left - insets.right;
        const float contentHeight = size.height - insets.top - insets.bottom;
        float scale = 0;
        // The enlargement needed to cover the content area. A 400 by 300 image over 1000 by 700
        // needs max(2.5, 2.33) = 2.5 and passes the limit of 3; a 300 by 200 one needs 3.5 and
        // fails.
        if (image && image->width() > 0 && image->height() > 0)
            scale = std::max(contentWidth / float(image->width()), contentHeight / float(image->height()));
        overlay = fits && image && image->width() > 0 && image->height() > 0 && scale < 3;
    }
    const auto image = p->inlineImage();
    // These hold for full bleed as well: no full-page layout, no graphic, and only in a large
    // view.
    return overlay && !shouldLayoutFullPage() && !(image && image->isGraphic()) && viewSize() == kLarge;
}

bool TSPostView::willShowTextBelowFullBleedPhoto() const
{
    // The picture must be clearly wider than the box, so that fitting it across leaves height over
    // for text.
    return textLength() > 150 && imageViewAspectRatio() > aspectRatio() + 0.1f && bounds().size.height > 350;
}

TSPostView::LayoutStyle TSPostView::unselectedLayoutStyle() const
{
    // The checks below run in order and the first match wins, so moving one changes the layout of
    // existing pages. ImageBackground comes out only while the view is unselected, because the
    // overlay test requires that.
    if (!shouldShowInlineImageWhenSelected(false))
        return LayoutStyle::TextOnly;
    const float L = textLength();
    const float I = imageViewAspectRatio();
    const float V = aspectRatio();
    const platform::Size size = bounds().size;
    // Whether the picture may span the box. One that must not be cropped has to be wider than 1.2,
    // and none may be much narrower than the box: in a box of 1.0, a picture of 0.7 fails against
    // 0.8.
    bool wide = (!shouldAvoidImageCrop() || I > 1.2f) && I > V - 0.2f;
    if (shouldLayoutFullPage()) {
        const auto frame = contentFrame();
        const auto left = imageFrameForFullPageImageOnLeftStyle(I, frame);
        const auto top = imageFrameForFullPageImageOnTopStyle(I, frame);
        // Takes the frame whose shape is nearer the picture's, so the least is cropped. With I =
        // 0.75 in a 1000 by 700 frame, the left frame is 525 by 700, a distance of 0, and the top
        // one 1000 by 525, about 1.15 away; left wins. A tie goes to the top.
        const float leftDistance = std::fabs(TSSizeAspectRatio(left.size) - I);
        const float topDistance = std::fabs(TSSizeAspectRatio(top.size) - I);
        return leftDistance < topDistance ? LayoutStyle::FullPageImageOnLeft
                                          : LayoutStyle::FullPageImageOnTop;
    }
    if (shouldOverlayTitleOnImage())
        return LayoutStyle::ImageBackground;
    // The number's column leaves no room for a picture across the box.
    if (shouldShowEnumerationLabel())
        wide = false;
    // Short text leaves height for a picture above it: up to 150 characters in any view, up to 500
    // from medium size on. The two tests after this accept longer text in low or in narrow boxes.
    if (wide && V < 1.3f && (L <= 150 || (L <= 500 && viewSize() >= kMedium)))
        return LayoutStyle::ImageOnTop;
    if (wide && V < 1.1f && size.height < 400 && I > 0.9f)
        return LayoutStyle::ImageOnTop;
    if (wide && V < 0.8f)
        return LayoutStyle::ImageOnTop;
    // A low, broad box with a narrow picture puts the two side by side.
    if (size.height < 550 && size.height > 180 && size.width > 400 && V > 1.3f && I < 0.8f)
        return LayoutStyle::ImageOnSide;
    if (viewSize() == kLarge)
        return LayoutStyle::ImageWrap;
    if (size.width > 320 && size.height > 250)
        return LayoutStyle::ImageWrap;
    // Reached with a picture at hand, too: a box this small drops it and shows text alone.
    return LayoutStyle::TextOnly;
}

// --- Title --------------------------------------------------------------------------------------

std::uint32_t TSPostView::titleMaxLineCount() const
{
    constexpr std::uint32_t kBaseLineCount = 3;
    if (isSelected())
        return kBaseLineCount;
    // The style comes first because the full-page styles have fixed limits, whatever the script of
    // the title.
    const auto style = unselectedLayoutStyle();
    const platform::Size b = bounds().size;
    const float R = b.height > 0 ? b.width / b.height : 0;
    if (style == LayoutStyle::FullPageImageOnLeft)
        return 5;
    if (style == LayoutStyle::FullPageImageOnTop)
        return (b.height <= 0 || R < 1) ? 5 : 2;
    const bool cjk = ts_containsCJKCharacters(title());
    // Broad or low boxes get the fewest lines, and a picture raises the height that counts as low
    // from 150 to 300.
    if (R > 2.5f || b.height < 150 || (b.height < 300 && shouldShowInlineImage()))
        return cjk ? 1 : 2;
    if (cjk)
        return 3;
    // Narrow, tall boxes break titles early and have the height for more lines. With a picture,
    // 300 by 700 (0.43) gets 5 and 300 by 500 (0.6) gets 4.
    if (R < 0.8f && b.height > 300 && b.width < 350) {
        if (!shouldShowInlineImage())
            return 5;
        return R < 0.5f ? 5 : 4;
    }
    const auto p = post();
    return p && p->hasNoImageAndVeryShortText() ? 5 : kBaseLineCount;
}

float TSPostView::unselectedTitleFontSize() const
{
    const auto style = unselectedLayoutStyle();
    if (style == LayoutStyle::FullPageImageOnLeft)
        return 30;
    if (style == LayoutStyle::FullPageImageOnTop)
        return 36;
    // Full bleed has room for a headline size, so the view size matters only without it.
    if (!shouldLayoutFullBleed()) {
        switch (viewSize()) {
        case kSmall:
            return 18;
        case kMedium:
            return 22;
        default:
            return 26;
        }
    }
    const QString t = title();
    return t.size() < 100 && !ts_containsCJKCharacters(t) ? 40 : 36;
}

float TSPostView::textViewTopPadding() const
{
    // The wider gap needs all three: an opened article, Simplified Chinese as the reader's
    // language and a title with such characters.
    if (isSelected() && ts_currentUserPreferredLanguageIsSimplifiedChinese()
        && ts_containsCJKCharacters(title()))
        return 24;
    return 4;
}

// --- Texts --------------------------------------------------------------------------------------

QString TSPostView::postAttributionText() const
{
    const auto p = post();
    if (!p)
        return QString();
    QString text;
    // The site goes first, and fullText depends on that: it links the site's name only when the
    // attribution starts with it.
    if (shouldShowSiteAttribution() && !p->siteAttributionText().isEmpty())
        text += p->siteAttributionText();
    const QString author = p->authorDisplayName();
    // A longer author line is left out whole, not shortened. The limit itself is excluded: 49
    // characters pass and 50 do not.
    const int maxLength = p->contentServiceName() == QLatin1String("nytimes") ? 200 : 50;
    const auto primary = p->primarySourceItem();
    // An author already named by the primary source item is not repeated.
    if (shouldShowAuthorAttribution() && !author.isEmpty() && author.size() < maxLength
        && !(primary && primary->authorDisplayName() == author)) {
        if (!text.isEmpty())
            text += QStringLiteral(" / ");
        text += author;
    }
    return text;
}

std::uint32_t TSPostView::readingTimeMinutesForWordCount(std::uint32_t wordCount)
{
    // Zero stands for an unknown length; any other count gives at least one minute. With the
    // default rounding, halves go to the even number: 300 words give 2, and 500 words, 2.5, also
    // give 2.
    if (wordCount == 0)
        return 0;
    return std::max<std::uint32_t>(1, std::uint32_t(std::nearbyint(double(wordCount) / 200.0)));
}

const std::shared_ptr<TSAttributedText>& TSPostView::fullText()
{
    // The reference is to the member itself, so a caller that needs the text past a change of item
    // must copy the pointer.
    if (fullText_)
        return fullText_;
    const auto p = post();
    const auto textFont = excerptFontOfSize(excerptFontSize());
    const auto italicFont = italicExcerptFontOfSize(excerptFontSize());
    const auto color = TSColorPalette::textColor();
    std::shared_ptr<TSAttributedText> body;
    if (p)
        body = std::dynamic_pointer_cast<TSAttributedText>(
            p->copyAttributedTextWithFont(textFont, nullptr, italicFont, color, false));
    // Falls back to the plain text when the post gives no attributed text of this type, and to an
    // empty string without a post, so body can be used below.
    if (!body)
        body = TSAttributedText::attributedStringWithText(p ? p->text() : QString(), textFont, color);

    QString attribution = postAttributionText();
    // Two points smaller than the excerpt, or 12 when no excerpt font was found.
    const float attributionSize = textFont ? textFont->pointSize() - 2 : 12;
    const auto attributionFont = defaultFontOfSize(attributionSize, 2);
    const auto readingFont = defaultFontOfSize(attributionSize, 1);
    auto result = std::make_shared<TSAttributedText>();
    const bool hasBody = body->length() > 0;
    if (!attribution.isEmpty()) {
        // The site's name links to the author's section, unless that is the section being read.
        const QString site = p ? p->siteAttributionText() : QString();
        const auto link = p ? p->authorSectionLink() : nullptr;
        const auto readSection = feed() ? feed()->section() : nullptr;
        const QString linkURL = link ? link->showSectionURLString() : QString();
        // A non-empty linkURL implies that link is set, so its identifier can be read in the last
        // condition.
        if (!site.isEmpty() && attribution.startsWith(site) && !linkURL.isEmpty()
            && !(readSection && readSection->identifier() == link->identifier())) {
            result->appendString(site, attributionFont, TSColorPalette::tessaryLinkColor(), linkURL);
            // Only the site's name carries the link; the separator and the author after it stay in
            // the plain colour.
            result->appendString(attribution.mid(site.size()), attributionFont, color);
        } else {
            result->appendString(attribution, attributionFont, color);
        }
        const bool showReadingTime
            = p && platform::UserDefaults::standard()->boolForKey(QStringLiteral("ShowArticleReadingTime"));
        const std::uint32_t minutes = p ? readingTimeMinutesForWordCount(p->wordCount()) : 0;
        // Very short and very long readings are not announced. By the rounding above, this shows
        // the time for 501 to 11899 words. The no-break spaces keep number and words on one line.
        if (showReadingTime && minutes >= 3 && minutes <= 59) {
            result->appendString(QStringLiteral(" / "), attributionFont, color);
            result->appendString(QStringLiteral("%1\u00A0min\u00A0read").arg(minutes), readingFont, color);
        }
        // The bullet parts the attribution from the excerpt, so it is left out when no excerpt
        // follows.
        if (hasBody)
            result->appendString(QStringLiteral(" \u2022 "), attributionFont, color);
    } else if (hasBody && p
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("ShowArticleReadingTime"))) {
        // Without an attribution the reading time opens the text. This branch already requires a
        // body, so its bullet needs no test of its own.
        const std::uint32_t minutes = readingTimeMinutesForWordCount(p->wordCount());
        if (minutes >= 3 && minutes <= 59) {
            result->appendString(QStringLiteral("%1\u00A0min\u00A0read").arg(minutes), readingFont, color);
            result->appendString(QStringLiteral(" \u2022 "), attributionFont, color);
        }
    }
    result->appendAttributedString(*body);
    result->setLineHeightMultiple(excerptFontLineHeightMultiple());
    // Stored only once complete; setItem clears it when the item changes.
    fullText_ = result;
    return fullText_;
}

// --- Class questions ----------------------------------------------------------------------------

bool TSPostView::shouldUseFullPageLayoutForGalleryPost(const TSPost& post)
{
    // A gallery: at least three images, fewer than 150 characters and no site to credit.
    return post.allInlineImages().size() >= 3 && post.unsanitizedTextLength() < 150
        && post.siteAttributionText().isEmpty();
}

bool TSPostView::canUseFullPageLayoutForPost(const TSPost& post)
{
    // Galleries are accepted before the image checks, so neither the size nor the graphic test
    // applies to them.
    if (shouldUseFullPageLayoutForGalleryPost(post))
        return true;
    const auto image = post.inlineImage();
    if (!image || image->isGraphic() || post.disableFullBleed())
        return false;
    const auto original = image->originalSize();
    // Other posts need a picture with a longer side above 500 and at least 500 characters to fill
    // the rest of the page. A post of 300 characters therefore never qualifies, being too long for
    // a gallery and too short here.
    return std::max(original.width, original.height) > minimumLargerDimensionForFullPagePostLayout()
        && post.unsanitizedTextLength() >= 500;
}

platform::Rect TSPostView::imageFrameForFullPageImageOnLeftStyle(float ratio, const platform::Rect& frame)
{
    // The width that shows the picture whole at full height, held between half and two thirds of
    // the frame. In 1000 by 700, a ratio of 0.6 wants 420 and gets 500, while 1.5 wants 1050 and
    // gets 666.
    const float v = std::ceil(ratio * frame.size.height);
    const float most = std::floor(frame.size.width * 2 / 3);
    const float least = std::ceil(frame.size.width * 0.5f);
    const float width = v > most ? most : (v < least ? least : v);
    return platform::Rect(frame.origin.x, frame.origin.y, width, frame.size.height);
}

platform::Rect TSPostView::imageFrameForFullPageImageOnTopStyle(float ratio, const platform::Rect& frame)
{
    // The same idea for the height, held between two thirds and three quarters. In 1000 by 700, a
    // ratio of 2 gives 500, 1.5 wants 667 and gets 525, and 2.5 wants 400 and gets 467. An unknown
    // ratio of 0 asks for the full height and so ends at 525.
    const float v = ratio > 0 ? std::ceil(frame.size.width / ratio) : frame.size.height;
    const float most = std::floor(frame.size.height * 3 / 4);
    const float least = std::ceil(frame.size.height * 2 / 3);
    const float height = v > most ? most : (v < least ? least : v);
    return platform::Rect(frame.origin.x, frame.origin.y, frame.size.width, height);
}
