#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "shell/menu.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/runner_models.h"
#include "support/platform_fixture.h"

namespace fs = std::filesystem;
using namespace script;

namespace {

class Startup : public platform_test {
 protected:
  void SetUp() override {
    platform_test::SetUp();
    game_mode = 0;
    current_screen = 0;
  }
  temp_dir dir;
};

void write_file(const std::string& path, const std::string& bytes) {
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Six small master name lists under data/name/: two universities, three high schools in
// prefectures 0 and 5, two prefectures of regions 0 and 1, two regions.
void write_small_name_lists() {
  // cp932: 東大 = 93 8C 91 E5, 京大 = 8B 9E 91 E5.
  write_file("data/name/name_univ.txt", "\x93\x8C\x91\xE5\r\n\x8B\x9E\x91\xE5\r\n");
  write_file("data/name/name_koukou.txt", "A\nB\nC\n");
  write_file("data/name/todoufukenid.txt", "0\n5\n5\n");
  write_file("data/name/name_todoufuken.txt", "P0\nP1\n");
  write_file("data/name/tikuid.txt", "0\n1\n");
  write_file("data/name/name_tiku.txt", "R0\nR1\n");
}

// A playable folder: the window-mode file and the name lists, nothing else.
void minimal_tree() {
  write_file("settei/windowmode.dat", std::string(1, '\1'));
  write_small_name_lists();
}

}  // namespace

TEST_F(Startup, MissingWindowModeFileEndsWithAnErrorAndTouchesNothing) {
  testing::internal::CaptureStderr();
  EXPECT_NE(game_run({true, true}), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("settei/windowmode.dat"), std::string::npos) << err;
  wait_for_all_files();
  EXPECT_TRUE(fs::is_empty(dir.path()));  // no folder, no file
  EXPECT_TRUE(test_frames().empty());     // nothing was shown
}

TEST_F(Startup, MissingNameListShowsItsMessageAndEnds) {
  write_file("settei/windowmode.dat", std::string(1, '\1'));
  test_script(key_stroke(KEY_SPACE));
  EXPECT_EQ(game_run({true, true}), 0);
  ASSERT_FALSE(test_frames().empty());
  EXPECT_TRUE(test_frames().back().has_at("name_univ.txt読み込みに失敗", 100, 100)) << test_frames().back().dump();
  EXPECT_EQ(game_mode, 1);
  EXPECT_FALSE(test_any_frame_has("砂盤走記2"));  // no title screen
  // The change history comes before the name lists.
  EXPECT_EQ(file_size("data/henkourireki.dat"), 35482u);
}

TEST_F(Startup, FreshTreeReachesTheTitleMenuAndQuitsWithoutSaving) {
  minimal_tree();
  // Title screen: any key. MENU: 終了, then 本当に終了.
  test_push(key_stroke(KEY_SPACE));
  test_push(click(250, 25));
  test_push(click(10, 380));
  EXPECT_EQ(game_run({true, true}), 0);
  EXPECT_EQ(game_mode, 1);
  EXPECT_EQ(test_steps_left(), 0u);

  const auto& frames = test_frames();
  ASSERT_GE(frames.size(), 3u);
  const frame_record& title = frames.front();
  EXPECT_TRUE(title.has_at("砂盤走記2", 435, 30)) << title.dump();
  EXPECT_TRUE(title.has_at("Hit Any Key", 462, 708));
  const drawn_text* notice = title.find("※このゲームに登場する人物・団体は架空のものであり");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->y, 756);
  EXPECT_EQ(notice->size, 12);
  EXPECT_TRUE(title.has_in_color("title.jpgを実行ファイルと同じフォルダに入れると", get_color(200, 200, 200)));
  EXPECT_TRUE(test_any_frame_has("つづきから始める"));
  EXPECT_TRUE(test_any_frame_has("本当に終了しますか？"));
  EXPECT_FALSE(test_any_frame_has("なお、終了時にデータは自動保存されます。"));
  EXPECT_FALSE(test_any_frame_has("save_write"));
  EXPECT_FALSE(file_exists("save/save.dat"));

  // Run-time folders created, change history written, every settings file created.
  for (const char* folder : {"save", "gazou", "mmd", "data/tenki", "data/r", "data/kako/ekiden01",
                             "data/kako/ekidenima", "data/kako/tikutaikai"})
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  EXPECT_EQ(file_size("data/henkourireki.dat"), 35482u);
  for (int f = 0; f < settei_file_count; ++f) {
    auto file = static_cast<settei_file>(f);
    EXPECT_EQ(file_size(settei_file_path(file)), settei_file_size(file)) << settei_file_path(file);
  }
  // The name lists and the start-up tables are in place.
  EXPECT_EQ(univ_table[1].name[0], '\x8B');
  EXPECT_EQ(koukou_school_table[2].todoufuken, 5);
  EXPECT_EQ(std::strcmp(rank_letter_table[0], "S"), 0);
}

TEST_F(Startup, MeishouBonusComesFromItsSettingsFile) {
  minimal_tree();
  int32_t seven = 7;
  write_file("settei/meishousettei.dat", std::string(reinterpret_cast<const char*>(&seven), 4));
  option_slots[slot::meishou_bonus] = 99;
  EXPECT_EQ(game_run({true, true}), 0);  // the script is empty: the window is gone at once
  EXPECT_EQ(option_slots[slot::meishou_bonus], 7);
}

// A run killed while the writer worked leaves its temporaries (partly written) all over data/;
// the next start removes them before anything reads the folders. A player's own files, the save
// set's temporaries (its recovery's business) and whatever lies behind a link stay.
TEST_F(Startup, TheWritersTemporariesAKilledRunLeftAreGoneAfterStartUp) {
  minimal_tree();
  const std::vector<std::string> strays = {
      replacement_temp_name("data/kako/yosenkoukou/last7.dat"),
      replacement_temp_name("data/kako/yosenkoukou/eikyou14.dat"),
      replacement_temp_name("data/kako/ekiden10/last.dat"),
      replacement_temp_name("data/hyoukousa/ekiden10/05.txt"),
      replacement_temp_name("save/save4.dat"),  // a repair of the save, without the set's record
  };
  for (const auto& p : strays) write_file(p, std::string(3000, 'h'));
  const std::vector<std::string> kept = {
      "data/kako/yosenkoukou/last7.dat",  // the file the stray was to replace
      "data/kako/notes.tmp",
      "data/notes.txt",
      "notes.pyd.tmp",  // outside the run-time folders
      "save/save3.dat.tmp",
      "save/commit.dat.tmp",
      "settei/nenpyouichi_univ.dat.tmp",
      replacement_temp_name("outside/last1.dat"),
  };
  for (const auto& p : kept) write_file(p, "mine");
  fs::create_directory_symlink(fs::absolute("outside"), "data/kako/elsewhere");
  fs::create_symlink(fs::absolute("data/notes.txt"), replacement_temp_name("data/kako/link.dat"));
  fs::create_directories(replacement_temp_name("data/kako/folder"));

  EXPECT_EQ(game_run({true, true}), 0);  // the script is empty: the window is gone at once
  for (const auto& p : strays) EXPECT_FALSE(file_exists(p)) << p;
  for (const auto& p : kept) EXPECT_EQ(file_size(p), 4u) << p;
  EXPECT_TRUE(fs::is_symlink(replacement_temp_name("data/kako/link.dat")));
  EXPECT_TRUE(fs::is_directory(replacement_temp_name("data/kako/folder")));
}

TEST_F(Startup, AMendedSettingsFileIsToldOnceBeforeTheTitle) {
  minimal_tree();
  int32_t bad_z = 95;
  write_file("settei/choukyorinebari_2.dat", std::string(reinterpret_cast<const char*>(&bad_z), 4));
  test_script(key_stroke(KEY_SPACE));  // past the notice; then the title waits and the script ends
  EXPECT_EQ(game_run({true, true}), 0);
  ASSERT_GE(test_frames().size(), 2u);
  const frame_record& notice = test_frames().front();
  EXPECT_TRUE(notice.has("次の設定ファイルに正しくない値があったため、その値を初期値に戻しました。")) << notice.dump();
  EXPECT_TRUE(notice.has("settei/choukyorinebari_2.dat"));
  EXPECT_FALSE(notice.has("settei/murisettei.dat"));  // created, not mended: nothing to tell
  EXPECT_EQ(test_frames()[1].find("次の設定ファイル"), nullptr);
  EXPECT_EQ(settei_nebari_z, 50);
  EXPECT_TRUE(settings_take_mended_files().empty());
}

TEST_F(Startup, WindowModeByteChoosesTheWindow) {
  for (char mode : {'\0', '\2', 'x'}) EXPECT_FALSE(startup_platform_config(mode).windowed) << int(mode);
  platform_config w = startup_platform_config(1);
  EXPECT_TRUE(w.windowed);
  EXPECT_FALSE(w.close_box_enabled);
  EXPECT_TRUE(w.always_run);
}

TEST_F(Startup, RunnerModelsLoadedTurnedAnimatedAndColoured) {
  minimal_tree();
  // The shipped runner models (40 files and their motions); university 3 in red and white.
  fs::copy(std::string(PYD_SOURCE_DIR) + "/assets/mmd", "mmd", fs::copy_options::recursive);
  std::vector<int32_t> colours(240);
  for (int i = 0; i < 40; ++i) colours[40 + i] = colours[160 + i] = 255;  // green by default
  colours[3] = 255, colours[40 + 3] = 0;                                   // upper red
  colours[120 + 3] = colours[160 + 3] = colours[200 + 3] = 255;            // lower white
  write_file("settei/unicolor.dat", std::string(reinterpret_cast<const char*>(colours.data()), 960));
  ASSERT_TRUE(startup_load());
  for (int i = 0; i < univ_count; ++i) {
    ASSERT_GT(univ_runner_model[i], 0) << i;
    EXPECT_GE(univ_anim_attach[i], 0) << i;
    EXPECT_GT(univ_anim_total_time[i], 0.0f) << i;
  }
  for (int i = 0; i < koukou_race_team_max; ++i) ASSERT_GT(koukou_runner_model[i], 0) << i;
  const float c = 255 / 255.1f;
  color_f upper = model_get_material_dif_color(univ_runner_model[3], 1);
  EXPECT_FLOAT_EQ(upper.r, 0.5f * c);
  EXPECT_FLOAT_EQ(upper.g, 0.0f);
  color_f lower = model_get_material_spc_color(univ_runner_model[3], 2);
  EXPECT_FLOAT_EQ(lower.b, c);
  EXPECT_FLOAT_EQ(model_get_material_amb_color(univ_runner_model[0], 1).g, 0.25f * c);
  color_f blue = model_get_material_spc_color(koukou_runner_model[178], 2);  // the default dark blue
  EXPECT_FLOAT_EQ(blue.b, 180 / 255.1f);
  EXPECT_FLOAT_EQ(blue.r, 0.0f);
  EXPECT_EQ(file_size("settei/unicolor_koukou.dat"), 41784u);  // created when missing

  int first = univ_runner_model[0];
  startup_release();
  EXPECT_EQ(model_material_count(first), -1);  // deleted
}

TEST_F(Startup, MissingModelsAreReportedAndTheGameGoesOn) {
  minimal_tree();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(startup_load());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("mmd/test00.pmx"), std::string::npos) << err;
  EXPECT_EQ(univ_runner_model[5], -1);
  EXPECT_EQ(koukou_runner_model[0], -1);
  startup_release();
}

// Saves the title screen and the title MENU as pictures to look at.
TEST_F(Startup, TitleScreenAndTitleMenuPictures) {
  minimal_tree();
  test_capture_pixels(true);
  ASSERT_TRUE(startup_load());
  title_screen_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/title_screen.png"));
  int lit = 0;  // the title text is drawn in grey
  for (int y = 30; y < 70; ++y)
    for (int x = 435; x < 635; ++x) lit += test_pixel(x, y) != 0;
  EXPECT_GT(lit, 200);
  game_mode = 0;
  menu_screen_draw();
  EXPECT_TRUE(test_save_png(test_output_dir() + "/title_menu.png"));

  // With a title picture the picture is shown and the texts turn black.
  ASSERT_TRUE(test_save_png("title.jpg"));  // any picture the loader reads will do
  title_screen_draw();
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("　　　　　2", 420, 698)) << f.dump();
  EXPECT_TRUE(f.has_in_color("　　　　　2", get_color(0, 0, 0)));
  const drawn_text* notice = f.find("※このゲームに登場する人物・団体は架空のものであり");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->x, 10);
  EXPECT_EQ(notice->y, 0);
  EXPECT_FALSE(f.has("Hit Any Key"));
  EXPECT_TRUE(test_save_png(test_output_dir() + "/title_screen_picture.png"));
  test_capture_pixels(false);
  startup_release();
}
