#include "dialogloop.h"

#include <gtest/gtest.h>

#include "testsupport/scriptedkit.h"

namespace marlek {
namespace {

wkit::Event event(int type, int value2 = 0) {
    wkit::Event e;
    e.type = type;
    e.record.setInteger(2, value2);
    return e;
}

// Only OK and Cancel end a dialog's loop, and an exposure or a resize
// redraws; every other event, another push button and the commands that
// would end the program included, is dropped.
TEST(DialogLoop, EndsOnlyAtOkOrCancel) {
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button);
        testsupport::ScriptedKit scripted;
        wkit::Kit& kit = scripted.kit;
        kit.wmessageenable(wkit::FieldChanged, 1);
        for (const auto& e :
             {event(wkit::PushButton, 3), event(wkit::MenuSelect, 40003), event(wkit::CloseRequest),
              event(wkit::KeyPressed, 'x'), event(wkit::MouseButDown, 1),
              event(wkit::FieldChanged, 1003), event(wkit::Expose), event(wkit::Resize),
              event(wkit::PushButton, button)})
            kit.post(e);
        int redraws = 0;
        EXPECT_EQ(dialog_loop(kit, [&] { ++redraws; }), button);
        EXPECT_EQ(redraws, 2);
    }
}

}  // namespace
}  // namespace marlek
