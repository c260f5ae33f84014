#pragma once

#include "platform/base/Error.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>

// Creating, moving, listing and removing files, optionally reporting failures through the non-fatal
// assertion; the free space of the device. Failures never throw: they return NO (or nothing) with
// the platform's error, and leave the file system as it was.

// Creates the folder that is to hold the path (the path without its last component) and any missing
// parents; true when it exists afterwards.
bool ts_createIntermediateDirectoriesForPath(const QString& path, platform::ErrorPtr* error = nullptr);
// Moves a file or folder. Fails when something already exists at the destination. With the flag,
// the destination's folder is created first. Works across file systems.
bool moveItemAtPath(const QString& path, const QString& toPath, bool andEnsureAllIntermediateDirectoriesExist,
    platform::ErrorPtr* error = nullptr);
// Free bytes of the file system that holds the application's home; 0 when unknown.
std::uint64_t freeSpaceBytes();
// Removes a file or a folder with everything in it; a missing item is a failure.
bool removeItemAtPath(const QString& path, bool assertOnError, platform::ErrorPtr* error = nullptr);
// Creates a folder. Without intermediate directories the parent must exist and the folder must not;
// with them an existing folder is success.
bool createDirectoryAtPath(const QString& path, bool withIntermediateDirectories, bool assertOnError,
    platform::ErrorPtr* error = nullptr);
// The names in a folder (hidden ones included, "." and ".." not), unsorted; nothing on failure.
std::optional<QStringList> contentsOfDirectoryAtPath(
    const QString& path, bool assertOnError, platform::ErrorPtr* error = nullptr);
