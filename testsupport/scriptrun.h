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
    void checkRefusals() {
        std::vector<bool> seen(expectedRefusals_.size(), false);
        for (const auto& r : refusals()) {
            bool expected = false;
            for (std::size_t i = 0; i < expectedRefusals_.size(); ++i)
                if (r.find(expectedRefusals_[i]) != std::string::npos) expected = seen[i] = true;
            if (!expected) ADD_FAILURE() << "the driver refused an action: " << r;
        }
        for (std::size_t i = 0; i < expectedRefusals_.size(); ++i)
            if (!seen[i]) ADD_FAILURE() << "no refusal reported holding: " << expectedRefusals_[i];
        expectedRefusals_.clear();
    }

    void SetUp() override { std::filesystem::create_directories(cruise()); }

    std::filesystem::path drives() const { return root_ / "drives"; }
    std::filesystem::path cruise() const { return drives() / "c" / "cruise"; }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(cruise() / name, std::ios::binary) << text;
    }

    // Declares that the next run may report a refused action whose report
    // holds this text ("beep: field 1056", "no dialog is shown", ...).
    void expectRefusal(const std::string& text) { expectedRefusals_.push_back(text); }

    // Runs marlek-script in the cruise folder; returns its transcript. A
    // refused action that the case did not declare fails the case: a script
    // that the driver could not follow tests less than it says. The
    // declarations apply to this run only.
    std::string run(const std::string& script) {
        std::ofstream(root_ / "script.txt") << script;
        const std::string limit =
            timeLimit_ > 0 ? "timeout -k 5 " + std::to_string(timeLimit_) + " " : "";
        const std::string command =
            "cd '" + cruise().string() + "' && WKIT_DRIVES='" + drives().string() + "' " + limit +
            "'" MARLEK_BINARY_DIR "/marlek-script' '" + (root_ / "script.txt").string() + "' >'" +
            (root_ / "out.txt").string() + "' 2>'" + (root_ / "err.txt").string() + "'";
        status_ = std::system(command.c_str());
        checkRefusals();
        return readFile(root_ / "out.txt");
    }

    std::vector<std::string> startLog() const {
        return lines(readFile(cruise() / "marlek-start.log"));
    }
    // The refusals the driver reported on its diagnostics stream.
    std::vector<std::string> refusals() const {
        std::vector<std::string> out;
        for (const auto& l : lines(readFile(root_ / "err.txt")))
            if (l.rfind("script line ", 0) == 0) out.push_back(l);
        return out;
    }

    std::vector<std::string> mainLog() const { return lines(readFile(cruise() / "marlek.log")); }

    ScratchDir scratch_{"script-run"};
    std::vector<std::string> expectedRefusals_;
    std::filesystem::path root_ = scratch_.path();
    int status_ = -1;
    // Seconds after which a run that would hang is stopped (status 124); 0: none.
    int timeLimit_ = 0;
};

}  // namespace testsupport
