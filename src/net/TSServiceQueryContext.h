#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>

// What the common query of the service's URLs needs from layers above the request layer: the signed-
// in user's identity (the user layer), the keyboard's input language (the text-input layer) and the
// content-guide edition the user chose (the section manager). Those layers install an implementation
// at start-up; the defaults answer from what this layer can see itself: the current user's id, the
// stored "tenaciousUUID" default, no keyboard language and the section manager's edition.
class TSServiceQueryContext {
public:
    virtual ~TSServiceQueryContext();

    virtual QString tenaciousUUID() const;
    virtual std::uint32_t userId() const;
    // The primary language of the current keyboard ("fr"); empty leaves "inputlang" out.
    virtual QString currentInputLanguage() const { return QString(); }
    // The edition locale the user picked in the content guide (the section manager's); empty leaves
    // "locale_cg" out.
    virtual QString selectedContentGuideEditionLocale() const;

    // The installed context; a default one until start-up installs another. Any thread.
    static std::shared_ptr<TSServiceQueryContext> shared();
    // Null restores the default.
    static void setShared(std::shared_ptr<TSServiceQueryContext> context);
};
