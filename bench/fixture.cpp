/*
 * Builds the benchmarks' inputs from fixed formulas, without random numbers or files, so that
 * repeated runs measure the same data. The plot and its settings belong together: the depths and
 * temperatures generated for the slots stay within the plotted ranges.
 */
#include "fixture.h"

#include <cmath>
#include <cstdio>

namespace marlekbench {

std::unique_ptr<marlek::plot_set> fullPlot() {
    auto plots = std::make_unique<marlek::plot_set>();
    for (int s = 1; s <= marlek::kMaxSlots; ++s) {
        marlek::plot_slot& slot = plots->slot(s);
        slot.count = marlek::kMaxLevels;
        char label[32];
        std::snprintf(label, sizeof label, "    e.%03d  20.%02d-150.%02dT1", s, s, 35 - s);
        slot.label.assign(label);
        const float surface = 24.0F + 0.1F * static_cast<float>(s);
        for (int j = 1; j <= marlek::kMaxLevels; ++j) {
            // Level 1000 comes to 949.05, just inside the default 950 metres; it is stored
            // negated.
            const float z = 0.95F * static_cast<float>(j - 1);
            // A thermocline with a little ripple, so that neighbouring
            // segments differ.
            const float t = surface - 20.0F * (1.0F - std::exp(-z / 250.0F)) +
                            0.03F * static_cast<float>((j * 7 + s) % 5);
            // Level 345 gets class 2 and level 305 class 5; the two kinds of stretch never
            // overlap.
            int level_class = 1;
            if (j % 100 >= 40 && j % 100 < 50) level_class = 2;
            if ((j >= 300 && j < 310) || (j >= 700 && j < 705)) level_class = 5;
            slot.levels.depth(j) = -z;
            slot.levels.temperature(j) = t;
            slot.levels.temperature2(j) = level_class == 5 ? t - 0.4F : t;
            slot.levels.level_class(j) = level_class;
            // A flag now and then, each run labelled once where it starts.
            marlek::LevelFlag flag;
            // The flag is new for each level, so levels outside these runs keep its default value.
            if (j >= 150 && j < 160) flag.assign("WS ");
            if (j >= 450 && j < 480) flag.assign("SP ");
            if (j >= 850 && j < 851) flag.assign("HB ");
            slot.levels.level_flag(j) = flag;
        }
    }
    return plots;
}

marlek::plot_settings defaultSettings() {
    marlek::plot_settings settings;
    settings.tm_pl_mn = 0.0F;
    settings.tm_pl_mx = 30.0F;
    return settings;
}

void generatedCompared(marlek::buddy_entry& compared) {
    // The index written for the search benchmark puts its near records within 0.9 degrees of this
    // position, inside a one-degree search.
    compared.lat = 20.0F;
    compared.lon = -150.0F;
    compared.month = 6;
    compared.year = 0;
    compared.drop = 1;
}

}  // namespace marlekbench
