#pragma once

#include <QtCore/QByteArray>

// The hint rules the service hands out as hints.json: a few first-run hints on the reader's own
// buttons, each shown once.
class DemoHints {
public:
    static QByteArray hintsJSON();
};
