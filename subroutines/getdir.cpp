#include "getdir.h"

#include <string>

namespace marlek {
namespace {

constexpr std::string_view kFirstPlace = "c:\\zeqdir.txt";
constexpr std::string_view kSecondPlace = "c:\\Users\\Public\\Documents\\zeqdir.txt";

// The steps of both forms; openSecond gives the reader of the second place,
// which is opened only when the first place gives no line.
template <typename OpenSecond>
void readPointer(TextReader& first, OpenSecond&& openSecond, Text120& adir, int& len_adir,
                 ErrorFlags& ierror) {
    ierror(7) = 0;
    ierror(17) = 0;
    len_adir = 0;
    adir.blank();

    std::string line;
    bool have = first.isOpen() && first.next(line) == LineStatus::ok;
    first.close();
    if (!have) {
        TextReader& second = openSecond();
        if (!second.isOpen()) {
            ierror(7) = 1;
            return;
        }
        have = second.next(line) == LineStatus::ok;
        second.close();
        if (!have) {
            ierror(17) = 1;
            return;
        }
    }

    const Text120 text(line);  // the first 120 characters count
    const std::size_t mark = text.index("?");
    if (mark <= 1) return;  // no "?", or nothing before it
    adir = text;
    std::size_t n = mark - 1;
    if (adir.at(n) != '\\') {
        adir.set(n + 1, '\\');
        ++n;
    }
    len_adir = static_cast<int>(n);
}

}  // namespace

void getdir(const wkit::Files& files, Text120& adir, int& len_adir, ErrorFlags& ierror) {
    TextReader first(files, kFirstPlace);
    TextReader second(nullptr);
    readPointer(
        first,
        [&]() -> TextReader& {
            second = TextReader(files, kSecondPlace);
            return second;
        },
        adir, len_adir, ierror);
}

void getdir(TextReader& first, TextReader& second, Text120& adir, int& len_adir,
            ErrorFlags& ierror) {
    readPointer(
        first, [&]() -> TextReader& { return second; }, adir, len_adir, ierror);
}

}  // namespace marlek
