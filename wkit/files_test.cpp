/*
 * Runs DriveMap and Files against real folders, links and FIFOs in a scratch tree, which the
 * fixture builds before each test and removes afterwards. The tests make a DriveMap from the tree
 * and compare its answers with paths put together from the tree's own folders; reading and writing
 * go through Files, which maps a name first and then opens it. The working directory belongs to
 * the whole process, so tests that change it depend on TearDown to put it back. The cases on
 * letter case need a host file system that tells case apart.
 */
#include "wkit/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace wkit {
namespace {

namespace fs = std::filesystem;

// A scratch tree:
//   drives/c/Data/Sub/File.TXT      drive C: a folder
//   drives/d -> elsewhere           drive D: a link
//   drives/e                        a plain file: no drive
//   drives/cx/Stray.txt             beside C:, not on it
//   elsewhere/Note.txt
class DriveTree : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests apart that run at the same time in separate
        // processes.
        base_ = fs::temp_directory_path() /
                (std::string("wkit_files_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        // Resolves links in the temp directory's own path, because fromHost and the
        // working-directory lookups work with resolved paths. Otherwise zBase and the here.txt
        // case would not match on a host whose temp directory is reached through a link. The
        // folder need not exist yet.
        base_ = fs::weakly_canonical(base_);
        drives_ = base_ / "drives";
        fs::create_directories(drives_ / "c" / "Data" / "Sub");
        // Its name starts with c, so comparing roots as text instead of by whole components would
        // put it on C:.
        fs::create_directories(drives_ / "cx");
        fs::create_directories(base_ / "elsewhere");
        fs::create_directory_symlink(base_ / "elsewhere", drives_ / "d");
        write(drives_ / "c" / "Data" / "Sub" / "File.TXT", "sub file\n");
        write(drives_ / "e", "");
        write(drives_ / "cx" / "Stray.txt", "");
        write(base_ / "elsewhere" / "Note.txt", "note\n");
    }
    void TearDown() override {
        std::error_code ec;
        // Leaving the tree comes before deleting it: the next fixture asks for the working
        // directory while it is constructed, and that call throws once the directory is gone. The
        // error_code forms keep the clean-up from throwing.
        fs::current_path(savedCwd_, ec);
        fs::remove_all(base_, ec);
    }

    static void write(const fs::path& p, const std::string& content) {
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string read(std::istream& in) {
        // Stream buffer iterators keep white space and line ends, so comparisons are exact.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void enter(const fs::path& dir) { fs::current_path(dir); }

    fs::path base_, drives_;
    fs::path savedCwd_ = fs::current_path();
};

TEST_F(DriveTree, DriveRootsFromTheFolder) {
    const DriveMap map = DriveMap::fromFolder(drives_);
    EXPECT_EQ(map.root('c'), drives_ / "c");
    EXPECT_EQ(map.root('C'), drives_ / "c");
    // The root comes back as it was set: the link, not the folder it points to.
    EXPECT_EQ(map.root('d'), drives_ / "d");
    EXPECT_EQ(map.root('e'), std::nullopt);  // a file is no drive
    EXPECT_EQ(map.root('f'), std::nullopt);
    EXPECT_EQ(map.root('z'), fs::path("/"));
}

TEST_F(DriveTree, ZIsTheFolderEntryWhenThereIsOne) {
    // fromFolder sets Z: to "/" first and then goes through the letters, so an entry named z
    // replaces that default.
    fs::create_directory(drives_ / "z");
    write(drives_ / "z" / "in_z.txt", "");
    const DriveMap map = DriveMap::fromFolder(drives_);
    EXPECT_EQ(map.root('z'), drives_ / "z");
    EXPECT_EQ(map.toHost("Z:\\IN_Z.TXT"), drives_ / "z" / "in_z.txt");
    EXPECT_EQ(map.fromHost(drives_ / "z" / "in_z.txt"), "Z:\\in_z.txt");
}

TEST_F(DriveTree, FromEnvironmentReadsTheNamedFolder) {
    const char* old = std::getenv("WKIT_DRIVES");
    // Copied, because the pointer from getenv may no longer hold after setenv. An absent variable
    // stays distinct from an empty one, so that it is unset again below.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("WKIT_DRIVES", drives_.c_str(), 1);
    // The map takes its roots during this call, so the variable can be restored before the checks,
    // whether or not they pass.
    const DriveMap map = DriveMap::fromEnvironment();
    if (saved) {
        ::setenv("WKIT_DRIVES", saved->c_str(), 1);
    } else {
        ::unsetenv("WKIT_DRIVES");
    }
    EXPECT_EQ(map.root('c'), drives_ / "c");
    EXPECT_EQ(map.root('z'), fs::path("/"));
}

TEST_F(DriveTree, ToHost) {
    const DriveMap map = DriveMap::fromFolder(drives_);
    const fs::path c = drives_ / "c";
    struct Case {
        const char* path;
        std::optional<fs::path> host;
    };
    // A component with no match on disk stays as written, so DATA\NewDir becomes Data/NewDir. ".."
    // with nothing left to remove does nothing: c:\..\cx gives c/cx inside the drive, not the cx
    // folder beside it. ".. " is not equal to ".."; trimming leaves it empty and it is dropped,
    // hence Sub\Sub.
    const std::vector<Case> cases = {
        {"C:\\Data\\Sub\\File.TXT", c / "Data" / "Sub" / "File.TXT"},
        {"c:\\data\\SUB\\file.txt", c / "Data" / "Sub" / "File.TXT"},
        {"C:/Data/Sub/File.TXT", c / "Data" / "Sub" / "File.TXT"},
        {"C:\\Data\\Sub\\File.TXT   ", c / "Data" / "Sub" / "File.TXT"},
        {"C:\\", c},
        {"C:\\data\\new.dat", c / "Data" / "new.dat"},  // a new file in an existing folder
        {"C:\\DATA\\NewDir\\x.dat", c / "Data" / "NewDir" / "x.dat"},
        {"C:\\Data\\.\\Sub\\\\File.TXT", c / "Data" / "Sub" / "File.TXT"},
        {"C:\\Data\\Sub\\..\\Sub\\File.TXT", c / "Data" / "Sub" / "File.TXT"},
        {"C:\\..\\..\\Data", c / "Data"},
        {"C:\\..\\Data", c / "Data"},
        {"c:\\..\\cx\\Stray.txt", c / "cx" / "Stray.txt"},
        {"C:\\Data\\..\\..\\..\\cx\\Stray.txt", c / "cx" / "Stray.txt"},
        {"D:\\note.TXT", drives_ / "d" / "Note.txt"},
        {"Z:\\", fs::path("/")},
        {"E:\\x", std::nullopt},
        {"F:\\x", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        // Trailing blanks and dots are no part of a component's name.
        {"C:\\Data \\", c / "Data"},
        {"C:\\Data.\\Sub. .\\File.TXT..", c / "Data" / "Sub" / "File.TXT"},
        {"C:\\Data\\ \\Sub", c / "Data" / "Sub"},
        {"C:\\Data\\...\\Sub", c / "Data" / "Sub"},
        {"C:\\Data\\Sub\\.. \\Sub", c / "Data" / "Sub" / "Sub"},  // ".. " is no ".."
        {"C:\\Data\\Sub\\..\\..\\Data", c / "Data"},
        {"C:\\ Data", c / " Data"},  // leading blanks stay
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(map.toHost(k.path), k.host);
    }
}

TEST_F(DriveTree, APathWithAZeroByteNamesNoFile) {
    using namespace std::string_literals;
    const Files files(DriveMap::fromFolder(drives_));
    // With this file present, a path cut at its zero byte, C:\Data\x, would open, and the null
    // checks below would fail.
    write(drives_ / "c" / "Data" / "x", "x\n");
    // The system calls would stop at the zero: "..\0" would climb above C:.
    for (const std::string& path :
         {"c:\\..\0"s, "C:\\Data\\Sub\\File.TXT\0"s, "C:\\Data\\x\0.dat"s, "\0"s}) {
        SCOPED_TRACE(testing::PrintToString(path));
        EXPECT_EQ(files.drives().toHost(path), std::nullopt);
        EXPECT_EQ(files.drives().fullName(path), std::nullopt);
        EXPECT_FALSE(files.drives().folderExists(path));
        EXPECT_EQ(files.openRead(path), nullptr);
        EXPECT_EQ(files.openWrite(path), nullptr);
        EXPECT_FALSE(files.exists(path));
    }
    EXPECT_FALSE(fs::exists(drives_ / "c" / "Data" / "x.dat"));
    EXPECT_FALSE(fs::exists(drives_ / "c" / "Data" / "Sub" / "File.TXT" / ""));
}

TEST_F(DriveTree, FullNameAndHostAgreeOnTrailingBlanksAndDots) {
    const DriveMap map = DriveMap::fromFolder(drives_);
    const fs::path c = drives_ / "c";
    struct Case {
        const char* path;
        // fullName is toHost followed by fromHost: folders found on disk take the case they have
        // there, while a new name keeps the case given.
        const char* full;
        fs::path host;
    };
    // "new folder . " loses a blank, a dot and a blank in turn, but keeps the blank between its
    // words.
    const Case cases[] = {
        {"c:\\data \\", "C:\\Data", c / "Data"},
        {"c:\\data \\sub.\\new.dat. ", "C:\\Data\\Sub\\new.dat", c / "Data" / "Sub" / "new.dat"},
        {"c:\\new folder . \\x", "C:\\new folder\\x", c / "new folder" / "x"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(map.toHost(k.path), k.host);
        EXPECT_EQ(map.fullName(k.path), k.full);
        // The full name maps where the path itself does.
        EXPECT_EQ(map.toHost(*map.fullName(k.path)), k.host);
    }
    EXPECT_TRUE(map.folderExists("C:\\Data \\Sub. \\File.TXT"));
    const Files files(map);
    auto in = files.openRead("C:\\Data \\Sub. \\File.TXT.");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read(*in), "sub file\n");
}

TEST_F(DriveTree, RelativeNamesResolveInTheWorkingDirectory) {
    const DriveMap map = DriveMap::fromFolder(drives_);
    const fs::path c = drives_ / "c";
    // Relative names start from this folder's components below the C: root, here just Data. In
    // "..\..\..\Data" the first ".." removes it and the others find nothing left, so the result is
    // c/Data.
    enter(c / "Data");
    EXPECT_EQ(map.workingDirectory(), "C:\\Data");
    struct Case {
        const char* path;
        fs::path host;
    };
    const Case cases[] = {
        {"Sub\\File.TXT", c / "Data" / "Sub" / "File.TXT"},
        {"sub\\file.txt", c / "Data" / "Sub" / "File.TXT"},
        {".\\Sub", c / "Data" / "Sub"},
        {"..\\Data\\Sub", c / "Data" / "Sub"},
        {"..\\..\\..\\Data", c / "Data"},
        {"..\\..\\Data", c / "Data"},
        {"\\Data\\Sub", c / "Data" / "Sub"},  // rooted on the working directory's drive
        {"new.dat", c / "Data" / "new.dat"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(map.toHost(k.path), k.host);
    }
    enter(c);
    EXPECT_EQ(map.workingDirectory(), "C:\\");
    EXPECT_EQ(map.toHost("data"), c / "Data");
    // The D: link points here. Roots are resolved before they are compared, so this folder is on
    // D:, whose longer root wins over Z: at "/".
    enter(base_ / "elsewhere");
    EXPECT_EQ(map.workingDirectory(), "D:\\");
    // The working directory's host name is taken as it is, a final dot too.
    fs::create_directories(c / "v1." / "in");
    // If v1. were trimmed like a component of the given path, "in" would map to v1/in.
    enter(c / "v1.");
    EXPECT_EQ(map.toHost("in"), c / "v1." / "in");
    EXPECT_EQ(map.toHost("..\\Data"), c / "Data");
}

TEST_F(DriveTree, RelativeNamesOffAllDrivesWhenZIsSet) {
    // Takes Z: away from "/", which would otherwise hold base_ as well.
    fs::create_directory(drives_ / "z");
    write(base_ / "here.txt", "");
    const DriveMap map = DriveMap::fromFolder(drives_);
    enter(base_);  // on no drive
    // With Z: set elsewhere, the working directory has no drive form: a
    // relative name must still stay beside it.
    EXPECT_EQ(map.toHost("here.txt"), base_ / "here.txt");
    EXPECT_EQ(map.fromHost(base_ / "here.txt"), std::nullopt);
    EXPECT_EQ(map.workingDirectory(), "");
    // toHost needs no drive here, but fullName must also go back through fromHost, which finds
    // none.
    EXPECT_EQ(map.fullName("here.txt"), std::nullopt);
}

TEST_F(DriveTree, FromHost) {
    const DriveMap map = DriveMap::fromFolder(drives_);
    std::string zBase = "Z:";
    for (const auto& part : base_.relative_path()) zBase += "\\" + part.string();
    struct Case {
        const char* name;
        fs::path host;
        std::string drive;
    };
    // Where two roots hold a path, the longer one names it: Note.txt lies under both "/" and
    // elsewhere, and becomes D:\Note.txt whether reached through the link or directly. Whole
    // components are compared, so drives/cx is not under drives/c and falls to Z:.
    const std::vector<Case> cases = {
        {"a file on C:", drives_ / "c" / "Data" / "Sub" / "File.TXT", "C:\\Data\\Sub\\File.TXT"},
        {"the root of C:", drives_ / "c", "C:\\"},
        {"a file not yet there", drives_ / "c" / "Data" / "new.dat", "C:\\Data\\new.dat"},
        {"dots in the host path", drives_ / "c" / "Data" / "Sub" / ".." / "." / "Sub",
         "C:\\Data\\Sub"},
        {"through the link", drives_ / "d" / "Note.txt", "D:\\Note.txt"},
        {"the link's target", base_ / "elsewhere" / "Note.txt", "D:\\Note.txt"},
        {"a folder whose name starts like a root", drives_ / "cx" / "Stray.txt",
         zBase + "\\drives\\cx\\Stray.txt"},
        {"on no drive", base_, zBase},
        {"the host root", fs::path("/"), "Z:\\"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(map.fromHost(k.host), k.drive);
    }
}

TEST_F(DriveTree, PathsLongerThan120Characters) {
    // Three 45-character folder names: the drive form runs past 120.
    std::vector<std::string> names;
    fs::path host = drives_ / "c";
    for (char tag : {'A', 'B', 'C'}) {
        names.push_back(std::string("Folder") + tag + "_with_a_long_name_0123456789_abcdefghij");
        host /= names.back();
    }
    fs::create_directories(host);
    write(host / "Profile.Dat", "long\n");
    std::string drive = "C:";
    for (const auto& n : names) drive += "\\" + n;
    drive += "\\Profile.Dat";
    ASSERT_GT(drive.size(), 120U);

    std::string upper = drive;
    // In upper case the path as written does not exist, so each folder has to be found by
    // searching its parent. fromHost must still return the names as they are on disk.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));

    const Files files(DriveMap::fromFolder(drives_));
    EXPECT_EQ(files.drives().toHost(upper), host / "Profile.Dat");
    auto in = files.openRead(upper);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read(*in), "long\n");
    EXPECT_EQ(files.drives().fromHost(host / "Profile.Dat"), drive);
}

TEST_F(DriveTree, OpeningFilesByDriveNames) {
    const Files files(DriveMap::fromFolder(drives_));
    {
        auto in = files.openRead("c:\\DATA\\sub\\FILE.txt");
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(read(*in), "sub file\n");
    }
    EXPECT_EQ(files.openRead("C:\\Data\\missing.txt"), nullptr);
    EXPECT_EQ(files.openRead("C:\\Data"), nullptr);  // a folder
    EXPECT_EQ(files.openRead("Q:\\x"), nullptr);
    EXPECT_TRUE(files.exists("C:\\DATA\\SUB"));
    EXPECT_FALSE(files.exists("C:\\Data\\missing.txt"));

    // Writing into a folder named in another case, then replacing the file.
    for (const char* content : {"first\n", "2\n"}) {
        // Each round ends by destroying the stream, which writes out its buffer and closes the
        // file. The second text is shorter: if the file were not emptied, "2\n" over "first\n"
        // would leave "2\nrst\n".
        auto out = files.openWrite("C:\\DATA\\Out.txt");
        ASSERT_NE(out, nullptr);
        *out << content;
    }
    std::ifstream back(drives_ / "c" / "Data" / "Out.txt", std::ios::binary);
    EXPECT_EQ(read(back), "2\n");
    EXPECT_EQ(files.openWrite("C:\\Data\\Sub"), nullptr);
    EXPECT_EQ(files.openWrite("C:\\NoSuchFolder\\x.txt"), nullptr);
}

TEST_F(DriveTree, WritingOnlyIntoRegularFiles) {
    const Files files(DriveMap::fromFolder(drives_));
    const fs::path c = drives_ / "c";
    write(c / "Old.log", "an earlier, longer text\n");
    fs::create_symlink(base_ / "elsewhere" / "Note.txt", c / "Note.log");
    // Opening through this link would create Gone.txt, which is looked for at the end.
    fs::create_symlink(base_ / "elsewhere" / "Gone.txt", c / "Dangling.log");
    fs::create_directory_symlink(c / "Data", c / "Linked");
    // Without a reader, a non-blocking open for writing fails at once, while a blocking one would
    // wait.
    ASSERT_EQ(::mkfifo((c / "Fifo.log").c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo((c / "Read.log").c_str(), 0666), 0);
    // A FIFO with a reader opens at once; the check must then refuse it.
    const int reader = ::open((c / "Read.log").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    struct Case {
        const char* path;
        bool opens;
        fs::path host;  // where the text lands
    };
    // Linked shows both sides of the link rule: followed as a folder on the way to Out.log,
    // refused as the last component.
    const Case cases[] = {
        {"C:\\Old.log", true, c / "Old.log"},                    // emptied first
        {"C:\\new.log", true, c / "new.log"},                    // made
        {"D:\\Out.log", true, base_ / "elsewhere" / "Out.log"},  // the drive root is a link
        {"C:\\linked\\Out.log", true, c / "Data" / "Out.log"},   // so is a folder on the way
        {"C:\\Note.log", false, {}},
        {"C:\\Dangling.log", false, {}},
        {"C:\\Fifo.log", false, {}},
        {"C:\\Read.log", false, {}},
        {"C:\\Data", false, {}},
        {"C:\\Linked", false, {}},
    };
    // A blocking open would stop here for good: let the alarm end the test instead.
    ::alarm(10);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        auto out = files.openWrite(k.path);
        EXPECT_EQ(out != nullptr, k.opens);
        if (!out) continue;
        *out << "x\n";
        // This short text stays in the stream's buffer until the stream is destroyed; read
        // earlier, the file would still be empty.
        out.reset();
        std::ifstream back(k.host, std::ios::binary);
        EXPECT_EQ(read(back), "x\n");
    }
    ::alarm(0);

    std::ifstream note(base_ / "elsewhere" / "Note.txt", std::ios::binary);
    EXPECT_EQ(read(note), "note\n");
    EXPECT_FALSE(fs::exists(base_ / "elsewhere" / "Gone.txt"));
    char byte = 0;
    // This descriptor does not block: read gives 0 with no writer left, or -1 if one is open but
    // has sent nothing. A result of 1 would mean that text had arrived.
    EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing went into the FIFO
    ::close(reader);
}

}  // namespace
}  // namespace wkit
