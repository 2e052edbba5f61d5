#include "budread.h"

namespace marlek {

int budread(const wkit::Files&, buddy_list&, int, budread_tables&, buddy_stats& stats) {
    stats.count = 0;
    return stats.count;
}

}  // namespace marlek
