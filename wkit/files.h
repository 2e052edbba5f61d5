// The file system as the program sees it: Windows-style paths on drives A: to Z:.
//
// This is the one place that knows host paths. Each drive letter maps to a
// host directory: the folder named by the environment variable WKIT_DRIVES
// holds entries "a" ... "z" (folders or links) that are the drive roots;
// without it, the folder "wkit/drives" under the user's data directory
// ($XDG_DATA_HOME, else ~/.local/share) is used. Z: is "/" unless it is set
// there. "\" separates components, and a component that does not exist as
// written is matched without regard to case.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wkit {

class DriveMap {
  public:
    // Drive roots from WKIT_DRIVES or the default folder.
    static DriveMap fromEnvironment();
    // Drive roots from the entries a ... z of folder (missing entries: no drive).
    static DriveMap fromFolder(const std::filesystem::path& folder);

    // Sets the root of a drive (letter in either case).
    void setRoot(char letter, const std::filesystem::path& root);
    std::optional<std::filesystem::path> root(char letter) const;

    // Host path of a Windows-style path. A relative path, or one rooted
    // without a drive, is taken against the working directory. ".." never
    // climbs above the drive root. Trailing blanks and dots of a component
    // are dropped, as Windows does ("." and ".." keep their meaning). Empty
    // when the drive has no root, the path is empty or it holds a zero byte.
    std::optional<std::filesystem::path> toHost(std::string_view path) const;

    // Windows-style path of a host path: on the drive whose root holds it
    // (Z: holds every path while it is "/"); nothing when no drive does.
    std::optional<std::string> fromHost(const std::filesystem::path& host) const;

    // The full Windows-style name of a path (a relative one taken against
    // the working directory); nothing when it cannot be named.
    std::optional<std::string> fullName(std::string_view path) const;
    // Whether the folder that would hold the file path exists.
    bool folderExists(std::string_view path) const;
    // Where a file dialog given path starts: the host folder (path itself
    // when it is a folder, else its parent) and the file name to preselect.
    std::pair<std::filesystem::path, std::string> dialogStart(std::string_view path) const;

    // The process's working directory, in drive form; empty when it lies on
    // no drive.
    std::string workingDirectory() const;

  private:
    struct Holder {
        char letter;
        std::filesystem::path root;  // normalised
    };
    // The drive whose root holds the normalised host path (the longest root).
    std::optional<Holder> driveOf(const std::filesystem::path& target) const;
    // base / parts / the components of rest.
    std::filesystem::path resolve(std::filesystem::path base, std::vector<std::string> parts,
                                  const std::string& rest) const;

    std::map<char, std::filesystem::path> roots_;  // lower-case letters
};

// Opening files by their Windows-style names.
class Files {
  public:
    explicit Files(DriveMap drives) : drives_(std::move(drives)) {}

    const DriveMap& drives() const { return drives_; }

    // An existing regular file, opened for reading in binary mode; null when
    // it does not exist or cannot be opened.
    std::unique_ptr<std::istream> openRead(std::string_view path) const;
    // A regular file opened for writing from its start, made when missing;
    // null when that fails or the name holds anything else: a folder, a FIFO,
    // a device, a link (links in the folders above it are followed), or a
    // file of more than one name.
    std::unique_ptr<std::ostream> openWrite(std::string_view path) const;
    bool exists(std::string_view path) const;

    std::string workingDirectory() const { return drives_.workingDirectory(); }

  private:
    DriveMap drives_;
};

}  // namespace wkit
