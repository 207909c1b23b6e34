#include "shell/name_lists.h"

#include "core/cp932.h"

int32_t koukou_count_by_pref[47];

namespace {

constexpr size_t name_bytes = 12;
constexpr size_t value_chars = 100;
constexpr uint8_t end_mark = 0xFF;

// Parses the collected characters of one value as a decimal integer up to the first character
// that is not part of one (so "12.7" gives 12); saturates instead of overflowing.
int32_t parse_decimal(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

std::vector<std::string> parse_name_list(const std::vector<uint8_t>& bytes, size_t max_records) {
  std::vector<std::string> names;
  std::string line;
  for (size_t i = 0; i < bytes.size() && names.size() < max_records; ++i) {
    uint8_t c = bytes[i];
    if (c == end_mark) break;
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(cp932_cut_length(line, name_bytes));
    names.push_back(line);
    line.clear();
  }
  return names;
}

std::vector<std::optional<int32_t>> parse_number_list(const std::vector<uint8_t>& bytes,
                                                      size_t max_records) {
  std::vector<std::optional<int32_t>> values;
  if (max_records == 0) return values;
  std::optional<int32_t> record;  // value of the current record so far
  std::string text;
  bool digit_seen = false;
  size_t read = 0;
  auto end_value = [&] {
    if (digit_seen) record = parse_decimal(text);
    text.clear();
    digit_seen = false;
    read = 0;
  };
  size_t i = 0;
  for (;; ++i) {
    if (i >= bytes.size() || bytes[i] == end_mark) {
      end_value();
      if (record) values.push_back(record);
      break;
    }
    char c = static_cast<char>(bytes[i]);
    ++read;
    if (c == '\n') {
      end_value();
      values.push_back(record);
      record.reset();
      if (values.size() == max_records) break;
      continue;
    }
    if (c == ',') {
      end_value();
      continue;
    }
    if (c >= '0' && c <= '9') digit_seen = true;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') text.push_back(c);
    if (read == value_chars) end_value();
  }
  return values;
}
