// The Buddies command end to end on a small archive: dialog 103, the search
// and dialog 104, the statistics curves and buddy mode in Continue, Redraw
// and the full redraw; and the view state the command leaves.
#include "cmdbuddies.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "program_state.h"
#include "testsupport/buddycruise.h"
#include "testsupport/cruisestate.h"
#include "testsupport/scriptedkit.h"

namespace {

namespace fs = std::filesystem;

using testsupport::legendLines;

class BuddiesCommand : public testsupport::BuddyCruise {};

using testsupport::dropFile;
using testsupport::indexRecord;

TEST_F(BuddiesCommand, ContinueDrawsTheStatisticsAndEntersBuddyMode) {
    const std::string out = run("key B\nbutton 1\nfields\nbutton 1021\ndump\nkey X\n");
    EXPECT_NE(out.find("field 1019 |Found    2 buddies (Max=998)| enabled\n"), std::string::npos)
        << out.substr(0, 400);
    EXPECT_NE(out.find("field 1020 |Continue or modify search criteria?| enabled\n"),
              std::string::npos);
    EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
              (std::vector<std::string>{"222 |    s.001 -21.34 177.95T1|",
                                        "31 |Buddy mean       "
                                        "        |",
                                        "90 |One Standard deviation   |",
                                        "154 |Three Standard dev       |",
                                        "190 |Five Standard dev        |"}));
    // The title in the mean's text settings near the top left of the plot.
    EXPECT_EQ(lastPlot(out, "text 31 H P 0.80 0.70 R 4.500 -26.600"),
              (std::vector<std::string>{"text 31 H P 0.80 0.70 R 4.500 -26.600 |  2 Buddies|"}));
    // The mean 27, 26, 21 and one standard deviation 1 on either side.
    EXPECT_EQ(lastPlot(out, "line 31 3"),
              (std::vector<std::string>{"line 31 3 0 27.000 -5.000 26.000 -15.000",
                                        "line 31 3 0 26.000 -15.000 21.000 -25.000"}));
    EXPECT_EQ(lastPlot(out, "line 90 3"),
              (std::vector<std::string>{"line 90 3 0 26.000 -5.000 25.000 -15.000",
                                        "line 90 3 0 25.000 -15.000 20.000 -25.000",
                                        "line 90 3 0 28.000 -5.000 27.000 -15.000",
                                        "line 90 3 0 27.000 -15.000 22.000 -25.000"}));
    const auto log = mainLog();
    const std::vector<std::string> expected = {
        "id_bud",
        "bd-loop-enditype1,message1 3 103 1 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0",
        "open C:\\xbt-archive\\p13.dat -21.337 177.954 3",
        "found 2 buddies",
    };
    auto at = std::find(log.begin(), log.end(), "id_bud");
    ASSERT_NE(at, log.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 4), expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end ID_BUD"), 1);
}

// The title stands where the plot's ranges put it, not where 0 would: the
// command draws it in the mean's settings, the full redraw in the axes'
// black, both ending at Tmin + 0.15 (Tmax - Tmin) on Ztop - 0.028 (Ztop - Zbot).
TEST_F(BuddiesCommand, TitleFollowsTheRanges) {
    const std::string out =
        run("key P\ntype 1038 2\ntype 1039 22\ntype 1055 20\ntype 1056 500\nbutton 1\n"
            "key B\nbutton 1\nbutton 1021\ndump\nexpose\ndump\nkey X\n");
    const auto drawn = out.rfind("\nunits ", out.rfind("\nunits ") - 1);
    ASSERT_NE(drawn, std::string::npos);
    const std::string command = out.substr(drawn, out.rfind("\nunits ") - drawn);
    EXPECT_NE(command.find("\ntext 31 H P 0.80 0.70 R 5.000 -33.440 |  2 Buddies|\n"),
              std::string::npos)
        << command.substr(0, 400);
    EXPECT_EQ(lastPlot(out, "text 223 H P 0.70 0.70 R 5.000 -33.440 |"),
              (std::vector<std::string>{"text 223 H P 0.70 0.70 R 5.000 -33.440 |  2 Buddies|"}));
}

// Continue steps through the buddies from slot 9 in the colour cycle
// without its sixth entry; Redraw shows the compared drop with the buddy at
// the Continue index; the full redraw gives slots 1 to 8 their fixed colours
// and the title in the axes' black.
TEST_F(BuddiesCommand, BuddyModeInContinueRedrawAndTheFullRedraw) {
    const std::string out =
        run("key B\nbutton 1\nbutton 1021\nkey C\nkey C\ndump\nkey C\nexpose\ndump\nkey R\ndump\n"
            "key X\n");
    const auto plots = dumps(out);
    ASSERT_EQ(plots.size(), 3U);
    const std::vector<std::string> stats = {
        "31 |Buddy mean               |", "90 |One Standard deviation   |",
        "154 |Three Standard dev       |", "190 |Five Standard dev        |"};
    std::vector<std::string> expected = {"222 |    s.001 -21.34 177.95T1|"};
    expected.insert(expected.end(), stats.begin(), stats.end());
    expected.push_back("94 |0606e.005 -21.00 178.00T*|");
    expected.push_back("131 |0606e.006 -21.50 177.50T*|");
    EXPECT_EQ(legendLines(plots[0]), expected);

    // The third Continue found no more buddies; the exposure redraws it all.
    expected = {"222 |    s.001 -21.34 177.95T1|"};
    expected.insert(expected.end(), stats.begin(), stats.end());
    expected.push_back("190 |0606e.005 -21.00 178.00T*|");
    expected.push_back("190 |0606e.006 -21.50 177.50T*|");
    EXPECT_EQ(legendLines(plots[1]), expected);
    EXPECT_NE(plots[1].find("\ntext 223 H P 0.70 0.70 R 4.500 -26.600 |  2 Buddies|\n"),
              std::string::npos);

    // Redraw: the compared drop and buddy entry 3, the one Continue last reached.
    EXPECT_EQ(legendLines(plots[2]), (std::vector<std::string>{"222 |    s.001 -21.34 177.95T1|",
                                                               "223 |0606e.006 -21.50 177.50T*|"}));
}

// Modify brings dialog 103 back with the current drop number; Cancel then
// leaves everything as it was before the command, buddy mode off.
TEST_F(BuddiesCommand, ModifyThenCancelChangesNothing) {
    const std::string out =
        run("key B\ntype 1008 2\nradio 1009\nbutton 1\nbutton 1022\nfields\nbutton 2\nkey C\n"
            "dump\nkey X\n");
    EXPECT_NE(out.find("field 1007 |Drop number to compare from p131903| enabled\n"),
              std::string::npos);
    EXPECT_NE(out.find("field 1008 |1| enabled focus selected\n"), std::string::npos);
    EXPECT_NE(out.find("field 1009 |Find buddies in time and space| enabled on\n"),
              std::string::npos);
    EXPECT_NE(out.find("field 1016 |2| enabled\n"), std::string::npos);
    EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
              (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|",
                                        "46 |    e.002 -21.50 178.00T1|"}));
    const auto log = mainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "id_bud"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end ID_BUD"), 1);
}

TEST_F(BuddiesCommand, CancelAtOnceLogsOnlyItsTwoLines) {
    const std::string out = run("dump\nkey B\nbutton 2\ndump\nkey C\ndump\nkey X\n");
    const auto log = mainLog();
    const auto at = std::find(log.begin(), log.end(), "id_bud");
    ASSERT_GE(log.end() - at, 3);
    EXPECT_EQ(at[1], "end ID_BUD");
    EXPECT_EQ(at[2], "select case itype= 2 0 40002 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
    // The plot as it was, and Continue still steps through the station list.
    const auto plots = dumps(out);
    ASSERT_EQ(plots.size(), 3U);
    EXPECT_EQ(plots[1], plots[0]);
    EXPECT_EQ(legendLines(plots[2]), (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|",
                                                               "46 |    e.002 -21.50 178.00T1|"}));
}

TEST_F(BuddiesCommand, WhileTheDialogIsUpOnlyExposuresAreServed) {
    run("key B\nexpose\nkey C\nclose\nbutton 2\nkey X\n");
    const auto log = mainLog();
    const auto at = std::find(log.begin(), log.end(), "id_bud");
    ASSERT_NE(at, log.end());
    // The exposure is served by a full redraw; the rest is dropped.
    EXPECT_EQ(
        std::vector<std::string>(at, at + 4),
        (std::vector<std::string>{"id_bud", "A redisplay",
                                  "DrawGraph:Drop=     e.001 -21.34 177.95T1", "end ID_BUD"}));
    EXPECT_EQ(log.back(), "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
}

// A compared drop outside 1 to 999 indexes nothing: refused, dialog again,
// the refused text selected in the field, which keeps the focus (so Esc
// cancels).
TEST_F(BuddiesCommand, ComparedDropOutsideTheTableIsRefused) {
    for (const std::string typed : {"0", "1000", "", "-5"}) {
        SCOPED_TRACE(typed);
        const std::string out =
            run("key B\ntype 1008 \"" + typed + "\"\nkey Enter\nfields\nkey Esc\nkey X\n");
        EXPECT_NE(out.find("box Error Info | This number must be between 1 - 999\nfield 1007"),
                  std::string::npos)
            << out.substr(0, 300);
        EXPECT_NE(out.find("\nfield 1008 |" + typed + "| enabled focus selected\n"),
                  std::string::npos);
        const auto log = mainLog();
        EXPECT_EQ(testsupport::firstWith(log, "open "), "");
        EXPECT_EQ(std::count(log.begin(), log.end(), "end ID_BUD"), 1);
    }
}

// The search mode's radio buttons switch the month distance on and off.
TEST_F(BuddiesCommand, TimeAndSpaceEnablesTheMonthDistance) {
    const std::string out = run("key B\nradio 1009\nfields\nradio 1010\nfields\nbutton 2\nkey X\n");
    const auto first = out.find("field 1016 |2| enabled\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(out.find("field 1013 |Time distance in months (uses all years):| enabled\n"),
              std::string::npos);
    EXPECT_NE(out.find("field 1016 |2| disabled\n", first), std::string::npos);
}

// Dialog 104 waits for Continue or Modify only: exposures, commands, the
// close request, Esc and Cancel are dropped, and nothing is redrawn.
TEST_F(BuddiesCommand, BuddyInfoWaitsForContinueOrModify) {
    // Dialog 104 has no button 1: the driver cannot even press it.
    expectRefusal("button 1 is no enabled push button of dialog 104");
    const std::string out =
        run("key B\nbutton 1\nexpose\nkey C\nclose\nkey Esc\nbutton 1\nbutton 1021\ndump\nkey X\n");
    EXPECT_EQ(status_, 0);
    const auto log = mainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A redisplay"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "case ID_CONTINUE"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end ID_BUD"), 1);
    EXPECT_NE(out.find("|  2 Buddies|"), std::string::npos);
}

// Without an index there are no buddies: the count 0 all the same, the
// compared drop alone, and Redraw and Continue have no buddy to show.
TEST_F(BuddiesCommand, NoIndexNoBuddies) {
    fs::remove(drives() / "c" / "xbt-archive" / "p13.dat");
    const std::string out =
        run("key B\nbutton 1\nfields\nbutton 1021\ndump\nkey C\nkey R\ndump\nkey X\n");
    EXPECT_NE(out.find("field 1019 |Found    0 buddies (Max=998)| enabled\n"), std::string::npos);
    EXPECT_NE(out.find("|  0 Buddies|"), std::string::npos);
    EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
              (std::vector<std::string>{"222 |    s.001 -21.34 177.95T1|"}));
    const auto log = mainLog();
    EXPECT_EQ(testsupport::firstWith(log, "error opening "),
              "error opening C:\\xbt-archive\\p13.dat 0");
    EXPECT_EQ(testsupport::firstWith(log, "found "), "found 0 buddies");
}

// With "s files" the statistics and the buddies come from the "s" files.
TEST_F(BuddiesCommand, SFilesForTheStatisticsAndTheBuddies) {
    const std::string out = run("key B\nradio 1026\nbutton 1\nbutton 1021\nkey C\ndump\nkey X\n");
    EXPECT_EQ(lastPlot(out, "line 31 3"),
              (std::vector<std::string>{"line 31 3 0 27.500 -5.000 26.500 -15.000"}));
    const auto legends = legendLines(out.substr(out.rfind("\nunits ")));
    ASSERT_FALSE(legends.empty());
    EXPECT_EQ(legends.back(), "94 |0606s.005 -21.00 178.00T*|");
}

// New confirmed, or File, ends buddy mode: Continue steps through the
// station list again.
TEST_F(BuddiesCommand, NewOrFileEndsBuddyMode) {
    for (const char* ending : {"key N\nbutton 1\n", "key F\nfile C:\\cruise\\control.dat\n"}) {
        SCOPED_TRACE(ending);
        const std::string out =
            run(std::string("key B\nbutton 1\nbutton 1021\n") + ending + "key C\ndump\nkey X\n");
        EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
                  (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|",
                                            "46 |    e.002 -21.50 178.00T1|"}));
    }
}

// While dialog 103 is up an exposure redraws in the normal style; after
// Cancel the stored waterfall style is back.
TEST_F(BuddiesCommand, DialogRedrawsWithoutTheWaterfall) {
    const std::string out =
        run("key P\nradio 1065\ntype 1067 0.5\nbutton 1\nkey C\nkey B\nexpose\ndump\nbutton 2\n"
            "expose\ndump\nkey X\n");
    const auto first = out.rfind("\nunits ", out.rfind("\nunits ") - 1);
    const std::string during = out.substr(first, out.rfind("\nunits ") - first);
    // Drop 2 in slot 2, redrawn in 46: its first segment.
    EXPECT_NE(during.find("\nline 46 3 0 27.000 -5.000 26.000 -15.000"), std::string::npos)
        << during;
    EXPECT_NE(
        out.substr(out.rfind("\nunits ")).find("\nline 46 3 0 27.500 -5.000 26.500 -15.000\n"),
        std::string::npos);
    const auto log = mainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A redisplay"), 1);
}

// The compared drop comes from its "s" file, else from its "e" file, else
// it is an unreadable drop; Redraw in buddy mode reads the same file.
TEST_F(BuddiesCommand, TheComparedDropFallsBackToItsEFile) {
    const struct {
        std::vector<std::string> removed;
        const char* legend;
        const char* firstSegment;  // empty: no curve
    } cases[] = {
        {{}, "222 |    s.001 -21.34 177.95T1|", "line 222 3 0 27.100 -5.000 26.400 -15.000"},
        {{"p131903s.001"},
         "222 |    e.001 -21.34 177.95T1|",
         "line 222 3 0 27.123 -5.000 26.500 -15.000"},
        {{"p131903s.001", "p131903e.001"}, "222 |    no001 -21.34 177.95T1|", ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.legend);
        for (const auto& name : tc.removed) fs::remove(cruise() / name);
        const auto plots = dumps(run("key B\nbutton 1\nbutton 1021\ndump\nkey R\ndump\nkey X\n"));
        ASSERT_EQ(plots.size(), 2U);
        for (const auto& plot : plots) {
            const auto legends = legendLines(plot);
            ASSERT_FALSE(legends.empty());
            EXPECT_EQ(legends.front(), tc.legend);
            const auto curve = lastPlot(plot, "line 222 ");
            EXPECT_EQ(curve.empty() ? "" : curve.front(), std::string(tc.firstSegment));
        }
    }
}

// Redraw right after the command shows buddy entry 2, the Continue index
// the command leaves; Continue then draws that entry again.
TEST_F(BuddiesCommand, RedrawRightAfterTheCommandShowsTheFirstBuddy) {
    // The first command's Continues leave the index at entry 3.
    const std::string out =
        run("key B\nbutton 1\nbutton 1021\nkey C\nkey C\n"
            "key B\nbutton 1\nbutton 1021\nkey R\ndump\nkey C\ndump\nkey X\n");
    EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
              (std::vector<std::string>{"222 |    s.001 -21.34 177.95T1|",
                                        "191 |0606e.005 -21.00 178.00T*|",
                                        "50 |0606e.005 -21.00 178.00T*|"}));
}

// Each criterion of the dialog on its own: what the search opens and finds.
// From the compared drop at -21.337 177.954, the buddies 5 (0.337 and 0.046
// degrees away, of 2006), 6 (0.163 and 0.454, 2006) and 12 (1.663 and 0.046,
// 2015); months 6, 6 and 12 against 3.
TEST_F(BuddiesCommand, EachCriterionTakesEffect) {
    archive("p13.dat", indexRecord("p130611", 5, 6, -21.000, 178.000, 1), "d");
    archive("p05.dat", indexRecord("p050611", 1, 6, -21.300, 178.000, 1));
    const std::string own = "open C:\\xbt-archive\\p13.dat -21.337 177.954 3";
    const struct {
        const char* actions;
        std::vector<std::string> opened;
        int found;
    } cases[] = {
        {"", {own}, 2},
        {"type 1014 2.00\n", {own}, 3},
        {"type 1014 0.20\n", {own}, 1},
        {"type 1014 2.00\ntype 1015 0.10\n", {own}, 2},
        {"type 1015 0.10\n", {own}, 1},
        {"type 1014 2.00\nradio 1009\n", {own}, 0},
        {"type 1014 2.00\nradio 1009\ntype 1016 3\n", {own}, 3},
        {"type 1014 2.00\ntype 1042 4\n", {own}, 1},
        {"type 1014 2.00\ntype 1042 13\n", {own}, 3},
        {"choose 1018 4\n", {"open D:\\xbt-archive\\p13.dat -21.337 177.954 3"}, 1},
        {"radio 1043\n", {own, "open C:\\xbt-archive\\p05.dat -21.337 177.954 3"}, 3},
        {"type 1008 2\n", {"open C:\\xbt-archive\\p13.dat -21.5 178.0 3"}, 2},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.actions);
        run(std::string("key B\n") + tc.actions + "button 1\nbutton 1021\nkey X\n");
        std::vector<std::string> opened;
        for (const auto& l : mainLog())
            if (l.rfind("open ", 0) == 0) opened.push_back(l);
        EXPECT_EQ(opened, tc.opened);
        EXPECT_EQ(testsupport::firstWith(mainLog(), "found "),
                  "found " + std::to_string(tc.found) + " buddies");
    }
}

// With "e files" a level whose values are all of class 3 or 4 has no
// statistics: every curve of slots 2 to 8 passes from the level above it to
// the level below. With "s files" the same classes count.
TEST_F(BuddiesCommand, LevelsWithoutAValueAreLeftOutOfTheCurves) {
    const std::string folder = "p13/0611/";
    archive(folder + "p130611e.005", dropFile({"  5 26000 1", " 15 25000 3", " 25 20000 1"}));
    archive(folder + "p130611e.006", dropFile({"  5 28000 1", " 15 27000 4", " 25 22000 1"}));
    archive(folder + "p130611s.005", dropFile({"  5 26500 1", " 15 25500 3", " 25 20500 1"}));
    archive(folder + "p130611s.006", dropFile({"  5 28500 1", " 15 27500 4", " 25 22500 1"}));
    const struct {
        const char* letter;
        const char* prefix;
        std::vector<std::string> segments;
    } cases[] = {
        {"", "line 31 ", {"line 31 3 0 27.000 -5.000 21.000 -25.000"}},
        {"",
         "line 90 ",
         {"line 90 3 0 26.000 -5.000 20.000 -25.000", "line 90 3 0 28.000 -5.000 22.000 -25.000"}},
        {"",
         "line 154 ",
         {"line 154 3 0 24.000 -5.000 18.000 -25.000",
          "line 154 3 0 30.000 -5.000 24.000 -25.000"}},
        {"",
         "line 190 ",
         {"line 190 3 0 22.000 -5.000 16.000 -25.000",
          "line 190 3 0 32.000 -5.000 26.000 -25.000"}},
        {"radio 1026\n",
         "line 31 ",
         {"line 31 3 0 27.500 -5.000 26.500 -15.000", "line 31 3 0 26.500 -15.000 21.500 -25.000"}},
    };
    std::map<std::string, std::string> outs;  // one run for each letter
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.letter) + tc.prefix);
        std::string& out = outs[tc.letter];
        if (out.empty())
            out = run(std::string("key B\n") + tc.letter + "button 1\nbutton 1021\ndump\nkey X\n");
        EXPECT_EQ(lastPlot(out, tc.prefix), tc.segments);
    }
}

// A full list of 998 buddies: the count line and the title show 998, and
// with "s files" every buddy, the last too, is read from its "s" file. The
// last buddy alone reaches level 3; the records past it are no buddies.
TEST_F(BuddiesCommand, AFullListReadsEveryBuddyWithTheChosenLetter) {
    archive("p13/0611/p130611s.007", dropFile({"  5 26500 1", " 15 25500 1", " 25 20000 1"}));
    archive("p13/0611/p130611s.008", dropFile({"  5 10000 1"}));
    std::string index;
    for (int i = 0; i < 997; ++i) index += indexRecord("p130611", 5, 6, -21.000, 178.000, 1);
    index += indexRecord("p130611", 7, 6, -21.000, 178.000, 1);
    index += indexRecord("p130611", 8, 6, -21.000, 178.000, 1);
    archive("p13.dat", index);
    const std::string out = run("key B\nradio 1026\nbutton 1\nfields\nbutton 1021\ndump\nkey X\n");
    EXPECT_NE(out.find("field 1019 |Found  998 buddies (Max=998)| enabled\n"), std::string::npos);
    EXPECT_EQ(lastPlot(out, "text 31 H P 0.80 0.70 R 4.500 -26.600"),
              (std::vector<std::string>{"text 31 H P 0.80 0.70 R 4.500 -26.600 |998 Buddies|"}));
    EXPECT_EQ(lastPlot(out, "line 31 "),
              (std::vector<std::string>{"line 31 3 0 26.500 -5.000 25.500 -15.000",
                                        "line 31 3 0 25.500 -15.000 20.000 -25.000"}));
}

// Buddy mode draws in the normal style whatever style is stored: the buddy
// plot, Continue, Redraw and the full redraw.
TEST_F(BuddiesCommand, BuddyModeIsNeverAWaterfall) {
    const std::string buddyMode =
        "key B\nbutton 1\nbutton 1021\ndump\nkey C\ndump\nkey R\ndump\nexpose\ndump\nkey X\n";
    const auto normal = dumps(run(buddyMode));
    const auto waterfall = dumps(run("key P\nradio 1065\ntype 1067 0.5\nbutton 1\n" + buddyMode));
    ASSERT_EQ(normal.size(), 4U);
    ASSERT_EQ(waterfall.size(), 4U);
    for (std::size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(waterfall[i], normal[i]) << i;
}

// The compared drop need not be the current drop: the buddy plot and Redraw
// show the compared drop, labelled with its own type code.
TEST_F(BuddiesCommand, TheComparedDropIsNotTheCurrentDrop) {
    write("stations.dat",
          std::string(testsupport::kBuddyStations) +
              "   3     7         3 03 19  4  5  6   -21400   178100  12   34    56\r\n");
    write("p131903s.003", dropFile({"  5 25000 1", " 15 24000 1"}));
    const auto plots =
        dumps(run("key B\ntype 1008 3\nbutton 1\nbutton 1021\ndump\nkey R\ndump\nkey X\n"));
    ASSERT_EQ(plots.size(), 2U);
    for (const auto& plot : plots) {
        const auto legends = legendLines(plot);
        ASSERT_FALSE(legends.empty());
        EXPECT_EQ(legends.front(), "222 |    s.003 -21.40 178.10T7|");
    }
}

// Modify and then Cancel in a later command: the buddy list of the last
// completed command stays, with its compared drop and its title.
TEST_F(BuddiesCommand, ModifyThenCancelKeepsTheLastBuddyList) {
    const std::string out =
        run("key B\nbutton 1\nbutton 1021\n"
            "key B\ntype 1008 2\ntype 1014 0.20\nbutton 1\nbutton 1022\nbutton 2\n"
            "key R\nkey C\nkey C\nexpose\ndump\nkey X\n");
    EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
              (std::vector<std::string>{
                  "222 |    s.001 -21.34 177.95T1|", "31 |0606e.005 -21.00 178.00T*|",
                  "90 |0606e.005 -21.00 178.00T*|", "90 |0606e.006 -21.50 177.50T*|"}));
    EXPECT_NE(out.rfind("|  2 Buddies|"), std::string::npos);
    EXPECT_EQ(testsupport::firstWith(mainLog(), "found 1 "), "found 1 buddies");
}

// The command alone, on the same files: the view state it leaves.
class BuddiesCommandState : public BuddiesCommand {
  protected:
    // The fields of the view state the command sets, in this order.
    using View = std::array<int, 7>;
    static constexpr std::array<int marlek::view_state::*, 7> kFields = {
        &marlek::view_state::ibuddy,     &marlek::view_state::icompared,
        &marlek::view_state::ibudcursor, &marlek::view_state::icontinue,
        &marlek::view_state::slot_count, &marlek::view_state::icolcursor,
        &marlek::view_state::icolour};

    // Runs the command on dialog actions from a view state; the plot style
    // and waterfall step must come back as they were. f1: the drop file
    // named after it.
    View after(const std::string& actions, const View& before, std::string& f1) {
        testsupport::ScriptedKit sk(wkit::Files(wkit::DriveMap::fromFolder(drives())));
        for (int id : {103, 104}) sk.kit.WDialogLoad(id);
        sk.script.str(actions);
        auto s = testsupport::cruiseState("C:\\cruise\\p131903e.001");
        s->plot.istyle = 2;
        s->plot.waterstep = 0.5F;
        s->stations.count = 2;
        for (std::size_t i = 0; i < kFields.size(); ++i) s->view.*kFields[i] = before[i];
        marlek::cmdbuddies(sk.kit, *s);
        EXPECT_EQ(sk.diagnostics.str(), "");
        EXPECT_EQ(s->plot.istyle, 2);
        EXPECT_EQ(s->plot.waterstep, 0.5F);
        f1 = s->paths.f1.view().substr(0, s->paths.f1.view().find(' '));
        View got;
        for (std::size_t i = 0; i < kFields.size(); ++i) got[i] = s->view.*kFields[i];
        return got;
    }
};

TEST_F(BuddiesCommandState, WhatTheCommandLeaves) {
    const char* const search = "button 1\nbutton 1021\n";
    const struct {
        const char* actions;
        int icolcursor;  // before
        View view;       // after; all zero: as before
        const char* f1;  // the file part of f1 after
    } cases[] = {
        {"button 2\n", 11, {}, "e.001"},
        // Buddy mode comes with the plot.
        {"button 1\nbutton 1022\nbutton 2\n", 11, {}, "e.001"},
        {search, 2, {1, 1, 1, 2, 8, 3, 190}, "s.001"},
        {search, 10, {1, 1, 1, 2, 8, 11, 190}, "s.001"},
        {search, 11, {1, 1, 1, 2, 8, 1, 190}, "s.001"},
        // Drop 2 has no "s" file.
        {"type 1008 2\nbutton 1\nbutton 1021\n", 5, {1, 2, 1, 2, 8, 6, 190}, "e.002"},
        // The last drop number; beyond the station list, with no file.
        {"type 1008 999\nbutton 1\nbutton 1021\n", 5, {1, 999, 1, 2, 8, 6, 190}, "e.999"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.actions) + "cursor " + std::to_string(tc.icolcursor));
        const View before = {0, 0, 4, 5, 3, tc.icolcursor, 156};
        std::string f1;
        EXPECT_EQ(after(tc.actions, before, f1), tc.view == View{} ? before : tc.view);
        EXPECT_EQ(f1, std::string("C:\\cruise\\p131903") + tc.f1);
    }
}

}  // namespace
