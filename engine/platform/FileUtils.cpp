/*
 * Finds, reads and replaces files for the engine. Reads turn a name into a full path through the
 * search roots, then open it through one helper that accepts nothing but regular files. Writes end
 * in writeBytesToFile, which fills a temporary file beside the target and renames it into place.
 * The roots and the writable folder are guarded by a mutex and copied out before the disk is
 * touched, so slow file access does not hold up other threads. Failures come back as false or
 * empty results, not as exceptions raised here.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/base/Log.h"

namespace vx {

namespace {

const char* kTag = "file";

// O_NONBLOCK keeps a FIFO from blocking the open; only regular files count.
int openRegularFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    // Checks the open descriptor, not the path, so the file tested is the very one the caller goes
    // on to read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and a name without a slash gives ".".
std::string parentFolder(const std::string& fullPath) {
    auto slash = fullPath.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fullPath.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked; the loop moves on by what was taken until nothing
        // is left.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Syncing the folder makes a finished rename survive a power loss. It is best effort: the file is
// already in place, so a failure here is not reported.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // Never destroyed: host threads may still ask for paths while the process exits.
    static FileUtils* instance = new FileUtils();
    return instance;
}

// A relative path is fixed against the current directory at the time of the call: "assets" under
// /home/g becomes "/home/g/assets/". The closing slash lets callers append a name directly and
// compare prefixes by whole folder names. An empty path stays empty.
std::string FileUtils::asFolder(const std::string& path) {
    if (path.empty()) return path;
    std::string folder = path;
    if (folder.front() != '/') {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(folder, ec);
        if (!ec) folder = absolute.string();
    }
    if (folder.back() != '/') folder += '/';
    return folder;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = asFolder(path);
    if (folder.empty()) return;
    std::lock_guard lock(_mutex);
    // A folder already listed keeps its place, even when front is true.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), folder) != _searchPaths.end()) return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), folder);
    else
        _searchPaths.push_back(folder);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> folders;
    for (const auto& p : paths) {
        std::string folder = asFolder(p);
        // The first of several equal folders counts. The list is built before the lock is taken,
        // which then covers just the swap of contents.
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    std::lock_guard lock(_mutex);
    _searchPaths = std::move(folders);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(_mutex);
    return _searchPaths;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string folder = asFolder(path);
    std::lock_guard lock(_mutex);
    _writablePath = std::move(folder);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(_mutex);
    return _writablePath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // Returned without a look at the disk, so a full path coming back is no sign that the file
    // exists.
    if (isAbsolutePath(filename)) return filename;
    std::vector<std::string> roots;
    std::string writable;
    {
        std::lock_guard lock(_mutex);
        // Works on copies, so the lock is not held while the candidates are opened.
        roots = _searchPaths;
        writable = _writablePath;
    }
    for (const auto& root : roots) {
        // A root that is the writable folder would let a saved file stand in
        // for the packaged one of the same name.
        if (root == writable) continue;
        std::string candidate = root + filename;
        int fd = openRegularFile(candidate);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    // Needed because fullPathForFilename passes full paths through unchecked.
    int fd = openRegularFile(full);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::isInWritablePath(const std::string& fullPath) const {
    std::string writable = getWritablePath();
    // The folder itself does not count as inside, hence the strict size test. As the stored folder
    // ends in '/', "/save/" does not match "/saved/a".
    return !writable.empty() && fullPath.size() > writable.size() &&
           fullPath.compare(0, writable.size(), writable) == 0;
}

bool FileUtils::readFile(const std::string& path, std::string& out) const {
    out.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    int fd = openRegularFile(full);
    if (fd < 0) return false;
    char buf[64 * 1024];
    bool ok = true;
    int err = 0;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept at once, since the close below may change errno before the message is built.
            err = errno;
            ok = false;
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) {
        logTag(kTag, "cannot read %s: %s", full.c_str(), std::strerror(err));
        // A part of a file is never handed out: after a failure out is empty.
        out.clear();
    }
    return ok;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string s;
    // The result can be ignored because readFile leaves s empty on failure; a missing file and an
    // empty one look the same to the caller.
    readFile(path, s);
    return s;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    std::string s;
    if (!readFile(path, s)) return {};
    return std::vector<uint8_t>(s.begin(), s.end());
}

bool FileUtils::writeBytesToFile(const void* data, std::size_t size, const std::string& fullPath) const {
    // isAbsolutePath is false for an empty string, so back() is reached with at least one
    // character.
    if (!isAbsolutePath(fullPath) || fullPath.back() == '/') {
        logTag(kTag, "refusing to write to \"%s\": not a full file path", fullPath.c_str());
        return false;
    }
    std::string folder = parentFolder(fullPath);
    std::string name = fullPath.substr(fullPath.rfind('/') + 1);
    // Hidden, so a half-written file is never taken for a real one by name;
    // one name per target, so a save killed half-way leaves at most this one
    // behind and the next save of the same file clears it away.
    std::string temp = folder + "/." + name + ".tmp";
    // Two saves of one target must not share the temporary.
    static std::mutex writing;
    // One lock serves every target, so saves within the process run one after another.
    std::lock_guard<std::mutex> lock(writing);
    // Whatever a killed save left (a link included, never what it points to)
    // goes first; the new one is then ours alone.
    ::unlink(temp.c_str());
    // The umask may cut the mode given here; fchmod then sets exactly 0644.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        logTag(kTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    int err = errno;
    // close stands on the left so that it runs even when the write has failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logTag(kTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(err));
        return false;
    }
    // Comes after the rename, as it is the folder's new entry that has to be made durable.
    syncFolder(folder);
    return true;
}

bool FileUtils::writeStringToFile(std::string_view data, const std::string& fullPath) const {
    return writeBytesToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    return writeBytesToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::copyFile(const std::string& from, const std::string& to) const {
    // The whole file passes through memory, zero bytes included, so the copy gets the same
    // all-or-nothing write as other saves.
    std::string data;
    if (!readFile(from, data)) {
        logTag(kTag, "cannot copy \"%s\": not found", from.c_str());
        return false;
    }
    return writeStringToFile(data, to);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    // rename replaces an existing target and fails when the two paths lie on different file
    // systems.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        logTag(kTag, "cannot rename %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::moveAside(const std::string& fullPath) const {
    std::string bad = fullPath + ".bad";
    if (!renameFile(fullPath, bad)) return false;
    logTag(kTag, "moved %s aside as %s", fullPath.c_str(), bad.c_str());
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    if (!isAbsolutePath(fullPath)) return false;
    return ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(fullPath, ec);
    // The outcome is judged by what is on disk: a folder that was there before counts as success,
    // a plain file of that name does not.
    return isDirectoryExist(fullPath);
}

}  // namespace vx
