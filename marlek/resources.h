// The program's resources: menu and accelerator table 30001, dialogs 101,
// 103, 104 and 108 with the extra-data texts of 101, 103 and 108.
#pragma once

#include "wkit/kit.h"

namespace marlek {

const wkit::Resources& programResources();

}  // namespace marlek
