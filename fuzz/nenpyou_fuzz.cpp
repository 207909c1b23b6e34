// The log records as the viewers read them: the input is a log file (the first byte only picks
// the date labels of the change history or of the chronicles); every row the viewer could show
// is formed. Seeds: logs written by the game's own writers.
#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "shell/henkourireki.h"
#include "shell/nenpyou.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_seeds_if_asked([](const auto& seed) {
    auto as_seed = [](uint8_t labels, const std::vector<nenpyou_record>& records) {
      fuzz::bytes b = {labels};
      const auto* p = reinterpret_cast<const uint8_t*>(records.data());
      b.insert(b.end(), p, p + records.size() * sizeof(nenpyou_record));
      return b;
    };
    seed("chronicle", as_seed(0, nenpyou_entry_records(3, 1, 5, {"第5回 大学駅伝 優勝", "区間賞 ３人・MVP ①", "﨑 髙 ～ －"})));
    fuzz::enter_scratch_folder("nenpyou", {"data"});
    henkourireki_write();
    fuzz::bytes history = fuzz::read_file(henkourireki_path());
    history.resize(std::min(history.size(), 40 * sizeof(nenpyou_record)));
    history.insert(history.begin(), 1);
    seed("history", history);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool version_labels = data[0] & 1;
  const fuzz::bytes log(data + 1, data + size);
  nenpyou_row row;
  const int64_t records = static_cast<int64_t>(log.size() / sizeof(nenpyou_record));
  for (int64_t i = -1; i <= records; ++i) nenpyou_row_texts(log, i, version_labels, row);
  return 0;
}
