#pragma once
// Files: read-only asset roots searched in order, and one writable folder.
// Names are used byte for byte (no case folding, no normalisation). A bare
// name always means packaged data; files in the writable folder are addressed
// by full path (getWritablePath() + name).
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class FileUtils {
  public:
    static FileUtils* getInstance();

    // Asset roots, searched first to last. Each is stored absolute and ends in '/'.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // Always ends in '/' (empty until set).
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // A full path (starting with '/') comes back as given. A bare or relative
    // name resolves to the first asset root holding a readable regular file of
    // that name, never to the writable folder; "" when none holds it.
    std::string fullPathForFilename(const std::string& filename) const;

    bool isAbsolutePath(std::string_view path) const { return !path.empty() && path.front() == '/'; }
    // True when the path names a regular file that can be opened for reading
    // (a bare name is resolved first).
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // True when a full path lies inside the writable folder.
    bool isInWritablePath(const std::string& fullPath) const;

    // Bare names are resolved as for fullPathForFilename; "" / empty when the
    // file is missing or unreadable.
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;
    // Reads into out; false when the file is missing or unreadable.
    bool readFile(const std::string& path, std::string& out) const;

    // Writes need a full path. The data goes to a temporary file in the same
    // folder, is synced, and is renamed over the target, so readers see either
    // the old or the new file, never a part of one.
    bool writeStringToFile(std::string_view data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeBytesToFile(const void* data, std::size_t size, const std::string& fullPath) const;

    // from may be a bare name (packaged data); to must be a full path.
    bool copyFile(const std::string& from, const std::string& to) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    // Moves an unreadable file out of the way as "<path>.bad" (replacing an
    // earlier one) so it is kept for inspection but no longer read.
    bool moveAside(const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& fullPath) const;

  private:
    FileUtils() = default;
    static std::string asFolder(const std::string& path);

    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace vx
