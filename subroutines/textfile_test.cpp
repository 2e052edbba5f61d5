/*
 * Runs the line reader over the same contents from memory, a string stream, streams of 1-byte and
 * 7-byte pieces and a real file, and expects the same lines from each. A table of cases goes to
 * expectLines, which opens each case through Readers for each source, reads it to the end and then
 * checks the end state and the close code. Tests on views into memory, rewinding, closing, missing
 * files, read failures and drive names drive the reader directly. Contents must outlive their
 * reader, because the in-memory source hands out views of them.
 */
#include "subroutines/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/scratch.h"

namespace marlek {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

constexpr std::size_t kKept = TextReader::kKept;

// Stops at the first status other than ok, so an error looks like the end here; a caller that must
// tell them apart asks next once more.
std::vector<std::string> readAll(TextReader& r) {
    std::vector<std::string> lines;
    std::string line;
    while (r.next(line) == LineStatus::ok) lines.push_back(line);
    return lines;
}

// A stream that hands out its bytes a few at a time, so that lines and line
// ends are cut at every place between the reader's chunks.
class TrickleBuffer : public std::streambuf {
  public:
    // The piece must be at least 1: with 0 the get area would stay empty while underflow still
    // returned a character.
    TrickleBuffer(std::string data, std::size_t piece) : data_(std::move(data)), piece_(piece) {}

  protected:
    // Nothing here announces further characters, so the reader's readsome gets only what is left
    // of the current piece, and its get() is what calls this. With pieces of 7, get() takes 1
    // character and the readsome after it the other 6, so each refill yields one piece as its
    // chunk.
    int_type underflow() override {
        if (next_ >= data_.size()) return traits_type::eof();
        const std::size_t n = std::min(piece_, data_.size() - next_);
        char* const at = data_.data() + next_;
        setg(at, at, at + n);
        next_ += n;
        return traits_type::to_int_type(*at);
    }
    // The reader rewinds with seekg(0), so the start is the one position supported. The inherited
    // version refuses every position, which would make rewind return false.
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        if (pos != pos_type(0)) return pos_type(off_type(-1));
        next_ = 0;
        // An empty get area sends the next read to underflow; otherwise the rest of the old piece
        // would come before the first byte.
        setg(nullptr, nullptr, nullptr);
        return pos;
    }

  private:
    std::string data_;
    std::size_t piece_;
    std::size_t next_ = 0;
};

// A stream that owns its buffer.
template <typename Buffer>
struct OwningStream : std::istream {
    // The base is initialized before the member, so b.get() is read while b still holds the
    // buffer.
    explicit OwningStream(std::unique_ptr<Buffer> b)
        : std::istream(b.get()), buffer(std::move(b)) {}
    std::unique_ptr<Buffer> buffer;
};

template <typename Buffer, typename... Args>
std::unique_ptr<std::istream> streamOf(Args&&... args) {
    return std::make_unique<OwningStream<Buffer>>(
        std::make_unique<Buffer>(std::forward<Args>(args)...));
}

// Every way of giving the reader its bytes; each case runs through them all.
enum class Source { bytes, stringStream, trickle1, trickle7, file };
// A new way of opening must be added here to be tested, and to nameOf and Readers::open as well;
// open treats a value without its own case as a file.
constexpr Source kSources[] = {Source::bytes, Source::stringStream, Source::trickle1,
                               Source::trickle7, Source::file};

const char* nameOf(Source s) {
    switch (s) {
        case Source::bytes:
            return "bytes";
        case Source::stringStream:
            return "string stream";
        case Source::trickle1:
            return "stream of single bytes";
        case Source::trickle7:
            return "stream of 7-byte pieces";
        case Source::file:
            return "file";
    }
    return "";
}

// Owns the scratch folder behind the file source. Each file reader uses the same lines.txt, so
// finish with one before opening the next.
class Readers {
  public:
    Readers() { fs::create_directory(scratch_.path() / "c"); }

    // A reader of content; content must outlive it (bytes are not copied).
    TextReader open(Source s, const std::string& content) {
        switch (s) {
            case Source::bytes:
                return TextReader::fromBytes(content);
            case Source::stringStream:
                return TextReader(std::make_unique<std::istringstream>(content));
            case Source::trickle1:
                return TextReader(streamOf<TrickleBuffer>(content, 1));
            case Source::trickle7:
                return TextReader(streamOf<TrickleBuffer>(content, 7));
            case Source::file:
                break;
        }
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the reader opens it. Binary mode keeps LF and CR LF as given on every platform.
        std::ofstream(scratch_.path() / "c" / "lines.txt", std::ios::binary | std::ios::trunc)
            << content;
        wkit::DriveMap drives;
        drives.setRoot('c', scratch_.path() / "c");
        return TextReader(wkit::Files(drives), "C:\\lines.txt");
    }

  private:
    testsupport::ScratchDir scratch_{"textfile"};
};

// Content with zero bytes needs the s suffix on its literal, since a plain literal converts to a
// string only up to its first zero byte.
struct LinesCase {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
};

void expectLines(const std::vector<LinesCase>& cases) {
    Readers readers;
    for (const Source s : kSources) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(s)) + ": " + c.name);
            TextReader r = readers.open(s, c.content);
            // A failure here leaves expectLines at once, so the remaining cases and sources are
            // not run.
            ASSERT_TRUE(r.isOpen());
            EXPECT_EQ(readAll(r), c.lines);
            // The old text shows that next empties the string even when there is no line.
            std::string line = "stale";
            EXPECT_EQ(r.next(line), LineStatus::end);  // and it stays at the end
            EXPECT_EQ(line, "");
            EXPECT_EQ(r.close(), 0);
        }
    }
}

// At most one CR goes with a line end: in "ab\r\r\n" the LF is found after 4 characters, finish
// drops the last of them and "ab\r" remains.
TEST(TextReader, LineEnds) {
    expectLines({
        {"LF", "ab\ncd\n", {"ab", "cd"}},
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"mixed", "ab\r\ncd\nef\r\n", {"ab", "cd", "ef"}},
        {"last line without line end", "ab\ncd", {"ab", "cd"}},
        {"last line without line end after CR LF", "ab\r\ncd", {"ab", "cd"}},
        {"empty lines", "\n\r\n\n", {"", "", ""}},
        {"a line of only CR LF", "\r\n", {""}},
        {"blanks are kept", "  ab  \r\n", {"  ab  "}},
        {"a CR inside a line stays", "a\rb\r\n", {"a\rb"}},
        {"CR only: one line, its last CR the file's end", "ab\rcd\ref\r", {"ab\rcd\ref"}},
        {"CR CR LF keeps the first CR", "ab\r\r\n", {"ab\r"}},
        {"a CR as the last byte ends the last line", "ab\r\ncd\r", {"ab", "cd"}},
        {"a CR after the last LF is an empty last line", "ab\ncd\n\r", {"ab", "cd", ""}},
        {"a CR after the last CR LF is an empty last line", "ab\r\n\r", {"ab", ""}},
        {"a file of one CR", "\r", {""}},
        {"of two final CRs only the last ends the line", "ab\r\r", {"ab\r"}},
        {"a CR one byte before the end stays", "ab\rc", {"ab\rc"}},
        {"zero bytes are characters", "a\0b\n\0\n"s, {"a\0b"s, "\0"s}},
        {"empty file", "", {}},
    });
}

// With kKept at 4096, 4096 characters and CR LF make a length of 4097; dropping the CR leaves all
// 4096. One character more leaves 4097, which is cut to 4096. The line of 100000 characters
// exceeds a chunk of 65536, so it spans chunks in the string stream too.
TEST(TextReader, LongLinesKeepTheirFirstCharacters) {
    const std::string longLine(3 * kKept + 17, 'x');
    const std::string kept(kKept, 'x');
    expectLines({
        {"a long line, then another", longLine + "\nnext\n", {kept, "next"}},
        {"a long line with CR LF", longLine + "\r\nnext\r\n", {kept, "next"}},
        {"a long last line without an end", "a\n" + longLine, {"a", kept}},
        {"a line of 100000 characters", std::string(100000, 'x') + "\r\nz\r\n", {kept, "z"}},
        {"exactly the kept length",
         std::string(kKept, 'y') + "\r\nz",
         {std::string(kKept, 'y'), "z"}},
        {"one more than the kept length",
         std::string(kKept + 1, 'y') + "\r\nz",
         {std::string(kKept, 'y'), "z"}},
        {"the kept length and a CR that is part of the line",
         std::string(kKept, 'y') + "\rw\r\nz",
         {std::string(kKept, 'y'), "z"}},
        {"a CR just past the kept length without LF",
         std::string(kKept, 'y') + "\r",
         {std::string(kKept, 'y')}},
        {"a piece boundary at the line end",
         std::string(1023, 'p') + "\nq\n",
         {std::string(1023, 'p'), "q"}},
        {"a zero byte past the kept length",
         std::string(kKept, 'n') + "\0tail\nq"s,
         {std::string(kKept, 'n'), "q"}},
    });
}

TEST(TextReader, ManyLinesAcrossChunks) {
    // More than any chunk: every line must come whole, wherever chunks end.
    std::string content;
    std::vector<std::string> lines;
    // Lengths vary with i % 97 and line ends alternate, so chunk ends fall at changing places
    // within lines. The content comes to about 159000 bytes, more than two full chunks.
    for (int i = 0; i < 3000; ++i) {
        lines.push_back(std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '-'));
        content += lines.back() + (i % 2 ? "\r\n" : "\n");
    }
    expectLines({{"3000 lines", content, lines}});
}

TEST(TextReader, FinalCrAtTheChunkBoundary) {
    // Streams and files come in chunks: the end of one is no end of the file.
    constexpr std::size_t kChunk = TextReader::kChunk;
    // `before` bytes of short lines ended by CR LF, then the tail; the lines
    // are those short ones and `more`.
    std::vector<LinesCase> cases;
    const auto add = [&cases](const char* name, std::size_t before, const std::string& tail,
                              const std::vector<std::string>& more) {
        LinesCase c{name, "", {}};
        // Each full line takes 100 bytes, and the loop stops with 2 to 101 left, so the
        // subtraction below cannot wrap. For 65533 bytes, 655 lines leave 33: 31 characters and a
        // CR LF.
        while (before - c.content.size() >= 102) {
            c.lines.push_back(std::string(98, 'x'));
            c.content += c.lines.back() + "\r\n";
        }
        c.lines.push_back(std::string(before - c.content.size() - 2, 'y'));
        c.content += c.lines.back() + "\r\n" + tail;
        c.lines.insert(c.lines.end(), more.begin(), more.end());
        cases.push_back(std::move(c));
    };
    add("the final CR is the first byte of a new chunk", kChunk - 3, "abc\r", {"abc"});
    add("the final CR is the last byte of a full chunk", kChunk - 4, "abc\r", {"abc"});
    add("a stray CR after the last CR LF, in a chunk of its own", kChunk, "\r", {""});
    add("a CR LF split across the boundary", kChunk - 4, "abc\r\ndef", {"abc", "def"});
    // The first chunk ends in "abc\r" with no LF, and the reader does not yet know whether more
    // follows, so it carries the CR along; "def" then makes it an ordinary character.
    add("a CR that ends a chunk but not the file stays", kChunk - 4, "abc\rdef", {"abc\rdef"});
    // These checks pin the tails to the boundary, so a change to the filler fails here instead of
    // quietly testing another place. The indexes follow the order of the add calls.
    ASSERT_EQ(cases[0].content.size(), kChunk + 1);
    ASSERT_EQ(cases[1].content.size(), kChunk);
    ASSERT_EQ(cases[2].content.substr(kChunk - 2), "\r\n\r");
    ASSERT_EQ(cases[3].content.substr(kChunk - 1, 2), "\r\n");
    ASSERT_EQ(cases[4].content.substr(kChunk - 1, 2), "\rd");
    expectLines(cases);
}

TEST(TextReader, BytesAreReadWhereTheyLie) {
    const std::string bytes = "first\r\nsecond\nlast";
    TextReader r = TextReader::fromBytes(bytes);
    std::string_view line;
    ASSERT_EQ(r.next(line), LineStatus::ok);
    EXPECT_EQ(line.data(), bytes.data());
    EXPECT_EQ(line, "first");
    ASSERT_EQ(r.next(line), LineStatus::ok);
    // "first" and its CR LF take 7 bytes, and "second" with its LF another 7, hence 14 for the
    // last line.
    EXPECT_EQ(line.data(), bytes.data() + 7);
    EXPECT_EQ(line, "second");
    ASSERT_EQ(r.next(line), LineStatus::ok);
    EXPECT_EQ(line.data(), bytes.data() + 14);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(r.next(line), LineStatus::end);
}

TEST(TextReader, RewindStartsAgain) {
    Readers readers;
    const std::string content = "one\r\ntwo";
    for (const Source s : kSources) {
        SCOPED_TRACE(nameOf(s));
        TextReader r = readers.open(s, content);
        std::string line;
        ASSERT_EQ(r.next(line), LineStatus::ok);
        ASSERT_TRUE(r.rewind());  // in the middle of the file
        ASSERT_EQ(readAll(r), (std::vector<std::string>{"one", "two"}));
        // Reading to the end has left a stream's fail state set, so this rewind works only because
        // the reader clears it before seeking.
        ASSERT_TRUE(r.rewind());  // after its end
        EXPECT_EQ(readAll(r), (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(r.close(), 0);
    }
}

TEST(TextReader, NoFile) {
    TextReader r(nullptr);
    EXPECT_FALSE(r.isOpen());
    std::string line;
    EXPECT_EQ(r.next(line), LineStatus::error);
    EXPECT_FALSE(r.rewind());
    EXPECT_NE(r.close(), 0);
}

TEST(TextReader, CloseTwice) {
    Readers readers;
    for (const Source s : kSources) {
        SCOPED_TRACE(nameOf(s));
        const std::string content = "x\n";
        TextReader r = readers.open(s, content);
        EXPECT_EQ(r.close(), 0);
        EXPECT_FALSE(r.isOpen());
        EXPECT_NE(r.close(), 0);
        std::string_view line;
        // A closed reader reports error, not end, so a loop over lines can tell it from an empty
        // file.
        EXPECT_EQ(r.next(line), LineStatus::error);
        EXPECT_FALSE(r.rewind());
    }
}

// A stream that gives "ab\n" and then fails.
class FailingBuffer : public std::streambuf {
    char data_[3] = {'a', 'b', '\n'};
    bool served_ = false;

  protected:
    // The stream catches the exception and sets its bad state, which the reader turns into an
    // error status. The three characters come first, so "ab" is still delivered.
    int_type underflow() override {
        if (served_) throw std::runtime_error("device error");
        served_ = true;
        setg(data_, data_, data_ + 3);
        return traits_type::to_int_type(data_[0]);
    }
};

TEST(TextReader, ReadFailureIsAnError) {
    TextReader r(streamOf<FailingBuffer>());
    std::string line;
    EXPECT_EQ(r.next(line), LineStatus::ok);
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(r.next(line), LineStatus::error);
    // The reader remembers the failure and answers without asking the stream again; close then
    // returns 2.
    EXPECT_EQ(r.next(line), LineStatus::error);  // it stays failed
    EXPECT_NE(r.close(), 0);
}

TEST(TextReader, OpensByDriveName) {
    const testsupport::ScratchDir drives("textfile-drives");
    fs::create_directories(drives.path() / "c" / "Data");
    std::ofstream(drives.path() / "c" / "Data" / "Drop.txt", std::ios::binary)
        << "T7\r\n1.5 2.5\r\n";
    const wkit::Files files(wkit::DriveMap::fromFolder(drives.path()));
    {
        // The case differs from the names on disk in both folder and file, so the lookup has to
        // ignore it even where the file system does not.
        TextReader r(files, "C:\\DATA\\drop.TXT");
        ASSERT_TRUE(r.isOpen());
        EXPECT_EQ(readAll(r), (std::vector<std::string>{"T7", "1.5 2.5"}));
    }
    EXPECT_FALSE(TextReader(files, "C:\\Data\\missing.txt").isOpen());
}

}  // namespace
}  // namespace marlek
