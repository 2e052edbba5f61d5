#include "drawgraph.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace marlek {
namespace {

constexpr std::string_view kWaterfallNote = "Waterfall mode";
constexpr std::string_view kNoNote = "              ";  // as wide as the note

// What one call works out once and every pass uses.
struct Layout {
    float dy;       // line spacing of the legend lines
    float legendX;  // right end of every legend line
    float legendY;  // baseline of this slot's legend line
    float noteX, noteY;
    float offset;  // waterfall shift of the profile, flags and overlay
};

class SlotDrawing {
  public:
    SlotDrawing(wkit::Kit& kit, LogFile& log, int& colour, const plot_slot& slot, int k, int ibuddy,
                int linewidth, int iclass, float waterstep, const Layout& at)
        : kit_(kit),
          log_(log),
          colour_(colour),
          s_(slot),
          lv_(slot.levels),
          // A count beyond the table would read past it.
          n_(std::clamp(slot.count, 0, kMaxLevels)),
          k_(k),
          ibuddy_(ibuddy),
          linewidth_(linewidth),
          iclass_(iclass),
          waterstep_(waterstep),
          at_(at) {}

    void run() {
        pass();
        if (!metClass5_) return;
        overlay();
        pass();
    }

  private:
    void pass() {
        log_.line("DrawGraph:Drop=", s_.label);
        kit_.igrcharspacing("P");
        kit_.IGrCharSet("H");
        if (ibuddy_ == 1 && k_ == 1) {
            // The compared drop stands out: one pixel wider and near black.
            kit_.igrlinewidth(linewidth_ + 1);
            colour_ = 222;
        } else {
            kit_.igrlinewidth(linewidth_);
        }
        kit_.igrcharsize(0.8F, 0.7F);
        kit_.IGrColourN(colour_);
        kit_.wgrtextorientation(2);
        kit_.igrcharout(at_.legendX, at_.legendY, s_.label.view());

        // A drop whose file could not be read has only its legend line.
        if (s_.label.sub(5, 2) == "no") return;

        const bool waterfall = waterstep_ > 0.0F && ibuddy_ != 1;
        kit_.IGrColourN(30);
        kit_.igrcharout(at_.noteX, at_.noteY, waterfall ? kWaterfallNote : kNoNote);

        LevelFlag previous;
        kit_.igrlinetype(0);
        kit_.IGrColourN(colour_);
        if (n_ < 1) return;

        kit_.igrmoveto(lv_.temperature(1) + at_.offset, lv_.depth(1));
        if (!(lv_.level_flag(1) == LevelFlag())) {
            flagText(1);
            previous = lv_.level_flag(1);
        }
        for (int j = 2; j <= n_; ++j) {
            kit_.IGrColourN(colour_);
            if (!applyClass(lv_.level_class(j))) return;
            kit_.igrlineto(lv_.temperature(j) + at_.offset, lv_.depth(j));
            if (!(lv_.level_flag(j) == previous)) {
                flagText(j);
                // The stored flag, not the WSA/WSR shown, decides the next change.
                previous = lv_.level_flag(j);
            }
        }
    }

    // Sets the width and colour of the segment that ends at a level of class
    // c; false when the class option ends the profile there.
    bool applyClass(std::int32_t c) {
        // Taken as unsigned, so a negative class keeps the width and colour.
        if (static_cast<std::uint32_t>(c) <= 1U) {
            kit_.igrlinewidth(3);
        } else if (c == 2) {
            kit_.igrlinewidth(2);
        } else if (c == 5) {
            metClass5_ = true;
            // Green beside the reds and the magenta, red beside the rest.
            const bool reddish = colour_ == 30 || colour_ == 46 || colour_ == 191;
            kit_.IGrColourN(reddish ? 94 : 30);
        } else if (c == 3) {
            if (iclass_ != 2 && iclass_ != 3) return false;
            kit_.igrlinewidth(1);
        } else if (c == 4) {
            if (iclass_ != 3) return false;
            kit_.igrlinewidth(1);
        }
        return true;
    }

    void flagText(int j) {
        kit_.igrcharsize(0.4F, 0.4F);
        // At level 1 the colour of the line is still the colour.
        if (j > 1) kit_.IGrColourN(colour_);
        kit_.wgrtextorientation(0);
        LevelFlag text = lv_.level_flag(j);
        // Below level 1 a "WS " reads WSA at a class-2 level, WSR at any other.
        if (j > 1 && text == LevelFlag("WS ")) text.set(3, lv_.level_class(j) == 2 ? 'A' : 'R');
        const float x = lv_.temperature(j) + at_.offset;
        kit_.wgrtextstring(lv_.temperature(j) + 0.2F + at_.offset, lv_.depth(j), text.view());
        kit_.igrmoveto(x, lv_.depth(j));
    }

    // A thin line through the second temperatures of every run of class-5
    // levels, from the level above the run back to the level below it; it
    // covers all levels, also those below where the class option ended the line.
    void overlay() {
        kit_.IGrColourN(colour_);
        kit_.igrlinewidth(1);
        bool inRun = false;
        for (int j = 2; j <= n_; ++j) {
            const bool class5 = lv_.level_class(j) == 5;
            if (class5 && !inRun) {
                kit_.igrmoveto(lv_.temperature(j - 1) + at_.offset, lv_.depth(j - 1));
                kit_.igrlineto(lv_.temperature2(j) + at_.offset, lv_.depth(j));
                inRun = true;
            } else if (class5) {
                kit_.igrlineto(lv_.temperature2(j) + at_.offset, lv_.depth(j));
            } else if (inRun) {
                kit_.igrlineto(lv_.temperature(j) + at_.offset, lv_.depth(j));
                inRun = false;
            }
        }
    }

    wkit::Kit& kit_;
    LogFile& log_;
    int& colour_;
    const plot_slot& s_;
    const profile_levels& lv_;
    const int n_;
    const int k_, ibuddy_, linewidth_, iclass_;
    const float waterstep_;
    const Layout at_;
    bool metClass5_ = false;
};

}  // namespace

void drawgraph(wkit::Kit& kit, LogFile& mainLog, int& colour, const plot_set& plots, int k,
               float tmin, float tmax, float zbot, float ztop, int ibuddy, int linewidth,
               int iclass, int /*istyle: the waterfall step alone decides*/, float waterstep) {
    // There is no slot to draw outside 1..35.
    if (k < 1 || k > kMaxSlots) return;

    const float dt = tmax - tmin;
    const float dz = ztop - zbot;
    Layout at{};
    at.dy = 0.028F * dz;
    at.legendX = tmax + 0.04F * dt;
    // Legend lines and note count from depth 0, whatever the top depth.
    at.legendY = -30.0F - static_cast<float>(k) * at.dy;
    at.noteX = tmin + 0.13F * dt;
    at.noteY = -at.dy;
    at.offset = waterstep * static_cast<float>(k - 1);

    SlotDrawing(kit, mainLog, colour, plots.slot(k), k, ibuddy, linewidth, iclass, waterstep, at)
        .run();
}

}  // namespace marlek
