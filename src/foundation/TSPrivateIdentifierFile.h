#pragma once

#include <QtCore/QString>

// A random identifier kept in a file that only its owner can read (mode 0600, in a folder of mode
// 0700), made the first time anyone asks and the same ever after: the stand-in for an identifier kept
// in the system keychain. Safe from any thread: two threads asking at once get the same identifier,
// and only one file is ever written.
class TSPrivateIdentifierFile {
public:
    // A file named `name` in Library/Private.
    explicit TSPrivateIdentifierFile(QString name);

    // The identifier: an upper-case UUID text of 36 characters. Made and stored when the file is
    // missing or does not hold one; null only when no file can be written.
    QString identifier() const;
    // Removes the file, so that the next identifier() makes a new one.
    void remove() const;
    QString path() const;

private:
    QString name_;
};
