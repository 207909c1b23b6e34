// cp932 (Shift_JIS with the Windows extensions) is the text encoding of every record and data
// file of the game; the code and the drawing calls use UTF-8. Conversion happens here only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// True for a byte that starts a two-byte cp932 character.
bool cp932_is_lead(uint8_t b);
// Bytes of the cp932 text up to the first NUL or the end, at most max_bytes.
size_t cp932_strnlen(const char* s, size_t max_bytes);
// The longest prefix of s that fits in max_bytes without splitting a two-byte character.
size_t cp932_cut_length(std::string_view s, size_t max_bytes);
// True when s is well-formed cp932 that converts to Unicode.
bool cp932_valid(std::string_view s);

// cp932 -> UTF-8. Bytes that do not convert become U+FFFD.
std::string cp932_to_utf8(std::string_view s);
// UTF-8 -> cp932. Characters cp932 lacks become '?'.
std::string utf8_to_cp932(std::string_view s);
// Number of cp932 bytes the UTF-8 text takes.
size_t utf8_cp932_bytes(std::string_view s);

// A string literal as a template argument.
template <size_t N>
struct literal {
  char text[N];
  constexpr literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// The cp932 form of a constant UTF-8 word, converted the first time it is used.
template <literal utf8>
std::string_view cp932_word() {
  static const std::string word = utf8_to_cp932(utf8.view());
  return word;
}

// A line of cp932 text put together piece by piece, for the lines written by the thousand (the
// runners' chronicles and diaries): no UTF-8 line is made and converted as a whole. UTF-8 pieces
// are converted as utf8_to_cp932 converts them, constant words (word<"...">) once for all lines,
// cp932 pieces (names) are copied, numbers are written as printf's %<width>d (fill ' ') or
// %0<width>d (fill '0') writes them. clear() keeps the buffer: a line reused for every runner
// allocates nothing.
class cp932_line {
 public:
  cp932_line& clear() {
    text_.clear();
    return *this;
  }
  cp932_line& cp932(std::string_view s) {
    text_.append(s);
    return *this;
  }
  template <literal utf8>
  cp932_line& word() {
    return cp932(cp932_word<utf8>());
  }
  cp932_line& utf8(std::string_view s);
  cp932_line& number(int v, size_t width = 0, char fill = ' ');
  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

// Reads a NUL-terminated cp932 field of field_size bytes as UTF-8 (never reads past the field).
std::string cp932_field_to_utf8(const char* field, size_t field_size);
// Stores UTF-8 text into a cp932 field of field_size bytes: cut to field_size - 1 bytes at a
// character boundary, NUL-terminated, the rest of the field zeroed.
void utf8_to_cp932_field(char* field, size_t field_size, std::string_view utf8);

template <size_t N>
std::string field_text(const char (&field)[N]) { return cp932_field_to_utf8(field, N); }
template <size_t N>
void set_field_text(char (&field)[N], std::string_view utf8) { utf8_to_cp932_field(field, N, utf8); }

// Decodes one UTF-8 code point at s[i], advancing i; malformed bytes give U+FFFD.
uint32_t utf8_next(std::string_view s, size_t& i);
// Appends the UTF-8 form of a code point.
void utf8_append(std::string& out, uint32_t cp);
// Screen width class of a code point: 1 for the half-width characters of cp932 (ASCII and
// half-width kana), 2 for the rest.
int codepoint_cells(uint32_t cp);
