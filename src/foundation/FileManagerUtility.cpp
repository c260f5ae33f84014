/*
 * Wraps std::filesystem for QString paths and turns its failures into platform errors. Paths go in
 * through toPath and names come out through QFile::decodeName, so both directions use the same
 * file-name encoding. The two fail helpers fill the caller's error and yield false. The functions
 * that can assert also keep their own copy of the error, because the assertion text needs it even
 * when the caller passed no error pointer. Nothing is kept between calls.
 */
#include "foundation/FileManagerUtility.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"

#include <QtCore/QFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Returns false so that a caller can report and leave in one statement. Either output may be null;
// made receives the same error object for callers that go on to build an assertion text.
bool fail(int errnoValue, const QString& path, platform::ErrorPtr* error, platform::ErrorPtr* made = nullptr)
{
    const platform::ErrorPtr e = platform::Error::fromErrno(errnoValue, path);
    if (error)
        *error = e;
    if (made)
        *made = e;
    return false;
}

bool fail(const std::error_code& ec, const QString& path, platform::ErrorPtr* error,
    platform::ErrorPtr* made = nullptr)
{
    // A code of zero would mean success, so EIO stands in and the error still describes a failure.
    return fail(ec.value() ? ec.value() : EIO, path, error, made);
}

} // namespace

bool ts_createIntermediateDirectoriesForPath(const QString& path, platform::ErrorPtr* error)
{
    if (path.isEmpty())
        return fail(ENOENT, path, error);
    // "a/b/c.txt" gives "a/b", and "a/b/" gives "a/b" as well, so a trailing slash makes the named
    // folder itself the one to create.
    const fs::path parent = toPath(path).parent_path();
    if (parent.empty())
        return true; // a bare name lives in the current folder, which exists
    std::error_code ec;
    fs::create_directories(parent, ec);
    // Judged by what exists now, because create_directories also returns false when the folder was
    // already there.
    if (fs::is_directory(parent))
        return true;
    return fail(ec ? ec : std::make_error_code(std::errc::not_a_directory), path, error);
}

bool moveItemAtPath(const QString& path, const QString& toPathText,
    bool andEnsureAllIntermediateDirectoriesExist, platform::ErrorPtr* error)
{
    if (path.isEmpty() || toPathText.isEmpty())
        return fail(ENOENT, path, error);
    if (andEnsureAllIntermediateDirectoriesExist
        && !ts_createIntermediateDirectoriesForPath(toPathText, error))
        return false;
    const fs::path from = toPath(path);
    const fs::path to = toPath(toPathText);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // item that can be moved.
    if (!fs::exists(fs::symlink_status(from, ec)))
        return fail(ENOENT, path, error);
    // A POSIX rename silently replaces an existing file, so an occupied destination has to be
    // refused before it.
    if (fs::exists(fs::symlink_status(to, ec)))
        return fail(EEXIST, toPathText, error);
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return fail(ec, path, error);
    // Another file system: copy, then remove the original; a failed copy leaves nothing behind.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(to, ignored);
        return fail(ec, path, error);
    }
    fs::remove_all(from, ec);
    return true;
}

std::uint64_t freeSpaceBytes()
{
    std::error_code ec;
    const fs::space_info info = fs::space(toPath(platform::Paths::home()), ec);
    // space reports a value it cannot determine as -1 cast to uintmax_t, which would otherwise
    // read as an enormous amount of free space.
    if (ec || info.available == static_cast<std::uintmax_t>(-1))
        return 0;
    return static_cast<std::uint64_t>(info.available);
}

bool removeItemAtPath(const QString& path, bool assertOnError, platform::ErrorPtr* error)
{
    platform::ErrorPtr made;
    std::error_code ec;
    const fs::path p = toPath(path);
    bool ok = false;
    // remove_all treats a missing path as success with nothing removed, so absence has to be
    // tested separately.
    if (path.isEmpty() || !fs::exists(fs::symlink_status(p, ec)))
        fail(ENOENT, path, error, &made);
    else if (fs::remove_all(p, ec) == static_cast<std::uintmax_t>(-1) || ec)
        fail(ec, path, error, &made);
    else
        ok = true;
    if (!ok && assertOnError)
        TS_ASSERTION_FAILURE(platform::format("Could not remove item - %@", made->description()));
    return ok;
}

bool createDirectoryAtPath(
    const QString& path, bool withIntermediateDirectories, bool assertOnError, platform::ErrorPtr* error)
{
    platform::ErrorPtr made;
    std::error_code ec;
    const fs::path p = toPath(path);
    bool ok = false;
    if (path.isEmpty()) {
        fail(ENOENT, path, error, &made);
    } else if (withIntermediateDirectories) {
        fs::create_directories(p, ec);
        ok = fs::is_directory(p);
        if (!ok)
            fail(ec ? ec : std::make_error_code(std::errc::file_exists), path, error, &made);
    } else {
        // For a folder that already exists create_directory returns false without setting a code;
        // the fallback below then reports file_exists.
        ok = fs::create_directory(p, ec) && !ec;
        if (!ok)
            fail(ec ? ec : std::make_error_code(std::errc::file_exists), path, error, &made);
    }
    if (!ok && assertOnError)
        TS_ASSERTION_FAILURE(platform::format("Could not create directory - %@", made->description()));
    return ok;
}

std::optional<QStringList> contentsOfDirectoryAtPath(
    const QString& path, bool assertOnError, platform::ErrorPtr* error)
{
    platform::ErrorPtr made;
    std::error_code ec;
    QStringList names;
    fs::directory_iterator it(toPath(path), ec);
    if (!ec && !path.isEmpty()) {
        // When increment fails, the iterator becomes the end iterator and the loop may stop before
        // its own check. The code is therefore tested again afterwards, and names gathered so far
        // are dropped.
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec)
                break;
            names.append(QFile::decodeName(QByteArray::fromStdString(it->path().filename().string())));
        }
    }
    if (ec || path.isEmpty()) {
        fail(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory), path, error, &made);
        if (assertOnError)
            TS_ASSERTION_FAILURE(
                platform::format("Could not get contents of directory - %@", made->description()));
        return std::nullopt;
    }
    // An empty folder arrives here too and gives an empty list, which callers can tell apart from
    // nullopt.
    return names;
}
