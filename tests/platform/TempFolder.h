/*
 * Gives a test its own folder on disk for as long as the object lives. The path is the one piece
 * of state and ends in a slash, so the helpers form file paths by plain joining.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace vx::testing {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vx-platform-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place. If it fails the path stays empty,
        // and the destructor then removes nothing.
        if (::mkdtemp(pattern.data())) _path = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    // A copy would hold the same path, and the first one destroyed would delete the folder under
    // the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in '/'.
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + name; }

    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(_path + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(_path + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool has(const std::string& name) const { return std::filesystem::exists(_path + name); }
    // Every entry, hidden ones included.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(_path))
            out.insert(e.path().filename().string());
        return out;
    }

  private:
    std::string _path;
};

}  // namespace vx::testing
