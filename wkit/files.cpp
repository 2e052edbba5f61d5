#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace wkit {
namespace fs = std::filesystem;
namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool sameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// dir / name, or the entry of dir whose name matches name without regard to
// case when the exact one does not exist (the first in name order).
fs::path childOf(const fs::path& dir, const std::string& name) {
    fs::path exact = dir / name;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (sameNoCase(entry, name)) matches.push_back(entry);
    }
    if (matches.empty()) return exact;
    std::sort(matches.begin(), matches.end());
    return dir / matches.front();
}

// Adds the components of a "\"-separated path to parts. As on Windows, a
// component's trailing blanks and dots are no part of its name ("a ." names
// "a"), except that "." and ".." keep their meaning; ".." never climbs out of
// what parts started with; components left empty name nothing.
void addComponents(std::vector<std::string>& parts, std::string_view rest) {
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('\\', start), rest.size());
        std::string part(rest.substr(start, end - start));
        start = end + 1;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        if (part == ".") continue;
        while (!part.empty() && (part.back() == ' ' || part.back() == '.')) part.pop_back();
        if (!part.empty()) parts.push_back(std::move(part));
    }
}

// An output stream over an open file descriptor, which it closes.
class DescriptorBuffer : public std::streambuf {
  public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~DescriptorBuffer() override {
        drain();
        ::close(fd_);
    }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    int sync() override { return drain() ? 0 : -1; }

  private:
    // Writes out what the buffer holds; false when the file refused it.
    bool drain() {
        const char* from = pbase();
        bool written = true;
        while (from < pptr()) {
            const ::ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                written = false;
                break;
            }
            from += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return written;
    }

    int fd_;
    char buffer_[8192];
};

struct DescriptorStream : std::ostream {
    explicit DescriptorStream(int fd) : std::ostream(nullptr), buffer(fd) { rdbuf(&buffer); }
    DescriptorBuffer buffer;
};

fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

}  // namespace

DriveMap DriveMap::fromEnvironment() {
    if (const char* env = std::getenv("WKIT_DRIVES"); env != nullptr && *env != '\0') {
        return fromFolder(env);
    }
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    }
    return fromFolder(base / "wkit" / "drives");
}

DriveMap DriveMap::fromFolder(const fs::path& folder) {
    DriveMap map;
    map.setRoot('z', "/");
    std::error_code ec;
    for (char c = 'a'; c <= 'z'; ++c) {
        const fs::path entry = folder / std::string(1, c);
        if (fs::is_directory(entry, ec)) map.setRoot(c, entry);
    }
    return map;
}

void DriveMap::setRoot(char letter, const fs::path& root) {
    roots_[lower(letter)] = root;
}

std::optional<fs::path> DriveMap::root(char letter) const {
    const auto it = roots_.find(lower(letter));
    if (it == roots_.end()) return std::nullopt;
    return it->second;
}

std::optional<fs::path> DriveMap::toHost(std::string_view path) const {
    // The system calls would stop at a zero byte, so that the name they
    // open is not the one mapped here: such a path names no file.
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string p(path);
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (p.empty()) return std::nullopt;
    std::replace(p.begin(), p.end(), '/', '\\');
    if (p.rfind("\\\\", 0) == 0) return std::nullopt;  // network names have no drive here

    if (p.size() >= 2 && p[1] == ':' && isLetter(p[0])) {
        const auto base = root(p[0]);
        if (!base) return std::nullopt;
        return resolve(*base, {}, p.substr(2));
    }
    // Relative, or rooted without a drive: against the working directory.
    std::error_code ec;
    const fs::path cwd = normalised(fs::current_path(ec));
    const auto holder = driveOf(cwd);
    if (!holder) {
        // A working directory on no drive: a relative name stays beside it.
        if (p[0] == '\\') return std::nullopt;
        return resolve(cwd, {}, p);
    }
    const auto base = root(holder->letter);
    if (p[0] == '\\') return resolve(*base, {}, p);
    // The working directory's own components are host names, taken as they are.
    std::vector<std::string> inside;
    for (const auto& part : cwd.lexically_relative(holder->root)) {
        if (part != "." && !part.empty()) inside.push_back(part.string());
    }
    return resolve(*base, std::move(inside), p);
}

fs::path DriveMap::resolve(fs::path base, std::vector<std::string> parts,
                           const std::string& rest) const {
    addComponents(parts, rest);
    // A path that exists as written is what the component walk would give
    // too, at the cost of one look instead of one per component.
    fs::path whole = base;
    for (const auto& part : parts) whole /= part;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(whole, ec))) return whole;
    for (const auto& part : parts) base = childOf(base, part);
    return base;
}

std::optional<DriveMap::Holder> DriveMap::driveOf(const fs::path& target) const {
    std::optional<Holder> best;
    for (const auto& [letter, rootPath] : roots_) {
        const fs::path r = normalised(rootPath);
        const auto mismatch = std::mismatch(r.begin(), r.end(), target.begin(), target.end());
        if (mismatch.first != r.end()) continue;
        if (!best || r.native().size() > best->root.native().size()) best = Holder{letter, r};
    }
    return best;
}

std::optional<std::string> DriveMap::fromHost(const fs::path& host) const {
    std::error_code ec;
    fs::path target = fs::absolute(host, ec);
    target = normalised(ec ? host : target);
    const auto found = driveOf(target);
    if (!found) return std::nullopt;
    const Holder& holder = *found;
    std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(holder.letter))));
    out += ":\\";
    const fs::path relative = target.lexically_relative(holder.root);
    bool first = true;
    for (const auto& part : relative) {
        const std::string s = part.string();
        if (s.empty() || s == ".") continue;
        if (!first) out += '\\';
        out += s;
        first = false;
    }
    return out;
}

std::string DriveMap::workingDirectory() const {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return fromHost(ec ? fs::path("/") : cwd).value_or("");
}

std::optional<std::string> DriveMap::fullName(std::string_view path) const {
    const auto host = toHost(path);
    if (!host) return std::nullopt;
    return fromHost(*host);
}

bool DriveMap::folderExists(std::string_view path) const {
    const auto host = toHost(path);
    std::error_code ec;
    return host && fs::is_directory(host->parent_path(), ec);
}

std::pair<fs::path, std::string> DriveMap::dialogStart(std::string_view path) const {
    const auto host = toHost(path);
    if (!host) return {fs::path(), std::string()};
    std::error_code ec;
    if (fs::is_directory(*host, ec)) return {*host, std::string()};
    return {host->parent_path(), host->filename().string()};
}

std::unique_ptr<std::istream> Files::openRead(std::string_view path) const {
    const auto host = drives_.toHost(path);
    std::error_code ec;
    if (!host || !fs::is_regular_file(*host, ec)) return nullptr;
    auto in = std::make_unique<std::ifstream>(*host, std::ios::binary);
    if (!in->is_open()) return nullptr;
    return in;
}

std::unique_ptr<std::ostream> Files::openWrite(std::string_view path) const {
    const auto host = drives_.toHost(path);
    if (!host) return nullptr;
    // Never through a link in the last place, and never waiting for a reader
    // (a FIFO) or a device: the type is checked on what was opened, so that
    // nothing can be swapped in between, and only then is the file emptied.
    // A file of more than one name (a hard link) may be a data file under
    // another name, so it is not emptied either.
    const int fd =
        ::open(host->c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1 ||
        ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    // Writes to a regular file go on as usual.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::make_unique<DescriptorStream>(fd);
}

bool Files::exists(std::string_view path) const {
    const auto host = drives_.toHost(path);
    std::error_code ec;
    return host && fs::exists(*host, ec);
}

}  // namespace wkit
