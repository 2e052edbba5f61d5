// The Buddies command end to end on a small archive: dialog 103, the search
// and dialog 104, the statistics curves and buddy mode in Continue, Redraw
// and the full redraw.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/buddycruise.h"

namespace {

namespace fs = std::filesystem;

using testsupport::legendLines;

class BuddiesCommand : public testsupport::BuddyCruise {};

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
    std::vector<std::string> plots;
    for (std::size_t at = out.find("\nunits "); at != std::string::npos;
         at = out.find("\nunits ", at + 1))
        plots.push_back(out.substr(at, out.find("\nunits ", at + 1) - at));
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

}  // namespace
