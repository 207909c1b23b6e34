/*
 * Drives the colour picker with scripted input and checks its tile layout, the pixels it draws,
 * its texts and what it returns. The picker opens with the colour in the shared colorpick_r/g/b
 * globals and writes the picked colour back into them, so each test seeds them first through
 * set_colour. color_picker() returns 1 only when 決定 confirms. game_mode then tells whether the
 * window went away (1) or play goes on (10).
 */
#include "shell/color_picker.h"

#include "shell/page.h"
#include "shell/shell_screen_fixture.h"

using namespace script;

namespace {

// Seeds the three globals that the picker reads when it opens.
void set_colour(int r, int g, int b) {
  colorpick_r = r;
  colorpick_g = g;
  colorpick_b = b;
}

}  // namespace

class ColorPicker : public shell_screen_test {};

TEST_F(ColorPicker, TileGeometryAndColours) {
  set_colour(10, 20, 30);
  // Pixel capture must be on while the frame is drawn, or test_pixel has nothing to read. It is
  // switched off again once the picker has returned.
  test_capture_pixels(true);
  // After one idle step the script runs out, which the harness treats as the window closing. The
  // picker therefore draws, then returns 0 without confirming.
  test_script(idle(1));
  EXPECT_EQ(color_picker(), 0);  // the window went away
  test_capture_pixels(false);
  EXPECT_EQ(game_mode, 1);
  // The expected values fit 51 tiles of 20 pixels per row, with each component stepping by 25 per
  // base-11 digit of j. For example, 121 = 2·51 + 19 gives (380, 40), and 121 = 1·11² gives r =
  // 25. Likewise 1330 = 10·121 + 10·11 + 10 gives 250 for all three components.
  struct Tile {
    int j, x, y, r, g, b;
  } tiles[] = {{0, 0, 0, 0, 0, 0},        {1, 20, 0, 0, 0, 25},       {11, 220, 0, 0, 25, 0},
               {121, 380, 40, 25, 0, 0},  {1330, 80, 520, 250, 250, 250}, {50, 1000, 0, 0, 100, 150},
               {51, 0, 20, 0, 100, 175}};
  for (const auto& t : tiles) {
    EXPECT_EQ(colorpick_tile_x[t.j], t.x) << t.j;
    EXPECT_EQ(colorpick_tile_y[t.j], t.y) << t.j;
    EXPECT_EQ(colorpick_tile_r[t.j], t.r) << t.j;
    EXPECT_EQ(colorpick_tile_g[t.j], t.g) << t.j;
    EXPECT_EQ(colorpick_tile_b[t.j], t.b) << t.j;
    // The sample point sits 10 pixels into the tile, so it stays clear of the tile's edges.
    EXPECT_EQ(test_pixel(t.x + 10, t.y + 10), get_color(t.r, t.g, t.b)) << t.j;
  }
  EXPECT_EQ(test_pixel(450, 650), get_color(10, 20, 30));  // the current colour
  // This point lies in the row of tile 1330 but to the right of it, where nothing is drawn.
  EXPECT_EQ(test_pixel(120, 530), 0u);                     // past the last tile
  const frame_record& f = test_last_frame();
  EXPECT_TRUE(f.has_at("現在の選択色 R=10 G=20 B=30", 400, 730)) << f.dump();
  EXPECT_TRUE(f.has_at("上のタイルをクリックして色を選択できます", 300, 550));
  for (auto [text, x, y] : {std::tuple{"RGB数値入力", 800, 730}, {"変更せずに戻る", 0, 600}, {"決定", 750, 650}}) {
    EXPECT_TRUE(f.has_at(text, x, y)) << text;
    EXPECT_TRUE(f.has_in_color(text, button_green())) << text;
  }
  // Saves the captured frame for inspection. The check only asks that the write succeeded.
  EXPECT_TRUE(test_save_png(test_output_dir() + "/color_picker.png"));
}

TEST_F(ColorPicker, ATileClickPicksItsColour) {
  set_colour(1, 2, 3);
  // A click on the line tiles 0 and 1 share picks tile 0; a click outside everything does
  // nothing; tile 121, then 決定.
  test_script(click(20, 5), click(600, 600), click(390, 50), click(760, 655));
  // Picking a tile alone returns nothing; only the final 決定 click makes the result 1.
  EXPECT_EQ(color_picker(), 1);
  // 25, 0, 0 is tile 121. The click on tile 0 before it set black, which the frames show.
  EXPECT_EQ(colorpick_r, 25);
  EXPECT_EQ(colorpick_g, 0);
  EXPECT_EQ(colorpick_b, 0);
  bool black_shown = false;
  for (const auto& f : test_frames()) black_shown = black_shown || f.has("R=0 G=0 B=0");
  EXPECT_TRUE(black_shown);
  // The picker returned by confirming, not because the window went, so game_mode stays in play.
  EXPECT_EQ(game_mode, 10);

  // Picked and then left unchanged: 0, yet the next call opens with the picked colour.
  test_reset();
  // (85, 525) falls in tile 1330; (10, 605) is 変更せずに戻る.
  test_script(click(80 + 5, 520 + 5), click(10, 605));
  EXPECT_EQ(color_picker(), 0);
  // Leaving unchanged still keeps the picked tile's colour in the globals.
  EXPECT_EQ(colorpick_b, 250);
  test_reset();
  test_script(click(10, 605));
  EXPECT_EQ(color_picker(), 0);
  EXPECT_TRUE(test_frames().front().has("R=250 G=250 B=250"));
}

TEST_F(ColorPicker, RgbEntryTakesAllThreeAndNeedsConfirming) {
  set_colour(0, 0, 0);
  // 256 is outside 0–255 and is refused, so 255, 128 and 0 fill R, G and B in turn. The final
  // click is 決定.
  test_script(click(850, 735), key_stroke(KEY_ESCAPE), number(256), number(255), number(128), number(0),
              click(770, 660));
  // Filling all three components does not return by itself; the 決定 click gives 1.
  EXPECT_EQ(color_picker(), 1);
  EXPECT_EQ(colorpick_r, 255);
  EXPECT_EQ(colorpick_g, 128);
  EXPECT_EQ(colorpick_b, 0);
  for (const char* request : {"Rの値を入力してください（0～255）", "Gの値を入力してください（0～255）",
                              "Bの値を入力してください（0～255）"}) {
    bool shown = false;
    for (const auto& f : test_frames()) shown = shown || f.has_at(request, 200, 730);
    EXPECT_TRUE(shown) << request;
  }

  // The window going away during the entry keeps the components already given and confirms nothing.
  set_colour(7, 7, 7);
  test_reset();
  // Only R is given before the window closes, so G and B keep the seeded 7.
  test_script(click(850, 735), number(9), close());
  EXPECT_EQ(color_picker(), 0);
  EXPECT_EQ(colorpick_r, 9);
  EXPECT_EQ(colorpick_g, 7);
  EXPECT_EQ(game_mode, 1);
}
