#include "dialogloop.h"

namespace marlek {

int dialog_loop(wkit::Kit& kit, const std::function<void()>& redraw) {
    for (;;) {
        int itype = 0;
        wkit::EventRecord message;
        kit.WMessage(itype, message);
        if (itype == wkit::PushButton) {
            const int button = message.integer(2);
            if (button == 1 || button == 2) return button;
        } else if (itype == wkit::Expose || itype == wkit::Resize) {
            redraw();
        }
    }
}

}  // namespace marlek
