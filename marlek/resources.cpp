#include "resources.h"

namespace marlek {
namespace {

wkit::MenuResource mainMenu() {
    wkit::MenuResource m;
    m.id = 30001;
    m.items = {{"&File", 40005},    {"&New", 40001},     {"&Continue", 40002}, {"&Redraw", 40004},
               {"&Plot_Options", 40006}, {"&Buddies", 40007}, {"E&xit", 40003}};
    m.accelerators = {{'F', 40005}, {'N', 40001}, {wkit::KeyReturn, 40002}, {'C', 40002},
                      {'R', 40004}, {'P', 40006}, {'B', 40007},           {'X', 40003}};
    return m;
}

wkit::Resources build() {
    wkit::Resources r;
    r.menus[30001] = mainMenu();
    return r;
}

}  // namespace

const wkit::Resources& programResources() {
    static const wkit::Resources r = build();
    return r;
}

}  // namespace marlek
