/*
 * Runs the whole command on a scripted kit for several depth ranges, then reads the dialog's text
 * fields back. The scripted press is button 2; only 1 counts as OK, so plotoptions returns before
 * taking a field and the stored depths must come out unchanged.
 */
#include "plotoptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "testsupport/scriptedkit.h"

namespace marlek {
namespace {

// The fields dialog 108 shows for the settings in force; Cancel leaves them.
TEST(PlotOptions, ShowsDepthsAsPositiveMetresAndZeroWithoutASign) {
    struct Case {
        float ztop, zbot;
        const char* top;
        const char* bottom;
    };
    // The first row is the one plain negation would spoil: -(0.0) is -0.0, while 0.0 - 0.0 is 0.0.
    // In the last, 1200.0 needs six characters.
    const Case cases[] = {
        {0.0F, -950.0F, "0.0", "950.0"},
        {-0.0F, -950.0F, "0.0", "950.0"},
        {-100.0F, -500.0F, "100.0", "500.0"},
        {0.0F, -1200.0F, "0.0", "*****"},  // too wide for (f5.1)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        testsupport::ScriptedKit scripted;
        scripted.script.str("button 2\n");
        wkit::Kit& kit = scripted.kit;
        kit.WDialogLoad(108);
        auto s = std::make_unique<program_state>();
        s->mainLog.open(std::make_unique<std::ostringstream>());
        s->plot.ztop = c.ztop;
        s->plot.zbot = c.zbot;
        plotoptions(kit, *s);
        std::string top, bottom;
        kit.WDialogSelect(108);
        kit.WDialogGetString(1055, top);
        kit.WDialogGetString(1056, bottom);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(s->plot.zbot, c.zbot);
        EXPECT_EQ(s->plot.ztop, c.ztop);
    }
}

}  // namespace
}  // namespace marlek
