// The Qt back end: the main window with its menu bar and drawing area, the
// program's dialogs as modeless Qt dialogs, message boxes and the file
// dialog. The widgets only show the kit's shared field model: every user
// edit goes to the model first, and the model's rules decide.
//
// Needs a QApplication made before it. Texts are Latin-1.
#pragma once

#include <memory>

#include "wkit/kit.h"

class QDialog;
class QMainWindow;

namespace wkit {

class QtBackend : public Backend {
  public:
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    void attach(Kit& kit) override;
    void initialise() override;
    void openWindow(const WindowDescription& window, const MenuResource* menu) override;
    void closeWindow() override;
    void waitForEvents() override;
    void messageBox(int buttons, int icon, int defaultButton, std::string_view text,
                    std::string_view title) override;
    std::optional<std::string> selectFile(std::string_view filter, int flags,
                                          std::string_view start, std::string_view title) override;
    void dialogLoaded(DialogState& dialog) override;
    void dialogShown(DialogState& dialog, int x, int y) override;
    void dialogHidden(DialogState& dialog) override;
    void dialogsUnloaded() override;
    void fieldChanged(DialogState& dialog, int field) override;
    void displayChanged() override;
    void programEnded(int code) override;

    // The widgets, for tests: null when not open or not loaded. A dialog's
    // controls are its children named by their field numbers.
    QMainWindow* mainWindow() const;
    QDialog* dialogWidget(int id) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wkit
