// The scripted back end, keeping also what its transcript leaves out: the
// buttons, icon and default button of each message box, and the flags, start
// path and title of each file dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wkit/scripted.h"

namespace testsupport {

struct BoxCall {
    int buttons, icon, defaultButton;
    std::string text, title;
};

struct FileDialogCall {
    int flags;
    std::string start, title;
};

class RecordingBackend : public wkit::ScriptedBackend {
  public:
    using ScriptedBackend::ScriptedBackend;
    void messageBox(int buttons, int icon, int defaultButton, std::string_view text,
                    std::string_view title) override {
        boxes.push_back({buttons, icon, defaultButton, std::string(text), std::string(title)});
        ScriptedBackend::messageBox(buttons, icon, defaultButton, text, title);
    }
    std::optional<std::string> selectFile(std::string_view filter, int flags,
                                          std::string_view start, std::string_view title) override {
        fileDialogs.push_back({flags, std::string(start), std::string(title)});
        return ScriptedBackend::selectFile(filter, flags, start, title);
    }

    std::vector<BoxCall> boxes;
    std::vector<FileDialogCall> fileDialogs;
};

}  // namespace testsupport
