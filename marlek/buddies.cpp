#include "buddies.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "subroutines/numfield.h"

namespace marlek {
namespace {

constexpr std::string_view kArchiveFolder = ":\\xbt-archive\\";

// Index files of the additional lines, by the position of their button in
// dialog 103 (position 1, "no", reads none). The button "p30" names the
// index of line p31.
constexpr std::array<std::string_view, 12> kAdditionalLines = {
    "", "", "p05", "p06", "p09", "p37", "p38", "s37", "p50", "p31", "p81", "p40"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of two digit characters.
int twoDigits(char tens, char units) {
    return (tens - '0') * 10 + (units - '0');
}

// One index line in the record layout; false when a numeric field holds
// anything but a number or blanks. The fields the search does not use are
// read all the same: they decide whether the line fits.
bool readRecord(std::string_view line, buddy_candidate& c) {
    std::int32_t unused = 0;
    c.cruise.assign(line.substr(0, 7));
    return readIntField(line, 9, 3, c.drop) && readIntField(line, 13, 2, unused) &&
           readIntField(line, 16, 2, c.month) && readIntField(line, 19, 2, unused) &&
           readIntField(line, 22, 2, unused) && readRealField(line, 25, 8, 3, c.lat) &&
           readRealField(line, 33, 8, 3, c.lon) && readIntField(line, 42, 2, c.usable);
}

// The line part of the index path for a cruise's line: three lines share
// the index of p15.
std::string_view indexLine(std::string_view line) {
    if (line == "i15" || line == "p15" || line == "i21") return "p15";
    return line;
}

FixedText<22> indexPath(char drive, std::string_view line) {
    FixedText<22> path;
    path.set(1, drive);
    path.put(2, kArchiveFolder);
    path.put(16, line);
    path.put(19, ".dat");
    return path;
}

// Step k of the month ring below or above the reference month. The ring is
// tested by solving for k rather than by walking it, so that a distance far
// beyond the dialog's range (Enter passes it unchecked) costs nothing and
// gives what the walk would.
bool withinMonths(std::int64_t candidate, std::int64_t reference, std::int64_t distance) {
    if (candidate == reference) return true;
    auto step = [distance](std::int64_t k) { return k >= 1 && k <= distance; };
    const std::int64_t m = candidate, r = reference;
    return (m >= 1 && step(r - m))           // r - k
           || (m <= 12 && step(r + 12 - m))  // r - k + 12, when r - k is below 1
           || (m <= 12 && step(m - r))       // r + k
           || (m >= 1 && step(m - r + 12));  // r + k - 12, when r + k is above 12
}

// Difference of two stored 32-bit values, taken in double precision.
double apart(float a, float b) {
    return std::fabs(static_cast<double>(a) - static_cast<double>(b));
}

// Logs and reads one index file into the table.
void readIndexFile(const wkit::Files& files, const FixedText<22>& path, const FixedText<7>& own,
                   const buddy_reference& ref, candidate_table& table, int& counter, LogFile& log) {
    log.line("open ", path, ref.lat, ref.lon, ref.month);
    TextReader in(files, path.view());
    if (!in.isOpen()) {
        log.line("error opening ", path, counter);
        return;
    }
    counter = 1;
    readArchiveIndex(in, own, table, counter);
    in.close();
}

}  // namespace

std::int64_t fullYear(std::int64_t twoDigit) {
    return twoDigit <= 80 ? 2000 + twoDigit : 1900 + twoDigit;
}

void readArchiveIndex(TextReader& in, const FixedText<7>& own_cruise, candidate_table& table,
                      int& counter) {
    auto& rows = table.rows;
    buddy_candidate c;
    std::string_view line;
    for (int lines = 0;
         lines < kMaxCandidates && rows.size() < static_cast<std::size_t>(kMaxCandidates);
         ++lines) {
        if (in.next(line) != LineStatus::ok) return;
        if (!readRecord(line, c)) return;
        ++counter;
        // A cruise name whose line is not three letters or digits, or whose
        // year or month is not two digits, names no archive folder (and must
        // not steer a path elsewhere): such a record is passed over.
        const char y1 = c.cruise.at(4), y2 = c.cruise.at(5);
        if (!isAlnum(c.cruise.at(1)) || !isAlnum(c.cruise.at(2)) || !isAlnum(c.cruise.at(3)) ||
            !isDigit(y1) || !isDigit(y2) || !isDigit(c.cruise.at(6)) || !isDigit(c.cruise.at(7)))
            continue;
        if (c.usable != 1 || c.cruise == own_cruise) continue;
        c.year = static_cast<std::int32_t>(fullYear(twoDigits(y1, y2)));
        rows.push_back(c);
    }
}

buddy_reference referenceOf(const buddy_list& list) {
    const buddy_entry& e = list.entry(1);
    return {e.lat, e.lon, e.month, fullYear(e.year)};
}

bool passesTests(const buddy_candidate& c, const buddy_reference& ref,
                 const buddy_search& criteria) {
    if (criteria.iyear != 0 && !(std::llabs(ref.year - c.year) <= criteria.iyear)) return false;
    // Written so that a distance that is no number lets nothing pass.
    if (!(apart(ref.lat, c.lat) <= static_cast<double>(criteria.alat))) return false;
    if (!(apart(ref.lon, c.lon) <= static_cast<double>(criteria.alon))) return false;
    if (criteria.imode == 1 && !withinMonths(c.month, ref.month, criteria.imonth)) return false;
    return true;
}

int collectBuddies(const candidate_table& table, const buddy_search& criteria, char drive,
                   buddy_list& list) {
    const buddy_reference ref = referenceOf(list);
    int count = 1;
    for (const buddy_candidate& c : table.rows) {
        if (!passesTests(c, ref, criteria)) continue;
        if (count - 1 == kMaxBuddies) break;
        buddy_entry& e = list.entry(++count);
        e.cruise = c.cruise;
        e.drop = c.drop;
        e.lat = c.lat;
        e.lon = c.lon;
        e.month = c.month;
        // A January drop of a cruise that began in December belongs to the
        // next year.
        int year = twoDigits(c.cruise.at(4), c.cruise.at(5));
        if (c.month == 1 && c.cruise.sub(6, 2) == "12") year = (year + 1) % 100;
        e.year = year;
        const std::string_view line = c.cruise.head(3);
        e.apath.set(1, drive);
        e.apath.put(2, kArchiveFolder);
        e.apath.put(16, line == "p15" ? std::string_view("i15") : line);
        e.apath.set(19, '\\');
        e.apath.put(20, c.cruise.sub(4, 4));
        e.apath.set(24, '\\');
        e.apath.put(25, c.cruise.view());
    }
    list.count = count;
    return count;
}

int searchBuddies(const wkit::Files& files, const buddy_search& criteria,
                  const FixedText<13>& acruise, buddy_search_state& state, candidate_table& table,
                  buddy_list& list, LogFile& log) {
    // A drive item the drive list cannot give keeps the last search's drive;
    // before any search the archive's usual drive.
    if (criteria.idrive >= 1 && criteria.idrive <= 6)
        state.drive = static_cast<char>('A' + criteria.idrive - 1);
    else if (state.drive == '\0')
        state.drive = 'C';

    const FixedText<7> own(acruise.head(7));
    const std::string_view ownLine = indexLine(acruise.head(3));
    state.index_path = indexPath(state.drive, ownLine);
    const buddy_reference ref = referenceOf(list);

    table.rows.clear();
    int counter = 0;  // nothing read yet in this search
    readIndexFile(files, state.index_path, own, ref, table, counter, log);

    if (criteria.iline >= 2 && criteria.iline <= 11) {
        const std::string_view extra = kAdditionalLines[static_cast<std::size_t>(criteria.iline)];
        if (extra != ownLine) {
            state.index_path.put(16, extra);
            readIndexFile(files, state.index_path, own, ref, table, counter, log);
        }
    }

    const int count = collectBuddies(table, criteria, state.drive, list);
    log.line("found ", count - 1, lit(" buddies"));
    return count;
}

FixedText<35> buddyCountLine(int n) {
    FixedText<35> text("Found      buddies (Max=998)");
    char digits[16];
    std::snprintf(digits, sizeof digits, "%4d", n);
    text.put(7, std::string_view(digits).substr(0, 4));
    return text;
}

int buddies(wkit::Kit& kit, const buddy_search& criteria, const FixedText<13>& acruise,
            buddy_search_state& state, candidate_table& table, buddy_list& list, LogFile& log,
            int& status) {
    const int count = searchBuddies(kit.files(), criteria, acruise, state, table, list, log);

    kit.WDialogSelect(104);
    kit.WDialogPutString(1019, buddyCountLine(count - 1).view());
    kit.WDialogPutString(1020, "Continue or modify search criteria?");
    kit.WDialogShow(-1, -1, 0, 2);
    // Only Continue or Modify ends the wait; the plot is not redrawn and
    // menu commands are lost while the dialog is up.
    for (;;) {
        int itype = 0;
        wkit::EventRecord message;
        kit.WMessage(itype, message);
        if (itype != wkit::PushButton) continue;
        const int button = message.integer(2);
        if (button == 1021) {
            status = 1;
            break;
        }
        if (button == 1022) {
            status = 2;
            break;
        }
    }
    kit.WDialogHide();
    return count;
}

}  // namespace marlek
