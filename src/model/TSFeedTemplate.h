#pragma once

#include <QtCore/QString>

// Posted (no sender) by the configuration updater after it wrote a newly downloaded article
// template to the template's working path; the next page reads the new file.
inline const QString kTSFeedTemplateHTMLDidUpdateNotification
    = QStringLiteral("kTSFeedTemplateHTMLDidUpdateNotification");

// The article template that posts with a full text fill to make the page their web views show: an
// HTML file with placeholders ("{title}", "{text}", …). Its working copy lives in the caches folder,
// seeded from the shipped resource and replaced by downloads; the text read from it is kept for the
// whole process until the update notification arrives.
//
// Pages are built on the main thread.
class TSFeedTemplate {
public:
    // The placeholder values of one page, unescaped; null or empty values fill in nothing.
    struct Values {
        QString title;
        QString author;
        QString feedTitle;
        QString date;
        QString time;
        QString sourceURL;
        QString language;
        QString cssURL;
        QString custom;
        QString text; // the article's own HTML
    };

    // "zudozuz.html" in the caches folder.
    static QString feedTemplateHTMLPath();
    // The template text; null when none can be read (nothing is cached then, so the next call tries
    // again). The first call subscribes to the update notification.
    static QString rssHTMLFormat();
    // Drops the kept template text.
    static void didFetchFeedTemplateHTML();

    // The template with every known placeholder replaced by its value, each escaped for the place it
    // stands in (element text, attribute, script or style), once and without scanning inserted text
    // again. Addresses that are not http or https fill in nothing; a language that is not a language
    // tag fills in nothing; the article text goes in as markup where the template puts it in element
    // content and is escaped anywhere else. Other braced words stay as they are.
    static QString pageFromTemplate(const QString& templateHTML, const Values& values);
};
