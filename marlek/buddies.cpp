#include "buddies.h"

namespace marlek {

void readArchiveIndex(TextReader&, const FixedText<7>&, candidate_table&, int&) {}

int searchBuddies(const wkit::Files&, const buddy_search&, const FixedText<13>&,
                  buddy_search_state&, candidate_table&, buddy_list& list, LogFile&) {
    list.count = 1;
    return list.count;
}

int buddies(wkit::Kit&, const buddy_search&, const FixedText<13>&, buddy_search_state&,
            candidate_table&, buddy_list& list, LogFile&, int& status) {
    status = 1;
    list.count = 1;
    return list.count;
}

}  // namespace marlek
