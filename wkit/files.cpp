#include "files.h"

#include <algorithm>
#include <cctype>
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
    std::string p(path);
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (p.empty()) return std::nullopt;
    std::replace(p.begin(), p.end(), '/', '\\');
    if (p.rfind("\\\\", 0) == 0) return std::nullopt;  // network names have no drive here

    char drive = 0;
    std::string rest;
    if (p.size() >= 2 && p[1] == ':' && isLetter(p[0])) {
        drive = p[0];
        rest = p.substr(2);
    } else {
        const std::string cwd = workingDirectory();
        drive = cwd[0];
        rest = p[0] == '\\' ? p : cwd.substr(2) + "\\" + p;
    }
    const auto base = root(drive);
    if (!base) return std::nullopt;

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('\\', start), rest.size());
        const std::string part = rest.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    fs::path host = *base;
    for (const auto& part : parts) host = childOf(host, part);
    return host;
}

std::string DriveMap::fromHost(const fs::path& host) const {
    const fs::path target = normalised(fs::absolute(host));
    char best = 0;
    std::size_t bestLength = 0;
    fs::path bestRoot;
    for (const auto& [letter, rootPath] : roots_) {
        const fs::path r = normalised(rootPath);
        const auto [rootEnd, targetIt] =
            std::mismatch(r.begin(), r.end(), target.begin(), target.end());
        if (rootEnd != r.end()) continue;
        const std::size_t length = r.native().size();
        if (best == 0 || length > bestLength) {
            best = letter;
            bestLength = length;
            bestRoot = r;
        }
    }
    if (best == 0) {
        best = 'z';
        bestRoot = "/";
    }
    std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(best))));
    out += ":\\";
    const fs::path relative = target.lexically_relative(bestRoot);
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
    return fromHost(ec ? fs::path("/") : cwd);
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
    std::error_code ec;
    if (!host || fs::is_directory(*host, ec)) return nullptr;
    auto out = std::make_unique<std::ofstream>(*host, std::ios::binary | std::ios::trunc);
    if (!out->is_open()) return nullptr;
    return out;
}

bool Files::exists(std::string_view path) const {
    const auto host = drives_.toHost(path);
    std::error_code ec;
    return host && fs::exists(*host, ec);
}

}  // namespace wkit
