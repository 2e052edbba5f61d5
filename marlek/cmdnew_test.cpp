#include "cmdnew.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "testsupport/scriptedkit.h"

namespace marlek {
namespace {

// A log stream that tells what a flush has pushed out: what a reader of the
// file would find while the program goes on.
class FlushedLog : public std::ostream {
  public:
    FlushedLog() : std::ostream(&buffer_) {}
    const std::string& flushed() const { return buffer_.flushed; }

  private:
    struct Buffer : std::stringbuf {
        int sync() override {
            flushed = str();
            return 0;
        }
        std::string flushed;
    };
    Buffer buffer_;
};

// OK flushes the main log at once, before the number is checked; Cancel
// does not.
TEST(NewCommand, OkFlushesTheMainLogBeforeTheNumberIsChecked) {
    struct Case {
        const char* name;
        const char* script;
        const char* flushed;
    };
    const Case cases[] = {
        {"an accepted number", "type 1003 2\nbutton 1\n", "case new\n"},
        {"a refused number, then Cancel", "type 1003 12a\nbutton 1\nbutton 2\n", "case new\n"},
        {"Cancel", "button 2\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedKit scripted;
        scripted.script.str(c.script);
        wkit::Kit& kit = scripted.kit;
        kit.WDialogLoad(101);
        auto s = std::make_unique<program_state>();
        auto log = std::make_unique<FlushedLog>();
        const FlushedLog& written = *log;
        s->mainLog.open(std::move(log));
        s->plot.tm_pl_mx = 30.0F;
        s->stations.count = 2;
        cmdnew(kit, *s);
        EXPECT_EQ(scripted.diagnostics.str(), "");
        // The drawing after OK writes more, which waits for the next flush.
        EXPECT_EQ(written.flushed(), c.flushed);
    }
}

}  // namespace
}  // namespace marlek
