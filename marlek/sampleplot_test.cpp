// A whole plot of the sample cruise's marked drops, read by the program's own
// readers and drawn by the full redraw: classes 2 to 5, second temperatures
// and flags, under each class option and as a waterfall.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "plotslots.h"
#include "rdstns.h"
#include "resources.h"
#include "testsupport/golden.h"
#include "testsupport/scriptedkit.h"
#include "winrdfl.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;

class SamplePlot : public ::testing::Test {
  protected:
    SamplePlot() {
        rdstns(kit_.files(), Text120("C:\\p131903\\stations.dat"), stations_);
        settings_.tm_pl_mx = 30.0F;
    }

    // Slots 1.. take the "e" files of the drops given, as the commands fill them.
    void fill(std::initializer_list<int> drops) {
        int s = 0;
        for (const int n : drops) {
            char name[32];
            std::snprintf(name, sizeof name, "C:\\p131903\\p131903e.%03d", n);
            winrdfl(kit_.files(), name, profile_, 18);
            ASSERT_EQ(profile_.status, kReadOk) << name;
            xferarray(profile_, plots_, ++s);
            writeinfoes(plots_, s, stations_.entry(n), FixedText<13>("p131903"));
        }
        slot_count_ = s;
    }

    std::string redraw() {
        LogFile log(std::make_unique<std::ostringstream>());
        redisplayp(kit_, log, settings_, 0, plots_, slot_count_, FixedText<11>());
        return kit_.display().dump();
    }

    // Drive C: is the repository's sample folder.
    static wkit::Files sampleDrive() {
        wkit::DriveMap drives;
        drives.setRoot('c', fs::path(MARLEK_SOURCE_DIR) / "sample");
        return wkit::Files(drives);
    }

    testsupport::ScriptedKit scripted_{sampleDrive()};
    wkit::Kit& kit_ = scripted_.kit;
    station_table stations_;
    drop_profile profile_;
    plot_set plots_;
    plot_settings settings_;
    int slot_count_ = 0;
};

// Regenerate after an intended change with
//   MARLEK_REGENERATE_GOLDEN=1 build/marlek-lib/marlek_tests --gtest_filter='SamplePlot.*'
// and review git diff marlek/testdata/.
TEST_F(SamplePlot, GoldenMarkedDropsUnderEachClassOption) {
    fill({3, 7, 12, 20});
    for (const int iclass : {1, 2, 3}) {
        SCOPED_TRACE(iclass);
        settings_.iclass = iclass;
        EXPECT_TRUE(testsupport::matchesGolden(
            fs::path(MARLEK_SOURCE_DIR) / "marlek" / "testdata" /
                ("sample_marked_class" + std::to_string(iclass) + ".dump"),
            redraw()));
    }
}

TEST_F(SamplePlot, GoldenWaterfallOfTwelveDrops) {
    fill({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    settings_.istyle = 2;
    settings_.waterstep = 1.5F;
    EXPECT_TRUE(testsupport::matchesGolden(
        fs::path(MARLEK_SOURCE_DIR) / "marlek" / "testdata" / "sample_waterfall.dump", redraw()));
}

}  // namespace
}  // namespace marlek
