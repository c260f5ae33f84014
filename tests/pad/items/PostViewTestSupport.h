#pragma once

// Articles and their views for the post view and embedded web page tests.

#include "foundation/TSPreferences.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "model/TSServiceCatalogue.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSPostView.h"
#include "platform/base/Value.h"
#include "user/TSService.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <cstdint>
#include <memory>

namespace postviewtest {

struct PostContent {
    int textLength = 0;
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    QString title = QStringLiteral("A title for the story");
    QString text; // when set, the text itself (textLength is ignored)
    QString sourceURL;
    QString magazineURL;
};

inline std::shared_ptr<TSPost> makePost(const PostContent& content)
{
    [[maybe_unused]] static const bool registered = [] {
        // The registered settings name the type families the fonts are chosen from.
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        ts_resetFontChoicesForTesting();
        TSRegisterItemClasses();
        TSAttributedText::install();
        ts_loadCustomFonts();
        return true;
    }();
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), QStringLiteral("p1"));
    d.set(QStringLiteral("title"), content.title);
    QString text = content.text;
    if (text.isEmpty() && content.textLength > 0) {
        const QString words = QStringLiteral("lorem ipsum dolor sit amet ");
        while (text.size() < content.textLength)
            text += words;
        text.truncate(content.textLength);
    }
    d.set(QStringLiteral("excerptText"), text);
    if (content.imageWidth || content.imageHeight) {
        platform::Value::Dictionary image;
        // A picture shipped with the program: image views load it from disk, never from the network.
        image.set(QStringLiteral("largeURL"),
            QUrl::fromLocalFile(
                qEnvironmentVariable("TESSARY_RESOURCES") + QStringLiteral("/ipad-landscape-page1-small.jpg"))
                .toString());
        image.set(QStringLiteral("original_width"), content.imageWidth);
        image.set(QStringLiteral("original_height"), content.imageHeight);
        d.set(QStringLiteral("inlineImage"), image.build());
    }
    if (!content.sourceURL.isEmpty())
        d.set(QStringLiteral("sourceURL"), content.sourceURL);
    auto post = TSModelObject::createWithDictionary<TSPost>(d);
    if (post && !content.sourceURL.isEmpty())
        post->setSourceURLString(content.sourceURL);
    if (post && !content.magazineURL.isEmpty())
        post->setSourceMagazineURLString(content.magazineURL);
    return post;
}

// One partner whose articles keep their excerpt above the page.
class PartnerCatalogue : public TSServiceCatalogue {
public:
    PartnerCatalogue()
    {
        partner_->setIdentifier(QStringLiteral("partner"));
        partner_->setIsSubscriptionService(true);
    }
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        return identifier == partner_->identifier() ? partner_ : nullptr;
    }

private:
    std::shared_ptr<TSService> partner_ = std::make_shared<TSService>();
};

// A grid that answers whether its boxes fill the page.
class FullPageOwner : public TSItemViewDelegate {
public:
    bool itemViewShouldUseFullPage(TSItemView&) override { return fullPage; }
    bool fullPage = false;
};

inline std::shared_ptr<TSPostView> makePostView(const std::shared_ptr<TSPost>& post, platform::Size size)
{
    auto view = TSPostView::create(platform::Rect(0, 0, size.width, size.height));
    view->setPost(post);
    return view;
}

} // namespace postviewtest
