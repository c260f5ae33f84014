#include "toc/TSSectionCoverView.h"

#include "items/TSSocialFormatter.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "platform/base/Bundle.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace {

bool defaultsFlag(const char* key)
{
    return platform::UserDefaults::standard()->boolForKey(QString::fromLatin1(key));
}

std::shared_ptr<platform::Font> coverFont(float size, int weight, bool fixed = false)
{
    const float pointSize = fixed ? size
                                  : TSSectionCoverView::standardIncreasedFontSizeWithFontSize(
                                      size, TSPreferences::sharedInstance()->textSize());
    if (auto font = defaultFontOfSize(pointSize, weight))
        return font;
    return weight >= 2 ? platform::Font::boldSystemFont(pointSize) : platform::Font::systemFont(pointSize);
}

std::shared_ptr<platform::Font> headlineFont(float size)
{
    const float pointSize = TSSectionCoverView::standardIncreasedFontSizeWithFontSize(
        size, TSPreferences::sharedInstance()->textSize());
    if (auto font = headlineFontOfSize(pointSize))
        return font;
    return coverFont(size, 3);
}

float byIdiom(float tablet, float phone)
{
    return TSIsPhoneIdiom() ? phone : tablet;
}

} // namespace

std::shared_ptr<TSSectionCoverView> TSSectionCoverView::create(const std::shared_ptr<TSSectionCover>& cover)
{
    if (!cover) {
        TS_ASSERTION_FAILURE(QStringLiteral("sectionCover must not be nil!"));
        return nullptr;
    }
    return std::make_shared<TSSectionCoverView>(cover);
}

TSSectionCoverView::TSSectionCoverView(std::shared_ptr<TSSectionCover> cover)
    : platform::View(platform::Rect())
{
    registerActions();
    setSectionCover(cover);
}

TSSectionCoverView::~TSSectionCoverView() = default;

void TSSectionCoverView::setSectionCover(const std::shared_ptr<TSSectionCover>& cover)
{
    TS_ASSERT_MAIN_THREAD();
    if (cover == sectionCover_)
        return;
    sectionCover_ = cover;
    if (sectionCover_ && sectionCover_->canShareLink())
        TS_ASSERTION_FAILURE(QStringLiteral("Section covers should be incapable of sharing links"));
    observeCover();
    dropInsideContainers();
    dropContributorAvatars();
    forceRelayout();
}

void TSSectionCoverView::observeCover()
{
    performedToken_ = {};
    removedToken_ = {};
    if (!sectionCover_)
        return;
    const auto socialItem = sectionCover_->socialActionItem();
    if (!socialItem)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto callback
        = [this](const platform::Notification& notification) { socialStateChanged(notification); };
    performedToken_ = center.addObserver(kTSSocialActionPerformedNotification, socialItem.get(), callback);
    removedToken_ = center.addObserver(kTSSocialActionRemovedNotification, socialItem.get(), callback);
}

void TSSectionCoverView::socialStateChanged(const platform::Notification& notification)
{
    if (sectionCover_ && notification.sender() && notification.sender() == sectionCover_->socialActionItem())
        forceRelayout();
}

void TSSectionCoverView::forceRelayout()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

void TSSectionCoverView::modelDidChange(const QString& key)
{
    TS_ASSERT_MAIN_THREAD();
    if (key == QStringLiteral("section"))
        observeCover();
    if (key == QStringLiteral("mainItem") || key == QStringLiteral("featuredItems"))
        dropInsideContainers();
    if (key == QStringLiteral("magazineContributors") || key == QStringLiteral("section"))
        dropContributorAvatars();
    forceRelayout();
    setNeedsSnapshot(this);
}

void TSSectionCoverView::dropInsideContainers()
{
    for (auto& [item, container] : insideContainers_)
        container->removeFromSuperview();
    insideContainers_.clear();
    hasInsideContainers_ = false;
}

void TSSectionCoverView::dropContributorAvatars()
{
    for (auto& avatar : contributorAvatarViews_)
        avatar->removeFromSuperview();
    contributorAvatarViews_.clear();
    authorDisplayNameAttributedString_.reset();
}

std::shared_ptr<platform::Object> TSSectionCoverView::coverImage()
{
    if (const auto image = sectionCover_ ? sectionCover_->contentImage() : nullptr) {
        fallbackCoverImage_.reset();
        return image;
    }
    if (!fallbackCoverImage_) {
        const QString path = platform::Bundle::mainBundle()->pathForResource(
            QStringLiteral("empty-page-background"), QStringLiteral("jpg"));
        if (!path.isEmpty())
            fallbackCoverImage_ = platform::Image::createWithContentsOfFile(path);
    }
    return fallbackCoverImage_;
}

bool TSSectionCoverView::hasRemoteCoverImage()
{
    const auto image = coverImage();
    return image && !std::dynamic_pointer_cast<platform::Image>(image);
}

std::shared_ptr<TSItem> TSSectionCoverView::primaryAuthorItem() const
{
    return sectionCover_ ? sectionCover_->primarySourceItem() : nullptr;
}

std::shared_ptr<TSItem> TSSectionCoverView::authoredItemToDisplayForTapOnSubview(platform::View* view) const
{
    if (!view)
        return nullptr;
    if (authorAvatarView_ && view->isDescendantOfView(authorAvatarView_.get()))
        return primaryAuthorItem();
    for (const auto& avatar : contributorAvatarViews_) {
        if (view->isDescendantOfView(avatar.get())) {
            const auto link = std::dynamic_pointer_cast<TSSectionLink>(avatar->context());
            return link ? link->authoredItem() : nullptr;
        }
    }
    return nullptr;
}

std::shared_ptr<TSItem> TSSectionCoverView::coverItemToSelectForTapOnSubview(platform::View* view) const
{
    for (const auto& item : insideItems()) {
        if (view && insideItemContainerViewForItem(item.get()) == view)
            return item;
    }
    return nullptr;
}

// Content questions.

bool TSSectionCoverView::shouldShowTitle() const
{
    return sectionCover_ && !sectionCover_->contentTitle().isEmpty();
}

bool TSSectionCoverView::shouldShowContributors() const
{
    const auto section = sectionCover_ ? sectionCover_->section() : nullptr;
    return section && !section->magazineContributors().empty() && !sectionCover_->hideContributors();
}

bool TSSectionCoverView::shouldShowAuthorAvatarView() const
{
    return shouldShowTitle() && (sectionCover_->authorImage() || shouldShowContributors());
}

bool TSSectionCoverView::shouldShowAuthorNameText()
{
    return !authorDisplayNameText().isEmpty();
}

bool TSSectionCoverView::shouldShowMetricStrings()
{
    return !metricString().isEmpty() && shouldShowAuthorNameText();
}

bool TSSectionCoverView::shouldShowLikeButton() const
{
    const auto item = sectionCover_ ? sectionCover_->socialActionItem() : nullptr;
    return item && item->canLike() && !defaultsFlag("DisableMagazineLikes");
}

bool TSSectionCoverView::shouldSelectLikeButton() const
{
    const auto item = sectionCover_ ? sectionCover_->socialActionItem() : nullptr;
    return item && item->isLikedByUser(TSUser::currentUser());
}

bool TSSectionCoverView::shouldShowLikeCountButton() const
{
    return !likeCountButtonText().isEmpty() && !defaultsFlag("DisableMagazineLikes");
}

bool TSSectionCoverView::shouldShowCommentButton() const
{
    return defaultsFlag("DebugEnableMagazineConversations");
}

// Texts.

QString TSSectionCoverView::authorDisplayNameText()
{
    if (!sectionCover_)
        return QString();
    if (shouldShowContributors()) {
        const auto font = authorDisplayNameFont();
        const platform::Size size { authorDisplayNameMaxWidth(), 2 * font->lineHeight() };
        return TSSocialFormatter::sectionCoveryBylineStringForSectionCover(*sectionCover_, font, size);
    }
    if (!sectionCover_->authorDisplayName().isEmpty())
        return platform::format(TSLocalizedStringForKey(QStringLiteral("SECTION_COVER_BY_X_SINGULAR_FORMAT")),
            sectionCover_->authorDisplayName());
    return QString();
}

std::shared_ptr<TSAttributedText> TSSectionCoverView::authorDisplayNameAttributedString()
{
    if (authorDisplayNameAttributedString_ || !shouldShowAuthorNameText())
        return authorDisplayNameAttributedString_;
    const QString text = authorDisplayNameText();
    QString link;
    if (shouldShowContributors())
        link = kShowContributorsURL;
    else if (primaryAuthorItem())
        link = kShowAuthorPopoverURL;
    const platform::Color white = platform::Color::white(1);
    TSAttributedText::URLsForRanges links;
    if (!link.isEmpty())
        links[{ 0, int(text.size()) }] = link;
    auto string = TSAttributedText::attributedStringWithText(text, links, white, white);
    string->setFont(authorDisplayNameFont(), platform::Range { 0, text.size() });
    authorDisplayNameAttributedString_ = string;
    return string;
}

QString TSSectionCoverView::metricString() const
{
    const auto section = sectionCover_ ? sectionCover_->section() : nullptr;
    if (!section)
        return QString();
    QStringList lines;
    // Held here: the loop must not walk the elements of a value already gone.
    const auto metrics = section->magazineMetricStrings();
    for (const auto& line : metrics.elements())
        lines << line.toString();
    return lines.join(QLatin1Char('\n'));
}

QString TSSectionCoverView::likeCountButtonText() const
{
    const auto item = sectionCover_ ? sectionCover_->socialActionItem() : nullptr;
    const std::uint32_t count = item ? item->likeCount() : 0;
    if (count == 0)
        return QString();
    return platform::format(
        TSLocalizedStringForKey(count == 1 ? QStringLiteral("LIKED_THIS_INLINE_N_PERSON_FORMAT")
                                           : QStringLiteral("LIKED_THIS_INLINE_N_PEOPLE_FORMAT")),
        count);
}

QString TSSectionCoverView::commentButtonText() const
{
    const auto item = sectionCover_ ? sectionCover_->socialActionItem() : nullptr;
    const std::uint32_t count = item ? item->commentCount() : 0;
    if (count == 0)
        return TSLocalizedStringForKey(QStringLiteral("COMMENTS_VIEW_HEADER_COMMENTS"));
    return platform::format(
        TSLocalizedStringForKey(count == 1 ? QStringLiteral("COMMENT_SINGLE_INLINE_FORMAT")
                                           : QStringLiteral("COMMENTS_MULTIPLE_INLINE_FORMAT")),
        count);
}

QString TSSectionCoverView::coverPhotoAttributionText() const
{
    if (!sectionCover_)
        return QString();
    const auto mainItem = sectionCover_->mainItem();
    const auto picture = sectionCover_->contentImage();
    QString text;
    if (const auto post = std::dynamic_pointer_cast<TSPost>(mainItem))
        text = post->imageAttribution();
    if (text.isEmpty() && picture)
        text = picture->attributionText();
    if (text.isEmpty() && mainItem) {
        if (std::dynamic_pointer_cast<TSSectionItem>(mainItem)) {
            const QString host = picture
                ? hostWithoutSubdomain(platform::URL(picture->largestAvailableURLString()))
                : QString();
            const QString cdnHost = TSPreferences::sharedInstance()->CDNHost().toString();
            if (host != cdnHost)
                text = host;
        } else {
            text = mainItem->siteAttributionText();
        }
    }
    // With topics the credit sits under a heading of its own.
    if (text.isEmpty() || shouldShowTopics())
        return text;
    return platform::format(
        TSLocalizedStringForKey(QStringLiteral("SECTION_COVER_PHOTO_ATTRIBUTION_FORMAT")), text);
}

bool TSSectionCoverView::shouldShowTopics() const
{
    return sectionCover_ && !sectionCover_->topicSections().empty() && !TSIsPhoneIdiom()
        && defaultsFlag("DebugShowMagazineTopics");
}

QString TSSectionCoverView::topicsText() const
{
    QStringList names;
    if (sectionCover_) {
        for (const auto& topic : sectionCover_->topicSections()) {
            if (topic)
                names << topic->displayName();
        }
    }
    return names.join(QStringLiteral(", "));
}

namespace {

std::shared_ptr<TSAttributedText> spacedHeading(const QString& text)
{
    auto string = TSAttributedText::attributedStringWithText(
        text, TSSectionCoverView::topicsFont(), platform::Color::white(1));
    string->setKern(2);
    return string;
}

} // namespace

std::shared_ptr<TSAttributedText> TSSectionCoverView::topicsHeaderAttributedText()
{
    return spacedHeading(topicsHeaderText());
}

std::shared_ptr<TSAttributedText> TSSectionCoverView::coverPhotoHeaderAttributedText()
{
    return spacedHeading(coverPhotoHeaderText());
}

std::vector<std::shared_ptr<TSItem>> TSSectionCoverView::insideItems() const
{
    if (!sectionCover_)
        return {};
    auto items = sectionCover_->featuredItems();
    if (const auto main = sectionCover_->mainItem(); main && !main->contentTitle().isEmpty()) {
        std::erase(items, main);
        items.insert(items.begin(), main);
    }
    if (items.size() > insideItemsMaxCount())
        items.resize(insideItemsMaxCount());
    return items;
}

std::uint32_t TSSectionCoverView::insideItemsMaxCount()
{
    if (!TSIsPhoneIdiom())
        return 3;
    return platform::Screen::mainScreen().bounds().height() > 480 ? 2 : 1;
}

platform::Color TSSectionCoverView::primaryColor()
{
    return platform::Color::rgb(0.906f, 0.678f, 0.133f, 1);
}

// Sizes and fonts.

float TSSectionCoverView::authorAvatarWidth()
{
    return byIdiom(42, 32);
}

float TSSectionCoverView::authorAvatarHitOutset() const
{
    return shouldShowContributors() ? 4 : byIdiom(18, 14);
}

float TSSectionCoverView::authorDisplayNameMaxWidth()
{
    return byIdiom(360, 260);
}

float TSSectionCoverView::authorSummaryDividerViewWidth() const
{
    if (shouldShowContributors())
        return 4 * authorAvatarWidth() + 3 * authorAvatarRightMargin();
    const float x = dividerView_ ? dividerView_->frame().minX() : contentFrame_.minX();
    const float w = authorDisplayNameLabel_ ? authorDisplayNameLabel_->frame().maxX() - x : 170;
    const float h = std::floor(bounds().width() / 2);
    return w > h ? h : std::max(w, 170.0f);
}

float TSSectionCoverView::standardIncreasedFontSizeWithFontSize(float size, std::int32_t textSize)
{
    if (textSize == 1)
        return size + 2;
    if (textSize == 2)
        return size + 4;
    return size;
}

std::shared_ptr<platform::Font> TSSectionCoverView::titleFont()
{
    return headlineFont(byIdiom(72, 34));
}

std::shared_ptr<platform::Font> TSSectionCoverView::summaryFont()
{
    return coverFont(byIdiom(22, 16), 2);
}

std::shared_ptr<platform::Font> TSSectionCoverView::metricStringsFont()
{
    return coverFont(byIdiom(18, 12), 1);
}

std::shared_ptr<platform::Font> TSSectionCoverView::authorDisplayNameFont() const
{
    return shouldShowContributors() ? metricStringsFont() : coverFont(byIdiom(22, 16), 2);
}

std::shared_ptr<platform::Font> TSSectionCoverView::insideFont()
{
    return coverFont(byIdiom(18, 12), 2);
}

std::shared_ptr<platform::Font> TSSectionCoverView::teaserFontInsideViewsShown(bool shown)
{
    return coverFont(shown ? byIdiom(16, 12) : byIdiom(18, 14), 2);
}

std::shared_ptr<platform::Font> TSSectionCoverView::insideItemTitleFontIsMainItem(bool main)
{
    return headlineFont(TSIsPhoneIdiom() ? 16 : (main ? 30 : 24));
}

std::shared_ptr<platform::Font> TSSectionCoverView::insideItemAttributionFont()
{
    return coverFont(byIdiom(16, 12), 2);
}

std::shared_ptr<platform::Font> TSSectionCoverView::topicsFont()
{
    return coverFont(14, 2, true);
}

std::shared_ptr<platform::Font> TSSectionCoverView::coverPhotoAttributionButtonFont() const
{
    return shouldShowTopics() ? topicsFont() : coverFont(12, 2, true);
}

// Actions.

void TSSectionCoverView::shareButtonTapped(platform::Control* sender)
{
    if (const auto delegate = delegate_.lock())
        delegate->showShareActionsFromRect(*this, sender ? sender->frame() : platform::Rect());
}

void TSSectionCoverView::likeButtonTapped(platform::Control* sender)
{
    // Start above this view so that its own handler is not found again.
    const auto& action = shouldSelectLikeButton() ? kTSUnlikeButtonTapped : kTSLikeButtonTapped;
    ts_onResponderChain(nextResponder(), action, sender);
}

void TSSectionCoverView::likeCountButtonTapped()
{
    if (const auto delegate = delegate_.lock())
        delegate->showMagazineLikes(*this);
}

void TSSectionCoverView::commentButtonTapped()
{
    if (const auto delegate = delegate_.lock())
        delegate->showMagazineComments(*this);
}

void TSSectionCoverView::editButtonTapped(platform::Control* sender)
{
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSShowSectionEditActions,
        sectionCover_ ? sectionCover_->section() : nullptr, sender ? sender->frame() : platform::Rect(),
        static_cast<platform::View*>(this), true);
}

void TSSectionCoverView::inviteButtonTapped()
{
    const auto section = sectionCover_ ? sectionCover_->section() : nullptr;
    if (auto event
        = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("inviteContributorButtonTapped"))) {
        event->setInteractionDataValue(
            section ? section->identifier() : QString(), QStringLiteral("sectionIdentifier"));
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
    }
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSPresentInviteToContribute, section);
}

void TSSectionCoverView::coverPhotoAttributionButtonTapped()
{
    const auto mainItem = sectionCover_ ? sectionCover_->mainItem() : nullptr;
    if (!mainItem)
        return;
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSDisplayWebViewWithURL,
        platform::URL(mainItem->sourceURLString()));
}

void TSSectionCoverView::tappedURL(const platform::URL& url, platform::View* label)
{
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    if (url.absoluteString() == kShowContributorsURL)
        delegate->showMagazineContributors(*this);
    else if (url.absoluteString() == kShowAuthorPopoverURL)
        delegate->showAuthorPopoverForItem(*this, primaryAuthorItem(), label);
}

void TSSectionCoverView::willShowImage(TSImageView&, const std::shared_ptr<platform::Object>&, bool)
{
    forceRelayout();
}

std::vector<platform::View*> TSSectionCoverView::insideItemContainerViews() const
{
    std::vector<platform::View*> views;
    for (const auto& item : insideItems()) {
        if (auto* view = insideItemContainerViewForItem(item.get()))
            views.push_back(view);
    }
    return views;
}

platform::View* TSSectionCoverView::insideItemContainerViewForItem(const TSItem* item) const
{
    const auto found = insideContainers_.find(item);
    return found == insideContainers_.end() ? nullptr : found->second.get();
}
