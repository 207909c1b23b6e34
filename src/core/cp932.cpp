#include "core/cp932.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct converter {
  iconv_t cd;
  converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~converter() {
    if (cd != (iconv_t)-1) iconv_close(cd);
  }
  // Converts in; returns false when a byte sequence could not be converted at all.
  // Unconvertible input is replaced by `bad` and conversion goes on.
  bool run(std::string_view in, std::string& out, const char* bad, size_t bad_in_step) {
    out.clear();
    if (cd == (iconv_t)-1) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
      char* dst = buf.data();
      size_t dst_left = buf.size();
      size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
      out.append(buf.data(), buf.size() - dst_left);
      if (r == (size_t)-1) {
        if (errno == E2BIG) continue;
        clean = false;
        out += bad;
        size_t step = bad_in_step;
        if (bad_in_step == 0) {  // UTF-8 input: skip one whole code point
          size_t i = 0;
          utf8_next(std::string_view(src, src_left), i);
          step = i;
        } else if (src_left >= 2 && cp932_is_lead(static_cast<uint8_t>(*src))) {
          step = 2;
        }
        if (step > src_left) step = src_left;
        src += step;
        src_left -= step;
      }
    }
    return clean;
  }
};

converter& to_utf8() {
  thread_local converter c("UTF-8", "CP932");
  return c;
}
converter& to_cp932() {
  thread_local converter c("CP932", "UTF-8");
  return c;
}

}  // namespace

bool cp932_is_lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

size_t cp932_strnlen(const char* s, size_t max_bytes) {
  size_t n = 0;
  while (n < max_bytes && s[n] != '\0') ++n;
  return n;
}

size_t cp932_cut_length(std::string_view s, size_t max_bytes) {
  if (s.size() <= max_bytes) return s.size();  // a lead byte at the end counts as one byte
  size_t i = 0;
  while (i < s.size()) {
    size_t w = (cp932_is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) ? 2 : 1;
    if (i + w > max_bytes) break;
    i += w;
  }
  return i;
}

bool cp932_valid(std::string_view s) {
  std::string out;
  return to_utf8().run(s, out, "\xEF\xBF\xBD", 1);
}

std::string cp932_to_utf8(std::string_view s) {
  std::string out;
  to_utf8().run(s, out, "\xEF\xBF\xBD", 1);
  return out;
}

namespace {

// The cp932 form of each code point of the Basic Multilingual Plane, as iconv gives it: one byte
// (below 0x100), two bytes (lead byte high), or no_cp932. Filled a page of 256 code points at a
// time, the first time a text needs that page (a text runs through a few pages only).
constexpr uint16_t no_cp932 = 0xFFFF;
uint16_t cp932_of[0x10000];
std::atomic<bool> cp932_page_made[0x100];
std::mutex cp932_page_making;

void make_cp932_page(uint32_t page) {
  std::lock_guard<std::mutex> hold(cp932_page_making);
  if (cp932_page_made[page].load(std::memory_order_relaxed)) return;
  converter c("CP932", "UTF-8");
  for (uint32_t cp = page << 8; cp < ((page + 1) << 8); ++cp) {
    cp932_of[cp] = no_cp932;
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // surrogates are no characters
    std::string utf8, out;
    utf8_append(utf8, cp);
    if (!c.run(utf8, out, "", 0)) continue;
    if (out.size() == 1) cp932_of[cp] = static_cast<uint8_t>(out[0]);
    if (out.size() == 2) cp932_of[cp] = static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 | static_cast<uint8_t>(out[1]));
  }
  cp932_page_made[page].store(true, std::memory_order_release);
}

// Well-formed UTF-8 of code points that cp932 has, converted through the table and appended to
// `out`; false (and `out` as it was) for anything else, which goes to iconv with its own handling
// of faults.
bool table_append_cp932(std::string_view s, std::string& out) {
  const size_t start = out.size();
  out.resize(start + s.size());  // cp932 never takes more bytes than UTF-8
  char* o = out.data() + start;
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const size_t n = s.size();
  auto fail = [&] {
    out.resize(start);
    return false;
  };
  for (size_t i = 0; i < n;) {
    const uint8_t c = p[i];
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      ++i;
      continue;
    }
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      cp = (c & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu);
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
      cp = (c & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return fail();  // overlong, surrogate
      i += 3;
    } else {
      return fail();  // malformed, or beyond the plane (cp932 has nothing there)
    }
    if (!cp932_page_made[cp >> 8].load(std::memory_order_acquire)) make_cp932_page(cp >> 8);
    const uint16_t b = cp932_of[cp];
    if (b == no_cp932) return fail();
    if (b >= 0x100) *o++ = static_cast<char>(b >> 8);
    *o++ = static_cast<char>(b & 0xFF);
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return true;
}

}  // namespace

std::string utf8_to_cp932(std::string_view s) {
  std::string out;
  if (!table_append_cp932(s, out)) to_cp932().run(s, out, "?", 0);
  return out;
}

cp932_line& cp932_line::utf8(std::string_view s) {
  if (!table_append_cp932(s, text_)) text_ += utf8_to_cp932(s);
  return *this;
}

cp932_line& cp932_line::number(int v, size_t width, char fill) {
  char digits[16];
  const size_t n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
  const size_t pad = width > n ? width - n : 0;
  const size_t sign = fill == '0' && v < 0 ? 1 : 0;  // %0<width>d pads after the sign
  text_.append(digits, sign);
  text_.append(pad, fill);
  text_.append(digits + sign, n - sign);
  return *this;
}

size_t utf8_cp932_bytes(std::string_view s) { return utf8_to_cp932(s).size(); }

std::string cp932_field_to_utf8(const char* field, size_t field_size) {
  return cp932_to_utf8(std::string_view(field, cp932_strnlen(field, field_size)));
}

void utf8_to_cp932_field(char* field, size_t field_size, std::string_view utf8) {
  if (field_size == 0) return;
  std::string s = utf8_to_cp932(utf8);
  size_t n = cp932_cut_length(s, field_size - 1);
  std::memset(field, 0, field_size);
  std::memcpy(field, s.data(), n);
}

uint32_t utf8_next(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  if (c < 0x80) { ++i; return c; }
  int len = (c >= 0xF0 && c < 0xF8) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 0;
  if (len == 0 || i + len > s.size()) { ++i; return 0xFFFD; }
  uint32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

void utf8_append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int codepoint_cells(uint32_t cp) {
  if (cp < 0x80) return 1;
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;  // half-width katakana
  return 2;
}
