// A kit on the scripted back end with the program's resources and no script:
// what a test of a drawing routine draws into, read back from kit.display().
#pragma once

#include <sstream>
#include <utility>

#include "marlek/resources.h"
#include "wkit/kit.h"
#include "wkit/scripted.h"

namespace testsupport {

struct ScriptedKit {
    explicit ScriptedKit(wkit::Files files = wkit::Files(wkit::DriveMap{}))
        : kit(backend, marlek::programResources(), std::move(files)) {}

    std::istringstream script;
    std::ostringstream transcript, diagnostics;
    wkit::ScriptedBackend backend{script, transcript, diagnostics};
    wkit::Kit kit;
};

}  // namespace testsupport
