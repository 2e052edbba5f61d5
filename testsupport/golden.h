// Comparison of a text a test produces (a display-list dump, a log) with a
// committed golden file.
//
// With the environment variable MARLEK_REGENERATE_GOLDEN=1 the text is
// written to the file instead, and the comparison passes; review the change
// with git diff before committing it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline bool regeneratingGolden() {
    const char* v = std::getenv("MARLEK_REGENERATE_GOLDEN");
    return v != nullptr && std::string_view(v) == "1";
}

// The lines of a text, without their line ends; a last line without one
// counts too.
inline std::vector<std::string> goldenLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Success when actual equals the file's content. Otherwise the message names
// the file, the number of differing lines, the first of them with its number,
// expected and actual, and how to regenerate the file.
inline ::testing::AssertionResult matchesGolden(const std::filesystem::path& file,
                                                const std::string& actual) {
    const std::string howTo =
        "\n(if the change is intended, run the test with MARLEK_REGENERATE_GOLDEN=1 and review "
        "the file's diff)";
    if (regeneratingGolden()) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << actual;
        if (!out.flush()) return ::testing::AssertionFailure() << "cannot write " << file;
        return ::testing::AssertionSuccess() << "wrote " << file;
    }

    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "golden file " << file << " is missing" << howTo;
    const std::string expected((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (expected == actual) return ::testing::AssertionSuccess();

    const auto e = goldenLines(expected);
    const auto a = goldenLines(actual);
    const std::size_t count = std::max(e.size(), a.size());
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool same = i < e.size() && i < a.size() && e[i] == a[i];
        if (same) continue;
        if (differing == 0) first = i;
        ++differing;
    }
    auto shown = [](const std::vector<std::string>& lines, std::size_t i) {
        return i < lines.size() ? "|" + lines[i] + "|" : std::string("(no line)");
    };
    auto failure = ::testing::AssertionFailure();
    failure << "golden file " << file << " differs: ";
    if (differing == 0) {
        // Only the line ends differ.
        failure << "same lines, different line ends or final newline";
    } else {
        failure << differing << " of " << count << " lines differ (expected " << e.size()
                << " lines, actual " << a.size() << ")\n"
                << "first difference at line " << first + 1 << ":\n"
                << "  expected: " << shown(e, first) << "\n"
                << "  actual:   " << shown(a, first);
    }
    return failure << howTo;
}

}  // namespace testsupport
