#pragma once

#include <QtCore/QStringList>

// Registers the archive names of the model's records (authors, sections, section links, section
// groups and group lists); start-up calls it once before any archive is read. Safe to call again.
void TSRegisterModelArchiveClasses();
// The names a reader of saved sections allows.
QStringList TSModelArchiveClassNames();
