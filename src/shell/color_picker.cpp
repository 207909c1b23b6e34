/*
 * Shows a palette of 11 × 11 × 11 tiles and an RGB entry, and loops until the player confirms,
 * backs out or the game quits. color_picker_draw rebuilds the tile tables on each redraw, and the
 * hit test in color_picker reads those tables, so drawing has to come before polling. A tile click
 * or a typed value only changes colorpick_r/g/b and redraws the page.
 */
#include "shell/color_picker.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/page.h"

int32_t colorpick_r;
int32_t colorpick_g;
int32_t colorpick_b;
int32_t colorpick_tile_x[colorpick_tile_count];
int32_t colorpick_tile_y[colorpick_tile_count];
int32_t colorpick_tile_r[colorpick_tile_count];
int32_t colorpick_tile_g[colorpick_tile_count];
int32_t colorpick_tile_b[colorpick_tile_count];

namespace {

constexpr int tile_size = 20;

bool clicked(int x1, int y1, int x2, int y2) { return click_in_rect(x1, y1, x2, y2) == 1; }

// Asks the three components in turn; ESC is not accepted. False when the window went away
// (the component being asked keeps its value).
bool enter_rgb() {
  const struct {
    const char* request;
    int32_t* component;
  } steps[] = {{"Rの値を入力してください（0～255）", &colorpick_r},
               {"Gの値を入力してください（0～255）", &colorpick_g},
               {"Bの値を入力してください（0～255）", &colorpick_b}};
  // Each component gets its own cleared screen and prompt; a failure stops at that component,
  // while the components before it are already set.
  for (const auto& s : steps) {
    clear_draw_screen();
    draw_string(200, 730, s.request, text_grey());
    screen_flip();
    auto v = ask_number(200, 750, 255, 0, false);
    if (!v) return false;
    *s.component = *v;
  }
  return true;
}

}  // namespace

void color_picker_draw() {
  clear_draw_screen();
  // Red outermost, blue innermost; 51 tiles a row from (0, 0).
  int x = 0, y = 0, j = 0;
  for (int r = 0; r <= 250; r += 25)
    for (int g = 0; g <= 250; g += 25)
      for (int b = 0; b <= 250; b += 25) {
        draw_box(x, y, x + tile_size - 1, y + tile_size - 1, get_color(r, g, b), true);
        colorpick_tile_x[j] = x;
        colorpick_tile_y[j] = y;
        colorpick_tile_r[j] = r;
        colorpick_tile_g[j] = g;
        colorpick_tile_b[j] = b;
        ++j;
        x += tile_size;
        // Wrapping once x passes 1004 gives 51 tiles a row (x 0 to 1000), so the 1,331 tiles fill
        // 27 rows down to y 539, above the text at 550.
        if (x > 1004) {
          x = 0;
          y += tile_size;
        }
      }
  draw_box(400, 600, 499, 699, get_color(colorpick_r, colorpick_g, colorpick_b), true);
  draw_format_string(400, 730, text_grey(), "現在の選択色 R=%d G=%d B=%d", colorpick_r, colorpick_g, colorpick_b);
  draw_string(300, 550, "上のタイルをクリックして色を選択できます", text_grey());
  draw_string(800, 730, "RGB数値入力", button_green());
  draw_string(0, 600, "変更せずに戻る", button_green());
  draw_string(750, 650, "決定", button_green());
  screen_flip();
}

int color_picker() {
  for (;;) {
    color_picker_draw();
    // A failed wait sets game_mode 1, which the poll loop turns straight into a return of 0.
    if (!wait_fresh_input()) game_mode = 1;
    bool redraw = false;
    while (!redraw) {
      if (game_mode == 1) return 0;
      if (clicked(0, 600, 112, 616)) return 0;
      if (clicked(750, 650, 800, 666)) return 1;
      if (clicked(800, 730, 928, 746)) {
        // Whatever enter_rgb returns, the page is redrawn with the components as they now stand.
        enter_rgb();
        redraw = true;
        continue;
      }
      // On the line two tiles share, the earlier tile wins.
      for (int j = 0; j < colorpick_tile_count && !redraw; ++j) {
        const int tx = colorpick_tile_x[j], ty = colorpick_tile_y[j];
        if (clicked(tx, ty, tx + tile_size, ty + tile_size)) {
          colorpick_r = colorpick_tile_r[j];
          colorpick_g = colorpick_tile_g[j];
          colorpick_b = colorpick_tile_b[j];
          redraw = true;
        }
      }
      if (redraw) break;
      // Polls about once a millisecond, and a -1 from process_message quits with 0.
      sleep_ms(1);
      if (process_message() == -1) {
        game_mode = 1;
        return 0;
      }
    }
  }
}
