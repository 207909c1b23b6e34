// The dated logs: every chronicle of the game, the manager's career log, the runner chronicles
// and the change history are files of 113-byte records, oldest first, no header. Writers only
// ever append whole entries through nenpyou_append_entry; the seven viewers below share one
// scrolling page that reads the whole file once and shows 30 rows of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One line of a log, stored raw (little-endian, no padding). The record is packed, so its ints
// may sit at any address: read and write them by value, never through a reference or pointer
// to the field (write `int32_t y = r.year;`, or `+r.year` where a reference would be bound).
#pragma pack(push, 1)
struct nenpyou_record {
  int32_t year;    // game year of a dated line; nenpyou_continuation or nenpyou_empty otherwise
  int32_t month;   // 1-12 (the change history keeps its major version number here)
  int32_t day;     // 5 上旬, 15 中旬, 25 下旬 (the change history: its minor version number)
  char text[101];  // cp932, NUL-terminated, at most 100 bytes of text
};
#pragma pack(pop)
static_assert(sizeof(nenpyou_record) == 113);
static_assert(offsetof(nenpyou_record, year) == 0);
static_assert(offsetof(nenpyou_record, month) == 4);
static_assert(offsetof(nenpyou_record, day) == 8);
static_assert(offsetof(nenpyou_record, text) == 12);

constexpr int32_t nenpyou_continuation = -1;  // the text continues the line above, no date
constexpr int32_t nenpyou_empty = -2;         // a blank row between two entries
constexpr size_t nenpyou_text_bytes = 100;    // cp932 bytes of text before the terminator

// ---- writing --------------------------------------------------------------------------------

// One record: the UTF-8 text is stored as cp932, cut to 100 bytes at a character boundary.
nenpyou_record nenpyou_line(int32_t year, int32_t month, int32_t day, std::string_view utf8);
// The same of a text already in cp932.
nenpyou_record nenpyou_cp932_line(int32_t year, int32_t month, int32_t day, std::string_view cp932);

// The records of one entry: a dated line with lines[0], a continuation line for each further
// line, then one empty line. Every record carries the entry's month and day. Each line is
// exactly one record: a line longer than 100 bytes of cp932 is cut there (never inside a
// character), so the record count of an entry is always its line count plus one. An entry
// without lines is one dated line with empty text.
std::vector<nenpyou_record> nenpyou_entry_records(int32_t year, int32_t month, int32_t day,
                                                  const std::vector<std::string>& lines);
// The same of lines already in cp932, into `out` (emptied first; a vector kept between entries
// allocates nothing).
void nenpyou_cp932_entry_records(int32_t year, int32_t month, int32_t day,
                                 std::span<const std::string_view> cp932_lines, std::vector<nenpyou_record>& out);

// Appends one entry (as nenpyou_entry_records builds it) to the log at `path`, creating the file
// when it does not exist. One open, one write, one close. False (with `error`) when the file
// could not be opened or not every byte was written.
bool nenpyou_append_entry(const std::string& path, int32_t year, int32_t month, int32_t day,
                          const std::vector<std::string>& lines, std::string* error = nullptr);
// The same through the background writer (core/file_writer.h), which reports a failure: the
// logs the race days and the turns write.
void nenpyou_append_entry_later(const std::string& path, int32_t year, int32_t month, int32_t day,
                                const std::vector<std::string>& lines);
// The same of lines already in cp932 (the writers of thousands of entries).
void nenpyou_append_cp932_entry_later(const std::string& path, int32_t year, int32_t month, int32_t day,
                                      std::span<const std::string_view> cp932_lines);

// ---- the log files ----------------------------------------------------------------------------

std::string kantokukeireki_path();                  // "data/kantokukeireki.dat"
std::string nenpyou_univ_path(int univ);            // "data/kako/nenpyou_univ%d.dat"
std::string nenpyou_koukou_path(int koukou);        // "data/kako/nenpyou_koukou%d.dat"
std::string nenpyou_ekiden_path(int is_univ);       // the university or high-school relays
std::string nenpyou_inkare_path();                  // "data/kako/nenpyou_inkare.dat"
std::string senshunenpyou_path(int runner, int is_univ);  // "data/tenki/n_s_univ%d.dat" / n_s_koukou
std::string henkourireki_path();                    // "data/henkourireki.dat"

// Scroll position of the change history for this run (not saved). The positions of the other
// logs are the nenpyouichi_* globals of shell/shell_state.h.
extern int32_t henkourireki_scroll;

// ---- the viewers -----------------------------------------------------------------------------
// Each returns on 戻る, after the "no data" page, or when the window goes (game_mode 1).

void kantokukeireki_view();
void senshunenpyou_view(int runner, int is_univ);
void nenpyou_univ_view(int univ);
void nenpyou_koukou_view(int koukou);
void nenpyou_ekiden_view(int is_univ);
void nenpyou_inkare_view();
void henkourireki_view();

// What the viewer shows of record i of a log's bytes (only whole records count): the date label
// ("" on a continuation line) and the text. False for an empty row and for an i outside the
// whole records.
struct nenpyou_row {
  std::string date;
  std::string text;
};
bool nenpyou_row_texts(const std::vector<uint8_t>& log, int64_t i, bool version_labels, nenpyou_row& out);

// The one page behind every viewer.
struct nenpyou_view_config {
  std::string path;
  std::string title;      // drawn as text, never as a format
  int title_x = 100;
  int32_t* position;      // the log's scroll position, kept between visits
  bool version_labels = false;  // "Ver%d.%02d" instead of the date, no CTRL+Home/End footers
};
void nenpyou_view(const nenpyou_view_config& config);
