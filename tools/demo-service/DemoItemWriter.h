#pragma once

#include "DemoContent.h"
#include "DemoSocialStore.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// Turns items, sections and comments of the content into the dictionaries the reader reads, with
// the reader's own social state folded in and picture addresses on this service.
class DemoItemWriter {
public:
    DemoItemWriter(const DemoContent& content, const DemoSocialStore& social, QString baseURL);

    // The full item dictionary for this user, its "hashCode" included.
    QJsonObject item(const QJsonObject& item, quint32 userId) const;
    // A section's server dictionary.
    QJsonObject section(const DemoSection& section) const;
    QJsonObject comment(const DemoComment& comment) const;
    // The image dictionary of a picture: three size variants and the original size.
    QJsonObject image(const QString& pictureKey) const;
    QString baseURL() const { return baseURL_; }

    // A stable 32-bit code of a dictionary's compact text, so that any change of an item changes it.
    static quint32 hashCode(const QJsonObject& dictionary);

private:
    void addAuthor(QJsonObject& out, const QString& author) const;
    void addSocial(QJsonObject& out, const QJsonObject& item, quint32 userId) const;

    const DemoContent& content_;
    const DemoSocialStore& social_;
    QString baseURL_;
};
