/*
 * Pulls events with WMessage until OK or Cancel is pushed, and turns an event record into text for
 * the log. The short overload passes a null fieldChanged to the long one, which then drops field
 * changes.
 */
#include "dialogloop.h"

#include "subroutines/logfile.h"

namespace marlek {

int dialog_loop(wkit::Kit& kit, const std::function<void()>& redraw) {
    int endType = 0;
    wkit::EventRecord ended;
    return dialog_loop(kit, redraw, nullptr, endType, ended);
}

int dialog_loop(wkit::Kit& kit, const std::function<void()>& redraw,
                const std::function<void()>& fieldChanged, int& endType, wkit::EventRecord& ended) {
    for (;;) {
        int itype = 0;
        wkit::EventRecord message;
        kit.WMessage(itype, message);
        if (itype == wkit::PushButton) {
            // Buttons other than 1 and 2 leave the loop running, and endType and ended untouched.
            const int button = message.integer(2);
            if (button == 1 || button == 2) {
                endType = itype;
                ended = message;
                return button;
            }
        } else if (itype == wkit::Expose || itype == wkit::Resize) {
            redraw();
        } else if (itype == wkit::FieldChanged && fieldChanged) {
            fieldChanged();
        }
    }
}

std::string eventValues(const wkit::EventRecord& m) {
    std::string values;
    for (int n = 1; n <= 16; ++n) {
        values += ' ';
        // Entry 7 is thus read as an integer, 8 as a real.
        values += (n >= 8 && n <= 11) ? formatReal(m.real(n)) : std::to_string(m.integer(n));
    }
    return values;
}

}  // namespace marlek
