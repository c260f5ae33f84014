/*
 * Lays out a pagebox from its section group, whose render hint decides between list and grid, the
 * colours and the optional parts. Layout starts with one rectangle and cuts strips from it for
 * logo, title, link and more button, then fills the rest with section buttons until one does not
 * fit. A new group or a change in hidden magazines only asks for another layout. Taps arrive
 * through named actions and go to the delegate, except the link button, whose address is checked
 * and opened here.
 */
#include "toc/TSPageboxView.h"

#include "foundation/ColorUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/URLUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/LinkSchemes.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionLink.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "toc/TSPageBoxMoreButton.h"
#include "toc/TSPageboxListButton.h"
#include "toc/TSSectionTileButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr platform::ControlAction kTappedSectionButton { "tappedSectionButton:" };
constexpr platform::ControlAction kTappedProfileButton { "tappedProfileButton:" };
constexpr platform::ControlAction kPageboxMoreButtonTapped { "pageBoxMoreButtonTapped:" };
constexpr platform::ControlAction kLinkButtonTapped { "pageBoxLinkButtonTapped:" };
const QString kLinkService = QStringLiteral("twitter");
// Posted by the user model when every hidden magazine comes back.
const QString kUnhideAllMagazinesNotification
    = QStringLiteral("kTSUserDidUnhideAllMagazineIdentifiersNotification");

// Null when there is no manager, so callers test the result before using it.
std::shared_ptr<TSService> linkService()
{
    const auto manager = TSServiceManager::defaultManager();
    return manager ? manager->service(kLinkService) : nullptr;
}

std::shared_ptr<platform::Font> rowFont(float size, int weight)
{
    if (auto font = defaultFontOfSize(size, weight))
        return font;
    // The system font stands in when the wanted one is not available. It knows just two weights
    // here: 2 and 3 turn bold, 0 and 1 plain.
    return weight >= 2 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}

// The link style travels as the link button's context.
class LinkStyleBox : public platform::Object {
public:
    explicit LinkStyleBox(std::uint32_t style)
        : style(style)
    {
    }
    std::uint32_t style;
};

} // namespace

TSPageboxView::TSPageboxView(const platform::Rect& frame)
    : TSView(frame)
{
    // Layout attaches its buttons to these action names, so a handler has to be registered under
    // the same name its button uses.
    handle(kTappedSectionButton, [this](platform::Control* sender) { tappedSectionButton(sender); });
    handle(kTappedProfileButton, [this](platform::Control* sender) { tappedProfileButton(sender); });
    handle(kPageboxMoreButtonTapped, [this](platform::Control*) { pageBoxMoreButtonTapped(); });
    handle(kLinkButtonTapped, [this](platform::Control* sender) { pageBoxLinkButtonTapped(sender); });
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : { kTSUserDidHideMagazineIdentifierNotification,
             kUnhideAllMagazinesNotification, kTSUserDidUnhideMagazineIdentifierNotification })
        hiddenMagazineTokens_.push_back(center.addObserver(name, {}, [this](const platform::Notification&) {
            // The group caches which sections to display. The cache has to go before the layout,
            // or the buttons would be filled from the list made before the change.
            if (sectionGroup_)
                sectionGroup_->clearSectionsToDisplayCache();
            setNeedsLayout();
        }));
}

TSPageboxView::~TSPageboxView() = default;

void TSPageboxView::setSectionGroup(const std::shared_ptr<TSSectionGroup>& group)
{
    TS_ASSERT_MAIN_THREAD();
    if (group == sectionGroup_)
        return;
    sectionGroup_ = group;
    // The logo is built from the group's hint and kept between layouts, so it is dropped here to
    // let the next layout read the new group's.
    logoImage_.reset();
    setNeedsLayout();
}

platform::Value TSPageboxView::renderHint() const
{
    return sectionGroup_ ? sectionGroup_->pageboxRenderHint() : platform::Value();
}

TSPageboxView::Style TSPageboxView::style() const
{
    // A type other than these two, or no group at all, gives a list.
    const QString type = renderHint().value(QStringLiteral("type")).toString();
    return type == QStringLiteral("pageboxGrid") || type == QStringLiteral("pageboxProfile") ? Grid : List;
}

bool TSPageboxView::isProfileFirstPage() const
{
    // The hint's "style" entry is separate from the "type" entry that style() reads. Page index 0
    // is the first page, 1 and up are later pages.
    const auto hint = renderHint();
    return hint.value(QStringLiteral("style")).toString() == QStringLiteral("profile")
        && hint.value(QStringLiteral("pageIndex")).toUInt64() == 0;
}

bool TSPageboxView::isProfileLaterPage() const
{
    const auto hint = renderHint();
    return hint.value(QStringLiteral("style")).toString() == QStringLiteral("profile")
        && hint.value(QStringLiteral("pageIndex")).toUInt64() != 0;
}

platform::Color TSPageboxView::hintColor(const char* key, const platform::Color& fallback) const
{
    const QString text = renderHint().value(QString::fromLatin1(key)).toString();
    if (text.isEmpty())
        return fallback;
    // The hint comes from the service: a colour that does not read must not leave the text unpainted.
    return colorWithRGBHexString(text).value_or(fallback);
}

platform::Color TSPageboxView::pageboxBackgroundColor() const
{
    // A grid takes the palette colour whatever the hint says, and so does its title. The text,
    // highlight and divider colours below do not test the style, because layout uses them just for
    // lists.
    if (style() == Grid)
        return TSColorPalette::pageColor();
    return hintColor("backgroundColor", TSColorPalette::pageboxListBackgroundColor());
}

platform::Color TSPageboxView::pageboxTitleColor() const
{
    if (style() == Grid)
        return TSColorPalette::textColor();
    return hintColor("titleColor", TSColorPalette::pageboxListTitleColor());
}

platform::Color TSPageboxView::pageboxListTextColor() const
{
    return hintColor("textColor", TSColorPalette::pageboxListTextColor());
}

platform::Color TSPageboxView::pageboxListHighlightedTextColor() const
{
    return hintColor("highlightedTextColor", TSColorPalette::pageboxListHighlightedTextColor());
}

platform::Color TSPageboxView::pageboxListHighlightedBackgroundColor() const
{
    return hintColor("highlightedColor", TSColorPalette::pageboxListHighlightedBackgroundColor());
}

platform::Color TSPageboxView::pageboxListDividerColor() const
{
    return hintColor("dividerColor", TSColorPalette::pageboxListDividerColor());
}

bool TSPageboxView::shouldShowLinkButton() const
{
    return style() == List && renderHint().value(QStringLiteral("showLinkButton")).toBool();
}

bool TSPageboxView::isDefaultTwitterAppInstalled()
{
    const auto service = linkService();
    // Without a scheme there is nothing to ask the system about, so the app counts as not
    // installed.
    if (!service || service->defaultAppURLSchemeString().isEmpty())
        return false;
    return platform::Application::shared().canOpenURL(platform::URL(service->defaultAppURLSchemeString()));
}

TSPageboxView::LinkStyle TSPageboxView::linkButtonStyle() const
{
    if (!shouldShowLinkButton())
        return NoLink;
    // The hint's own link needs both a title and an address. With just one of them the choice
    // falls to the app: open it if it is installed, otherwise offer its download.
    const auto hint = renderHint();
    if (!hint.value(QStringLiteral("linkButtonTitle")).toString().isEmpty()
        && !hint.value(QStringLiteral("linkButtonURL")).toString().isEmpty())
        return CustomLink;
    return isDefaultTwitterAppInstalled() ? OpenAppLink : DownloadAppLink;
}

QString TSPageboxView::linkButtonTitle() const
{
    switch (linkButtonStyle()) {
    case CustomLink:
        return renderHint().value(QStringLiteral("linkButtonTitle")).toString();
    case OpenAppLink:
        return TSLocalizedStringForKey(QStringLiteral("PAGEBOX_TWITTER_BUTTON_OPEN"));
    case DownloadAppLink:
        return TSLocalizedStringForKey(QStringLiteral("PAGEBOX_TWITTER_BUTTON_DOWNLOAD"));
    case NoLink:
        break;
    }
    return QString();
}

QString TSPageboxView::linkButtonURLString() const
{
    // Follows the same cases as the title, so the two stay in step. A missing service gives an
    // empty string.
    const auto service = linkService();
    switch (linkButtonStyle()) {
    case CustomLink:
        return renderHint().value(QStringLiteral("linkButtonURL")).toString();
    case OpenAppLink:
        return service ? service->defaultAppURLSchemeString() : QString();
    case DownloadAppLink:
        return service ? service->defaultAppDownloadURLString() : QString();
    case NoLink:
        break;
    }
    return QString();
}

std::uint32_t TSPageboxView::columnCountForRect(const platform::Rect& rect) const
{
    // The set counts are for portrait and swap in landscape: 2 columns by 3 rows becomes 3 columns
    // by 2 rows. A count of 0 means not set.
    const bool portrait = TSSizeIsPortrait(rect);
    const std::uint32_t set = portrait ? portraitTileColumnCount_ : portraitTileRowCount_;
    if (set != 0)
        return set;
    const float tileWidth = isProfileFirstPage() ? kProfileGridTileWidth : kGridTileWidth;
    // Counts whole tiles: a rectangle 2.7 tiles wide gives 2 columns, one narrower than a tile
    // gives 0. The lower bound keeps a negative width out of the unsigned conversion.
    return std::uint32_t(std::max(0.0f, rect.width() / tileWidth));
}

std::uint32_t TSPageboxView::rowCountForRect(const platform::Rect& rect) const
{
    // Comes before the set counts, so the first profile page has a single row outside the phone
    // even when a count was set.
    if (!TSIsPhoneIdiom() && isProfileFirstPage())
        return 1;
    const bool portrait = TSSizeIsPortrait(rect);
    const std::uint32_t set = portrait ? portraitTileRowCount_ : portraitTileColumnCount_;
    if (set != 0)
        return set;
    return std::uint32_t(std::max(0.0f, rect.height() / kGridTileHeight));
}

void TSPageboxView::layoutSubviews()
{
    // The order of the steps matters: each part takes its space from r before the next is
    // measured, and the sections get what is left. Views are made when first needed and reused by
    // later passes, so the values set at creation stay while the view lives, and the ones set
    // outside those blocks are refreshed on each pass.
    TSView::layoutSubviews();
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    const bool phone = TSIsPhoneIdiom();
    const Style style = this->style();
    const auto hint = renderHint();
    const float c = contentInset_;
    const bool profileFirst = isProfileFirstPage();
    platform::Rect r = bounds();

    // 1. Background.
    if (!backgroundView_) {
        backgroundView_ = std::make_shared<platform::View>();
        backgroundView_->setUserInteractionEnabled(false);
        addSubview(backgroundView_);
    }
    backgroundView_->setBackgroundColor(pageboxBackgroundColor());
    backgroundView_->setFrame(bounds());

    // 2–4. Content rectangle and gap.
    if (style == List)
        r = platform::Rect(r.minX(), r.minY() + c, r.width(), std::max(0.0f, r.height() - 2 * c));
    if (profileFirst && phone) {
        // Taller screens get the smaller top margin. With an inset of 10 it is floor(1.5 * 10) =
        // 15 points above 480, otherwise 20; the other three sides get 10.
        const float m = platform::Screen::mainScreen().bounds().height() > 480 ? 1.5f : 2.0f;
        const float top = std::floor(m * c);
        r = platform::Rect(r.minX() + c, r.minY() + top, std::max(0.0f, r.width() - 2 * c),
            std::max(0.0f, r.height() - top - c));
    }
    // In a grid this is the space between tiles. In a list it is padding inside the row height, so
    // the rows themselves touch.
    const float g = style == List ? 20 : (profileFirst ? (phone ? 8 : 14) : 8);
    // Moves the top edge down and leaves the bottom where it is: taking 100 from a rectangle at 0
    // with height 400 gives one at 100 with height 300. Taking more than the height leaves it
    // empty, never negative.
    const auto takeTop = [&r](float amount) {
        r.origin.y += amount;
        r.size.height = std::max(0.0f, r.height() - amount);
    };

    // 5. Flags.
    const bool alwaysShowMore = hint.value(QStringLiteral("alwaysShowMore")).toBool();
    // The profile button and the more button exclude each other: when the profile button is shown,
    // the more button is not made.
    const bool showProfileButton
        = isProfileLaterPage() && sectionGroup_ && sectionGroup_->profileSectionLink();
    const bool showMore
        = !showProfileButton && sectionGroup_ && (sectionGroup_->sidebarRenderHint() || alwaysShowMore);

    // 6. More button.
    if (showMore) {
        if (!moreButton_) {
            moreButton_ = TSPageBoxMoreButton::moreButton();
            moreButton_->setHitOutset(c);
            moreButton_->addTarget(self, kPageboxMoreButtonTapped, platform::ControlEventTouchUpInside);
            if (style == List) {
                moreButton_->setMoreTitleColor(pageboxListTextColor(), platform::ControlStateNormal);
                moreButton_->setMoreTitleColor(
                    pageboxListHighlightedTextColor(), platform::ControlStateHighlighted);
            }
            moreButton_->setBackgroundColor(pageboxBackgroundColor());
            addSubview(moreButton_);
        }
        // Sized now but placed later: a grid title needs this width to leave room, while the
        // button's own position depends on the title and the link button.
        moreButton_->sizeToFit();
    } else if (moreButton_) {
        moreButton_->removeFromSuperview();
        moreButton_.reset();
    }

    // 7. Logo.
    if (style == List && !logoImage_)
        logoImage_ = TSRemoteImage::remoteImageFromDictionary(hint.value(QStringLiteral("logoImage")));
    // When the hint yields no picture there is no logo view, and the title step below shows the
    // name instead.
    if (style == List && logoImage_) {
        if (!logoImageView_) {
            logoImageView_ = TSImageView::create();
            logoImageView_->setDelegate(std::weak_ptr<TSImageViewDelegate>(sharedFrom(this)));
            logoImageView_->setShowsBackgroundView(false);
            logoImageView_->setActivityIndicatorStyle(2);
            logoImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFit);
            addSubview(logoImageView_);
        }
        if (logoImageView_->image() != logoImage_)
            logoImageView_->setImage(logoImage_);
        // A logo whose size is not known takes the whole box of 110 points, so the space below it
        // is still settled in this pass.
        const platform::Size original = logoImage_->originalSize();
        const platform::Rect box(r.minX() + c, r.minY(), std::max(0.0f, r.width() - 2 * c), 110);
        const platform::Rect logo = original.width > 0 && original.height > 0
            ? TSRectScaledToFitRect(platform::Rect({}, original), box, FLT_MAX, true, false)
            : box;
        logoImageView_->setFrame(logo);
        // Rounded up and followed by 16 points: a logo 74.2 high takes 75 + 16 = 91.
        takeTop(std::ceil(logo.height()) + 16);
    } else if (logoImageView_) {
        logoImageView_->removeFromSuperview();
        logoImageView_.reset();
    }

    // 8. Profile button: the group's profile in place of a title on its later pages.
    if (showProfileButton) {
        if (!profileButton_) {
            profileButton_ = std::make_shared<TSButton>();
            profileButton_->addTarget(self, kTappedProfileButton, platform::ControlEventTouchUpInside);
            profileButton_->setTitleColor(pageboxTitleColor(), platform::ControlStateNormal);
            addSubview(profileButton_);
        }
        const auto link = sectionGroup_->profileSectionLink();
        // The tap handler reads the link back from the context, so it is renewed on each pass
        // together with the title.
        profileButton_->setContext(link);
        profileButton_->setTitle(link->displayName(), platform::ControlStateNormal);
        const platform::Size size = profileButton_->sizeThatFits({ r.width(), 1024 });
        profileButton_->setFrame(
            platform::Rect(r.minX(), r.minY(), std::min(size.width, r.width()), size.height));
        // The button's height plus 4 points: with r at 20 and a button 30 high, 50 + 4 - 20 = 34.
        takeTop(profileButton_->frame().maxY() + 4 - r.minY());
    } else if (profileButton_) {
        profileButton_->removeFromSuperview();
        profileButton_.reset();
    }

    // 9. Title.
    const QString name = sectionGroup_ ? sectionGroup_->displayName() : QString();
    // A logo or a profile button takes the title's place. Both steps have to run before this one,
    // since the test is whether their views exist.
    if (!name.isEmpty() && !logoImageView_ && !profileButton_) {
        if (!titleLabel_) {
            titleLabel_ = std::make_shared<platform::Label>();
            const float size = profileFirst ? (phone ? 16 : 20) : (style == List ? 24 : 20);
            titleLabel_->setFont(rowFont(size, 2));
            titleLabel_->setTextColor(pageboxTitleColor());
            titleLabel_->setBackgroundColor(backgroundView_->backgroundColor());
            titleLabel_->setAdjustsFontSizeToFitWidth(true);
            titleLabel_->setBaselineAdjustment(platform::BaselineAdjustment::AlignCenters);
            addSubview(titleLabel_);
        }
        titleLabel_->setText(name);
        if (style == List) {
            const float width = std::max(0.0f, r.width() - 2 * c);
            const platform::Size size = titleLabel_->sizeThatFits({ width, 1024 });
            // Raises the title by a fifth of the inset, rounded upwards on the screen: an inset of
            // 12 gives floor(-2.4) = -3.
            titleLabel_->setFrame(platform::Rect(r.minX() + c, r.minY() + std::floor(-0.2f * c),
                std::min(size.width, width), std::ceil(size.height)));
        } else {
            // The more button shares the title's line in a grid: with 300 points and a button 60
            // wide, the title may take 230.
            const float width
                = std::max(0.0f, r.width() - (moreButton_ ? moreButton_->frame().width() + 10 : 0));
            const platform::Size size = titleLabel_->sizeThatFits({ width, 1024 });
            titleLabel_->setFrame(
                platform::Rect(r.minX(), r.minY(), std::min(size.width, width), std::ceil(size.height)));
        }
        // Measured from the title's real lower edge, so the raise in a list is not counted as used
        // space. A title 29 high and raised by 2 takes 27 + 16 = 43.
        takeTop(titleLabel_->frame().maxY() - r.minY() + (style == List ? 16 : 10));
    } else if (titleLabel_) {
        titleLabel_->removeFromSuperview();
        titleLabel_.reset();
    }

    // 10. Link button.
    const bool showLink = shouldShowLinkButton();
    if (showLink) {
        if (!linkButton_) {
            linkButton_ = std::make_shared<TSPaperButton>();
            linkButton_->setStyle(1);
            linkButton_->addTarget(self, kLinkButtonTapped, platform::ControlEventTouchUpInside);
            addSubview(linkButton_);
        }
        linkButton_->setTitle(linkButtonTitle(), platform::ControlStateNormal);
        // Keeps the style this title was made for, so that a tap can be logged as opening or
        // downloading the app.
        linkButton_->setContext(std::make_shared<LinkStyleBox>(linkButtonStyle()));
        linkButton_->setTitleColor(pageboxListTextColor(), platform::ControlStateNormal);
        linkButton_->setTitleColor(pageboxListHighlightedTextColor(), platform::ControlStateHighlighted);
        linkButton_->sizeToFit();
        const float height = linkButton_->frame().height();
        linkButton_->setFrame(
            platform::Rect(r.minX() + c, r.maxY() - height, std::max(0.0f, r.width() - 2 * c), height));
        // The link button sits at the bottom, so the height shrinks and the top stays. The further
        // inset keeps the content above clear of it.
        r.size.height = std::max(0.0f, r.height() - height - c);
    }
    // Unlike the other optional parts, this button is hidden and kept when it is not wanted.
    if (linkButton_)
        linkButton_->setHidden(!showLink);

    // 11. More button placement.
    if (moreButton_) {
        const platform::Size size = moreButton_->frame().size;
        // In a list the button takes a strip at the bottom, above any link button. In a grid it is
        // centred on the title's line, or put at the top without a title, and takes no height from
        // the tiles.
        if (style == List) {
            moreButton_->setFrame(
                platform::Rect(r.minX() + c, r.maxY() - size.height, size.width, size.height));
            r.size.height = std::max(0.0f, r.height() - size.height - c);
        } else {
            const float y = titleLabel_ ? titleLabel_->frame().midY() - size.height / 2 : r.minY();
            moreButton_->setFrame(platform::Rect(r.maxX() - size.width, y, size.width, size.height));
        }
    }

    // 12–14. Grid dimensions, fonts and cell size.
    const std::uint32_t columns = columnCountForRect(r);
    const std::uint32_t rows = rowCountForRect(r);
    const float textSize = textFontSize();
    const auto textFont = rowFont(textSize, TSMainScreenScale() <= 1.5f ? 1 : 0);
    const auto boldFont = rowFont(textSize, 3);
    float rowHeight = 0, tileWidth = 0, tileHeight = 0;
    if (style == List) {
        rowHeight = std::floor(g + textFont->lineHeight());
    } else if (columns > 0 && rows > 0) {
        // Points kept free below the tiles on the first profile page.
        const float o = profileFirst ? (phone ? 8 : 2) : 0;
        // Rounding down keeps a full row inside the rectangle: 320 points, 3 columns and a gap of
        // 8 give (320 - 16) / 3 = 101.3, so 101, and the row ends at 319. Rounding up could push
        // the last tile past the edge and end the loop below too early.
        tileWidth = std::floor((r.width() - g * float(columns - 1)) / float(columns));
        tileHeight = std::floor((r.height() - o - g * float(rows - 1)) / float(rows));
    }

    // 15. Sections, with authors named when they differ.
    const auto sections = sectionGroup_ ? sectionGroup_->sectionsToDisplayWithFolders(false)
                                        : std::vector<std::shared_ptr<TSSection>>();
    // A set counts equal names once, so tiles name their authors only when at least two different
    // names occur.
    std::set<QString> authors;
    for (const auto& section : sections) {
        const auto author = section ? section->author() : nullptr;
        if (author && !author->displayName().isNull())
            authors.insert(author->displayName());
    }
    const bool showAuthors = authors.size() > 1;

    // 16. Section buttons, reused by index, until one does not fit.
    std::size_t visible = sections.size();
    // A grid too small for a single tile shows none rather than dividing by a zero count.
    if (style == Grid && (columns == 0 || rows == 0))
        visible = 0;
    // A more or link button has already left an inset above itself. A list with neither keeps that
    // space here: a lower edge at 400 and an inset of 10 give 390.
    const float limit = r.maxY() - (style == List && !moreButton_ && !showLink ? c : 0);
    for (std::size_t i = 0; i < visible; ++i) {
        const auto& section = sections[i];
        std::shared_ptr<TSButton> button;
        if (i < sectionButtons_.size()) {
            button = sectionButtons_[i];
        } else {
            if (style == List) {
                auto row = std::make_shared<TSPageboxListButton>();
                // The selected section's row is bold and disabled, so it cannot be tapped. This is
                // decided when the row is made.
                const bool selected = selectedSection_ && section && section->isEqual(*selectedSection_);
                row->titleLabel()->setFont(selected ? boldFont : textFont);
                row->setEnabled(!selected);
                row->setUnhighlightedBackgroundColor(pageboxBackgroundColor());
                row->setHighlightedBackgroundColor(pageboxListHighlightedBackgroundColor());
                row->setDividerColor(pageboxListDividerColor());
                row->setTitleColor(pageboxListTextColor(), platform::ControlStateNormal);
                row->setTitleColor(pageboxListHighlightedTextColor(), platform::ControlStateHighlighted);
                button = row;
            } else {
                auto tile = std::make_shared<TSSectionTileButton>();
                tile->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
                button = tile;
            }
            button->addTarget(self, kTappedSectionButton, platform::ControlEventTouchUpInside);
            sectionButtons_.push_back(button);
            addSubview(button);
        }
        platform::Rect frame;
        // Tests what the button is and not the current style, because a reused button keeps the
        // type it was made with.
        if (auto* row = dynamic_cast<TSPageboxListButton*>(button.get())) {
            row->setSection(section);
            // Each row draws its top line, which also closes the row above. The last row gets its
            // bottom line back once the trimming is done.
            row->setHideBottomDivider(true);
            row->setShouldShowImage(hint.value(QStringLiteral("showImages")).toBool());
            row->setContentEdgeInsets({ 0, c, 0, c });
            frame = platform::Rect(r.minX(), r.minY() + rowHeight * float(i), r.width(), rowHeight);
        } else if (auto* tile = dynamic_cast<TSSectionTileButton*>(button.get())) {
            tile->setCanShowAddButton(false);
            tile->setSection(section);
            tile->setBackgroundColor(backgroundColor());
            tile->setShouldShowAuthor(showAuthors);
            if (profileFirst) {
                tile->setShouldShowMetricLabel(true);
                tile->setUseHighlightView(false);
                if (phone)
                    tile->setTitleFontSize(13);
                else
                    tile->setShouldShowBottomDescription(true);
            }
            // Fills row by row: with 3 columns, index 4 goes to column 1 of row 1, counted from 0.
            frame = platform::Rect(r.minX() + (g + tileWidth) * float(i % columns),
                r.minY() + (g + tileHeight) * float(i / columns), tileWidth, tileHeight);
        }
        button->setFrame(frame);
        // This button is already a subview, so it is left out by count and removed by the trimming
        // below. With 2 rows of 96 and a gap of 8 in 200 points, a third row would end at 304 and
        // stops the loop here.
        if (frame.maxY() > limit || frame.maxX() > r.maxX()) {
            visible = i;
            break;
        }
    }
    const bool overflowed = visible < sections.size();

    // 17. Trim what is no longer shown.
    while (sectionButtons_.size() > visible) {
        sectionButtons_.back()->removeFromSuperview();
        sectionButtons_.pop_back();
    }

    // 18–20.
    if (style == List && !sectionButtons_.empty()) {
        // Has to follow the trimming, or the line could go to a row that is about to be removed.
        if (auto* last = dynamic_cast<TSPageboxListButton*>(sectionButtons_.back().get()))
            last->setHideBottomDivider(false);
    }
    if (moreButton_) {
        // The button's space was reserved before the number of fitting sections was known, so it
        // is hidden here, not removed, when nothing overflowed.
        moreButton_->setHidden(!(overflowed || alwaysShowMore));
        if (!moreButton_->isHidden() && showLink && !sectionButtons_.empty()) {
            platform::Rect frame = moreButton_->frame();
            // With a link button at the bottom, the more button moves up to follow the rows: a
            // last row ending at 300 puts it at 320.
            frame.origin.y = sectionButtons_.back()->frame().maxY() + g;
            moreButton_->setFrame(frame);
        }
    }

    // 21.
    sendSubviewToBack(backgroundView_.get());
}

std::vector<platform::View*> TSPageboxView::accessibleElements() const
{
    // Listed from top to bottom as a list reads. The pointers do not own the views, and a later
    // layout may remove some of them, so callers should not keep them.
    std::vector<platform::View*> elements;
    if (titleLabel_)
        elements.push_back(titleLabel_.get());
    if (profileButton_)
        elements.push_back(profileButton_.get());
    for (const auto& button : sectionButtons_)
        elements.push_back(button.get());
    if (moreButton_)
        elements.push_back(moreButton_.get());
    return elements;
}

void TSPageboxView::tappedSectionButton(platform::Control* sender)
{
    // Holds the view for the length of the call, since the delegate may let go of it in response.
    // The profile and more handlers do the same.
    auto self = sharedFrom(this);
    std::shared_ptr<TSSection> section;
    // Tiles and rows carry their section themselves; a plain button is expected to have it as its
    // context.
    if (auto* tile = dynamic_cast<TSSectionTileButton*>(sender))
        section = tile->section();
    else if (auto* row = dynamic_cast<TSPageboxListButton*>(sender))
        section = row->section();
    else if (auto* button = dynamic_cast<TSButton*>(sender))
        section = std::dynamic_pointer_cast<TSSection>(button->context());
    if (!section)
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't get section for tapped pagebox view."));
    if (const auto delegate = delegate_.lock())
        delegate->didTapShowSection(*this, section);
}

void TSPageboxView::tappedProfileButton(platform::Control* sender)
{
    auto self = sharedFrom(this);
    auto* button = dynamic_cast<TSButton*>(sender);
    // Layout stored the link as the button's context; a context of another type gives null here.
    const auto link = button ? std::dynamic_pointer_cast<TSSectionLink>(button->context()) : nullptr;
    if (!link)
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't get profile section for pagebox profile button"));
    if (const auto delegate = delegate_.lock())
        delegate->didTapShowProfileSection(*this, link);
}

void TSPageboxView::pageBoxMoreButtonTapped()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->didTapMoreButton(*this);
}

void TSPageboxView::pageBoxLinkButtonTapped(platform::Control* sender)
{
    auto* button = dynamic_cast<TSButton*>(sender);
    const auto box = button ? std::dynamic_pointer_cast<LinkStyleBox>(button->context()) : nullptr;
    const std::uint32_t style = box ? box->style : 0;
    // Only the two app links are logged, not a link from the hint. This happens before the address
    // is checked, so the event records the tap and not a successful opening.
    if (style == OpenAppLink || style == DownloadAppLink) {
        if (auto event = TSUsageFactoryV2::tapThirdPartyDownloadOrOpenButtonEventForService(kLinkService,
                style == OpenAppLink ? QStringLiteral("open_app") : QStringLiteral("download_app"),
                QStringLiteral("pagebox"), QStringLiteral("section")))
            TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
    }
    const QString urlString = linkButtonURLString();
    // The address comes from the service: only web and mail links, or the linked app's own scheme
    // as the service catalogue declares it, are handed to the system.
    bool allowed = ts_isAllowedLinkURL(urlString);
    if (!allowed && style == OpenAppLink) {
        const auto service = linkService();
        // The whole string has to equal the declared one; an address that merely begins with the
        // app's scheme is refused.
        allowed = service && !urlString.isEmpty() && urlString == service->defaultAppURLSchemeString();
    }
    if (!allowed) {
        TS_LOG_WARNING(QStringLiteral("Pagebox link refused: not a link that may be opened"));
        return;
    }
    platform::Application::shared().openURL(safeURLWithString(urlString));
}

std::optional<float> TSPageboxView::maxScaleFactorForImageView(TSImageView& view, float suggestedScaleFactor)
{
    // The logo gets a limit of 1 in place of the suggested factor; another image view gets the
    // suggestion back unchanged.
    return &view == logoImageView_.get() ? 1.0f : suggestedScaleFactor;
}
