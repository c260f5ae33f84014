#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

class TSFeed;
class TSItem;

// The subject line and HTML body of an e-mail that shares an item (or a section's cover), by the
// item's kind, with a footer naming the section it was shared from and the home page. Everything
// that comes from a feed or from the person (titles, names, texts, links, the note) is escaped
// before it goes into the HTML; only the shipped formats carry markup. Computed on first read.
class TSEmailFormatter {
public:
    static std::shared_ptr<TSEmailFormatter> emailFormatterForItem(
        std::shared_ptr<TSItem> item, std::shared_ptr<TSFeed> feed);

    const std::shared_ptr<TSItem>& item() const { return item_; }
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    bool isCover() const { return isCover_; }
    void setIsCover(bool cover) { isCover_ = cover; }

    // Null for an item of a kind an e-mail does not describe.
    QString subjectLine();
    QString body();
    // The person's note above a rule, then the body; the body alone for an empty note.
    QString bodyWithPrependedText(const QString& text);

    QString footer() const;
    static QString tessaryHomepageURLString();
    static QString serviceDisplayNameForServiceName(const QString& serviceName);
    // The text made safe to stand in HTML, as text or inside an attribute.
    static QString escapedHTML(const QString& text);

private:
    QString makeSubjectLine() const;
    QString makeBody() const;
    QString titleForItem(const std::shared_ptr<TSItem>& item) const;

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    bool isCover_ = false;
    std::optional<QString> subjectLine_;
    std::optional<QString> body_;
};
