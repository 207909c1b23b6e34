#include "shell/nenpyou.h"

#include <algorithm>
#include <cstring>

#include "core/binfile.h"
#include "core/cp932.h"

int32_t henkourireki_scroll;

namespace {

nenpyou_record raw_line(int32_t year, int32_t month, int32_t day, std::string_view cp932) {
  nenpyou_record r{};
  r.year = year;
  r.month = month;
  r.day = day;
  std::memcpy(r.text, cp932.data(), std::min(cp932.size(), nenpyou_text_bytes));
  return r;
}

}  // namespace

nenpyou_record nenpyou_line(int32_t year, int32_t month, int32_t day, std::string_view utf8) {
  std::string s = utf8_to_cp932(utf8);
  return raw_line(year, month, day, std::string_view(s).substr(0, cp932_cut_length(s, nenpyou_text_bytes)));
}

std::vector<nenpyou_record> nenpyou_entry_records(int32_t year, int32_t month, int32_t day,
                                                  const std::vector<std::string>& lines) {
  std::vector<nenpyou_record> out;
  for (const auto& line : lines) {
    std::string s = utf8_to_cp932(line);
    std::string_view rest(s);
    do {
      size_t n = cp932_cut_length(rest, nenpyou_text_bytes);
      out.push_back(raw_line(out.empty() ? year : nenpyou_continuation, month, day, rest.substr(0, n)));
      rest.remove_prefix(n);
    } while (!rest.empty());
  }
  if (out.empty()) out.push_back(raw_line(year, month, day, ""));
  out.push_back(raw_line(nenpyou_empty, month, day, ""));
  return out;
}

bool nenpyou_append_entry(const std::string& path, int32_t year, int32_t month, int32_t day,
                          const std::vector<std::string>& lines, std::string* error) {
  std::vector<nenpyou_record> records = nenpyou_entry_records(year, month, day, lines);
  return append_file(path, records.data(), records.size() * sizeof(nenpyou_record), error);
}

std::string kantokukeireki_path() { return "data/kantokukeireki.dat"; }
std::string nenpyou_univ_path(int univ) { return "data/kako/nenpyou_univ" + std::to_string(univ) + ".dat"; }
std::string nenpyou_koukou_path(int koukou) {
  return "data/kako/nenpyou_koukou" + std::to_string(koukou) + ".dat";
}
std::string nenpyou_ekiden_path(int is_univ) {
  return is_univ == 1 ? "data/kako/nenpyou_ekiden.dat" : "data/kako/nenpyou_ekiden_koukou.dat";
}
std::string nenpyou_inkare_path() { return "data/kako/nenpyou_inkare.dat"; }
std::string senshunenpyou_path(int runner, int is_univ) {
  return std::string(is_univ == 1 ? "data/tenki/n_s_univ" : "data/tenki/n_s_koukou") +
         std::to_string(runner) + ".dat";
}
std::string henkourireki_path() { return "data/henkourireki.dat"; }
