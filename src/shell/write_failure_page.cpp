#include "shell/write_failure_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/page.h"

namespace {

// The files a player gave up on: each of them, or, when there are many, their count and folders.
std::vector<page_text> lost_files_texts(const std::vector<std::string>& lost) {
  constexpr size_t most_lines = 20;
  std::vector<page_text> texts{{100, 100, "次のファイルは書き込まれませんでした。"}};
  std::vector<std::string> lines;
  if (lost.size() <= most_lines) {
    lines = lost;
  } else {
    texts.push_back({100, 124, format_text("%zu個のファイル（フォルダごとの数）", lost.size())});
    std::vector<std::pair<std::string, int>> folders;  // in the order first met
    for (const std::string& path : lost) {
      const size_t slash = path.rfind('/');
      const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
      auto f = std::find_if(folders.begin(), folders.end(), [&](const auto& e) { return e.first == folder; });
      if (f == folders.end())
        folders.emplace_back(folder, 1);
      else
        ++f->second;
    }
    for (size_t i = 0; i < folders.size() && i < most_lines; ++i)
      lines.push_back(format_text("%s (%d)", folders[i].first.c_str(), folders[i].second));
    if (folders.size() > most_lines) lines.push_back(format_text("ほか%zuフォルダ", folders.size() - most_lines));
  }
  for (size_t i = 0; i < lines.size(); ++i) texts.push_back({120, 150 + 24 * static_cast<int>(i), lines[i]});
  texts.push_back({100, 170 + 24 * static_cast<int>(lines.size()), "Hit Any Key"});
  return texts;
}

}  // namespace

void (*write_failure_page_observer)() = nullptr;

// A write of the game failed. The vacation stops, and the player is told the file and the
// reason: with room made on the disk a key writes it again, with everything handed over after
// it, in order; ESC gives them up and lists what was not written. A write that fails again
// comes back to the page. Everything played stays in the game, so it can be saved with 終了.
// False when the window went away (the held writes are lost with the game; game_mode is 1).
bool write_failure_resolve() {
  const bool vacation = vacation_active == 1;
  if (vacation) {
    vacation_active = 0;
    current_screen = 3;  // the news screen once the turn is over
  }
  while (auto f = writer_failure()) {
    const std::vector<std::string> held = writer_held_files();
    std::vector<page_text> texts{{100, 100, "ファイルの書き込みに失敗しました。"}, {120, 140, f->path}, {120, 170, f->reason}};
    if (held.size() > 1) texts.push_back({120, 200, format_text("ほかに書き込みを待っているファイル: %zu", held.size() - 1)});
    if (vacation) texts.push_back({100, 240, vacation_stopped_text});
    texts.push_back({100, 270, "ディスクの空きを作ってから何かキーを押すと、書き込みをやり直します。"});
    texts.push_back({100, 300, "ESCキーで書き込みをあきらめます（書き込めなかったファイルを表示します）。"});
    show_page(texts);
    if (write_failure_page_observer) write_failure_page_observer();
    const int answer = wait_key_escape();
    if (answer < 0) {  // the window went: the held writes go with the game
      writer_give_up();
      game_mode = 1;
      return false;
    }
    if (answer == 1) {
      const std::vector<std::string> lost = writer_give_up();
      message_page(lost_files_texts(lost));
      break;
    }
    show_page({{240, 372, "書き込み中です…"}});
    writer_retry();
  }
  return true;
}
