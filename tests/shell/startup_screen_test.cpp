#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/formulas.h"
#include "core/game_state.h"
#include "shell/menu.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/shell_fixture.h"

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
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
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
  EXPECT_EQ(fs::file_size("data/henkourireki.dat"), 35482u);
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
  EXPECT_FALSE(fs::exists("save/save.dat"));

  // Run-time folders created, change history written, every settings file created.
  for (const char* folder : {"save", "gazou", "mmd", "data/tenki", "data/r", "data/kako/ekiden01",
                             "data/kako/ekidenima", "data/kako/tikutaikai"})
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  EXPECT_EQ(fs::file_size("data/henkourireki.dat"), 35482u);
  for (int f = 0; f < settei_file_count; ++f) {
    auto file = static_cast<settei_file>(f);
    EXPECT_EQ(fs::file_size(settei_file_path(file)), settei_file_size(file)) << settei_file_path(file);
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

TEST_F(Startup, WindowModeByteChoosesTheWindow) {
  for (char mode : {'\0', '\2', 'x'}) EXPECT_FALSE(startup_platform_config(mode).windowed) << int(mode);
  platform_config w = startup_platform_config(1);
  EXPECT_TRUE(w.windowed);
  EXPECT_FALSE(w.close_box_enabled);
  EXPECT_TRUE(w.always_run);
}

TEST_F(Startup, UniformColourGivesTheMaterialColours) {
  material_colors m = uniform_material_colors(255, 0, 51);
  EXPECT_FLOAT_EQ(m.specular[0], static_cast<float>(255 / 255.1));
  EXPECT_FLOAT_EQ(m.diffuse[0], 0.5f * static_cast<float>(255 / 255.1));
  EXPECT_FLOAT_EQ(m.ambient[0], 0.25f * static_cast<float>(255 / 255.1));
  EXPECT_FLOAT_EQ(m.specular[1], 0.0f);
  EXPECT_FLOAT_EQ(m.specular[2], static_cast<float>(51 / 255.1));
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
