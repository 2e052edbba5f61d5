// Runs the program end to end: marlek-script on a script, in a cruise
// folder of a temporary drive C:, and the texts it leaves: its transcript
// and both logs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/scratch.h"

namespace testsupport {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The first line that begins with prefix; empty when there is none.
inline std::string firstWith(const std::vector<std::string>& log, const std::string& prefix) {
    for (const auto& l : log)
        if (l.rfind(prefix, 0) == 0) return l;
    return {};
}

// The legend lines of a dump, in order, as "COLOUR |LABEL|"; with
// separators, a "|" where a fresh plot begins (the units are given again).
inline std::vector<std::string> legendLines(const std::string& dump, bool separators = false) {
    std::vector<std::string> legends;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);) {
        if (separators && l.rfind("units", 0) == 0 && !legends.empty() && legends.back() != "|")
            legends.push_back("|");
        if (l.rfind("text ", 0) == 0 && l.find(" 0.80 0.70 R 31.200 ") != std::string::npos)
            legends.push_back(l.substr(5, l.find(' ', 5) - 5) + " " + l.substr(l.find('|')));
    }
    return legends;
}

class ScriptRun : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(cruise()); }

    std::filesystem::path drives() const { return root_ / "drives"; }
    std::filesystem::path cruise() const { return drives() / "c" / "cruise"; }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(cruise() / name, std::ios::binary) << text;
    }

    // Runs marlek-script in the cruise folder; returns its transcript.
    std::string run(const std::string& script) {
        std::ofstream(root_ / "script.txt") << script;
        const std::string limit =
            timeLimit_ > 0 ? "timeout -k 5 " + std::to_string(timeLimit_) + " " : "";
        const std::string command =
            "cd '" + cruise().string() + "' && WKIT_DRIVES='" + drives().string() + "' " + limit +
            "'" MARLEK_BINARY_DIR "/marlek-script' '" + (root_ / "script.txt").string() + "' >'" +
            (root_ / "out.txt").string() + "' 2>'" + (root_ / "err.txt").string() + "'";
        status_ = std::system(command.c_str());
        return readFile(root_ / "out.txt");
    }

    std::vector<std::string> startLog() const {
        return lines(readFile(cruise() / "marlek-start.log"));
    }
    std::vector<std::string> mainLog() const { return lines(readFile(cruise() / "marlek.log")); }

    ScratchDir scratch_{"script-run"};
    std::filesystem::path root_ = scratch_.path();
    int status_ = -1;
    // Seconds after which a run that would hang is stopped (status 124); 0: none.
    int timeLimit_ = 0;
};

}  // namespace testsupport
