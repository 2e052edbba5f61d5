// xbtsample: builds the committed sample cruise, its archive and the viewer's drive folder.
#include <iostream>
#include <string_view>
#include <vector>

#include "convert.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Defaults follow the repository layout: shared/ lies beside the clone.
    const std::filesystem::path repo = XBTSAMPLE_REPO_DIR;
    const xbtsample::Defaults defaults{
        (repo / "../shared/data/real/sio-p131903/p131903a.10").lexically_normal(), repo / "sample",
        repo / "sample" / "drives"};
    return xbtsample::run(args, defaults, std::cout, std::cerr);
}
