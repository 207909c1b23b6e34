// The graduates browser over a small graduates file: the search by university and year, the
// page of ten, its keys and prompt, and a file that cannot be read.
#include "screens/graduates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "screens/screen_state.h"
#include "season/graduate_file.h"
#include "shell/shell_state.h"
#include "support/frame_search.h"
#include "support/season_world.h"

using namespace script;

namespace {

const color_t green = get_color(0, 200, 0);
const color_t grey = get_color(200, 200, 200);

// A graduate of university u with graduation year y, called "<u>-<y>-<i>".
r_dat_record graduate(int u, int y, int i) {
  r_dat_record r{};
  r.runner.univ = u;
  r.runner.graduation_year = y;
  r.runner.grade = 4;
  r.runner.serial_id = 1000 * y + 100 * u + i;
  set_field_text(r.runner.name, std::to_string(u) + "-" + std::to_string(y) + "-" + std::to_string(i));
  r.runner.training_target = 1565;
  r.runner.nebari = 40;
  r.runner.spurt = 7;
  r.runner.theoretical_5000 = 14 * 60 + 3;
  r.runner.best_5000 = 59940;
  for (int g = 0; g < 4; ++g) {
    r.runner.ekiden10_section[g] = r.runner.ekiden10_section_place[g] = -1;
    r.runner.ekiden10_run_time[g] = 360001;
  }
  r.career.koukou = i % 4;
  r.growth_pattern = 3;
  return r;
}

// Years 2 and 3 of universities 0 and 1, interleaved as the school-year change writes them.
std::vector<r_dat_record> small_file() {
  std::vector<r_dat_record> v;
  for (int y = 2; y <= 3; ++y)
    for (int u = 0; u <= 1; ++u)
      for (int i = 0; i < 10; ++i) v.push_back(graduate(u, y, i));
  v[2 * 10 + 4].career.koukou = -1;  // 0-3-4: no high-school record kept
  return v;
}

void write(const std::vector<r_dat_record>& v, size_t cut = 0) {
  std::filesystem::create_directories("data/r");
  std::ofstream out(r_dat_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(r_dat_record) - cut));
}

class Graduates : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    cur_year = 3;
    cur_month = 4;
    r_sel_univ = 0;
    r_sel_year = 2;
    r_sel_row = 0;
    runner_list_page = 0;
  }
  static std::vector<script_step> back() { return click(900, 5); }
};

TEST_F(Graduates, SearchPicksUniversityAndYearInFileOrder) {
  auto rows = std::make_unique<r_dat_record[]>(10);
  EXPECT_EQ(r_dat_find_graduates(r_dat_path, 0, 2, rows.get(), 10), -1);  // no file
  std::vector<r_dat_record> v = small_file();
  v.push_back(graduate(1, 4, 0));
  write(v, 1);  // the last record is cut short
  struct {
    int univ, year, max, found;
    const char* first;
  } cases[] = {{0, 3, 10, 10, "0-3-0"}, {1, 2, 10, 10, "1-2-0"}, {1, 3, 4, 4, "1-3-0"},
               {0, 4, 10, 0, ""},       {1, 4, 10, 0, ""},        {39, 2, 10, 0, ""}};
  for (const auto& c : cases) {
    ASSERT_EQ(r_dat_find_graduates(r_dat_path, c.univ, c.year, rows.get(), c.max), c.found) << c.univ << " " << c.year;
    if (c.found > 0) {
      EXPECT_EQ(field_text(rows[0].runner.name), c.first);
      EXPECT_EQ(field_text(rows[c.found - 1].runner.name),
                std::to_string(c.univ) + "-" + std::to_string(c.year) + "-" + std::to_string(c.found - 1));
      EXPECT_EQ(rows[0].growth_pattern, 3);
    }
  }
}

TEST_F(Graduates, TenGraduatesAndTheChosenOnesProfile) {
  write(small_file());
  r_sel_year = 3;
  test_script(key_stroke(KEY_UP), key_stroke(KEY_UP), back());
  graduates_view();
  EXPECT_NE(game_mode, 1) << "left by 戻る";
  EXPECT_EQ(r_sel_row, 8);  // 0 -> 9 -> 8
  const frame_record& f = test_last_frame();
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(f.has_at("0-3-" + std::to_string(i), 112, 128 + 24 * i)) << i;
  EXPECT_TRUE(f.has_at("0-3-8(3年卒)", 300, 30)) << f.dump();
  EXPECT_TRUE(f.has_at("3年卒", 140, 85));
  EXPECT_TRUE(f.has_at("通算ID 3008", 300, 60));
  EXPECT_TRUE(f.has_at("練習目標 トラック1万m", 550, 84));
  EXPECT_TRUE(f.has_at("best5千999分00秒(0年0月0日)", 650, 108));
  EXPECT_TRUE(f.has_at("理論値5000m  14分03秒", 0, 670));
  EXPECT_TRUE(f.has_at("長距離粘り40　スパート力 7", 570, 710));
  EXPECT_TRUE(f.has_at("成長タイプ 3", 650, 750));
  EXPECT_TRUE(f.has_at("出身高校: " + world_koukou_name(0), 300, 224));
  EXPECT_TRUE(f.has_in_color("高校時代の成績を表示", green));
  EXPECT_TRUE(f.has_at(" 0区", 332, 346));         // a relay not run: section 0,
  EXPECT_TRUE(f.has_at("6000分01秒", 414, 346));   // 6000 minutes 1 second
  // The file was searched once for the whole visit: the keys only redraw.
  EXPECT_EQ(frames_with("走り込み中です…"), 1);
}

TEST_F(Graduates, YearsWithoutGraduatesAndTheYearControls) {
  write(small_file());
  test_script(click(130, 110),                      // 前年 at year 2: nothing
              click(200, 110), click(200, 110),     // 次年 twice: year 4, past the data
              key_stroke(KEY_DOWN), click(130, 110),  // ↓ with no rows found; back to year 3
              click(130, 70), number(2),             // the prompt: year 2
              back());
  graduates_view();
  EXPECT_EQ(r_sel_year, 2);
  EXPECT_EQ(r_sel_row, 0);
  EXPECT_NE(game_mode, 1);
  const frame_record* year4 = first_frame_with("4年卒");
  ASSERT_NE(year4, nullptr);
  EXPECT_FALSE(year4->has("0-"));
  EXPECT_FALSE(year4->has("基本走力"));
  EXPECT_TRUE(year4->has_in_color("卒業年指定", green));
  EXPECT_TRUE(year4->has_at(world_univ_name(0), 0, 128));
  EXPECT_TRUE(test_any_frame_has("何年（2～3）卒業の選手を表示しますか？（ESCキーでキャンセル、ENTERで確定）"));
  EXPECT_FALSE(test_any_frame_has("1年卒"));
  EXPECT_TRUE(test_last_frame().has_at("0-2-0(2年卒)", 300, 30));
  // Years 2, 3, 4, 3 and 2 again were searched; the ↓ searched nothing.
  EXPECT_EQ(frames_with("走り込み中です…"), 5);
}

// ESC in the year prompt leaves the browser for the MENU at once: the year stays, nothing more is
// drawn, and the 次年 click after it is not the browser's (the window is still there).
TEST_F(Graduates, EscapeInTheYearPromptLeavesForTheMenu) {
  write(small_file());
  current_screen = 0;
  test_script(click(130, 70), key_stroke(KEY_ESCAPE), click(200, 110));
  graduates_view();
  EXPECT_NE(game_mode, 1);
  EXPECT_EQ(current_screen, 0);
  EXPECT_EQ(r_sel_year, 2);
  EXPECT_GT(test_steps_left(), 0u);
  EXPECT_TRUE(test_last_frame().has("何年（2～3）卒業の選手を表示しますか？")) << test_last_frame().dump();
}

TEST_F(Graduates, AGraduateWithoutHighSchoolAndTheCareerLink) {
  write(small_file());
  r_sel_year = 3;
  r_sel_row = 4;
  test_script(click(560, 230),                         // dimmed: nothing
              click(120, 128 + 24 * 5 + 4),            // graduate 5
              click(560, 230), click(20, 35),           // his high-school page and its 戻る
              back());
  graduates_view();
  const frame_record& first = test_frames().at(1);
  EXPECT_TRUE(first.has_at("出身高校: 不明", 300, 224)) << first.dump();
  EXPECT_TRUE(first.has_in_color("高校時代の成績を表示", get_color(100, 100, 100)));
  EXPECT_EQ(r_sel_row, 5);
  EXPECT_NE(game_mode, 1);
  EXPECT_EQ(frames_with("出身高校: 不明"), 1);
}

TEST_F(Graduates, AFileThatCannotBeReadIsSaid) {
  test_script(key_stroke(KEY_SPACE));
  graduates_view();
  EXPECT_TRUE(test_last_frame().has("data/r/r.datを読み込めませんでした"));
  EXPECT_EQ(graduates_found(), -1);
}

}  // namespace
