// Entry point. Until the game's own start-up lands, this opens the window and shows a page that
// exercises the platform layer: the four text sizes, boxes, lines, ovals, a picture and the mouse.
#include <cstdio>

#include "platform/platform.h"

int main() {
  platform_config cfg;
  cfg.windowed = true;
  if (platform_init(cfg) != 0) {
    std::fprintf(stderr, "PEBBLEyardDASH2: the window could not be opened\n");
    return 1;
  }
  int font_title = create_font(40, 3);
  int font_24 = create_font(24);
  int font_12 = create_font(12);
  int font_main = create_font(16);
  int hito = load_graph("gazou/hito.png");
  color_t grey = get_color(200, 200, 200), green = get_color(0, 200, 0), red = get_color(255, 0, 0);
  while (process_message() == 0 && !check_hit_key(KEY_ESCAPE)) {
    clear_draw_screen();
    draw_string_to_handle(435, 30, "砂盤走記2", grey, font_title);
    draw_string_to_handle(40, 110, "24px 見出し・選手名 ABCabc123", grey, font_24);
    draw_string_to_handle(40, 150, "16px ほとんどの文字 進む(ENTER)＞＞ ①～－髙﨑 ｶﾀｶﾅ", green, font_main);
    draw_string_to_handle(40, 175, "12px 注記 ※このゲームに登場する人物・団体は架空のものです。", grey, font_12);
    draw_box(40, 220, 240, 300, red, true);
    draw_box(260, 220, 460, 300, green, false);
    for (int i = 0; i < 10; ++i) draw_line(480, 220 + i * 8, 680, 300 - i * 8, get_color(25 * i, 100, 255 - 25 * i));
    draw_oval(800, 260, 100, 40, get_color(255, 200, 0), true);
    draw_circle(800, 260, 30, get_color(0, 0, 0), true);
    if (hito >= 0) {
      draw_graph(40, 340, hito, true);
      draw_turn_graph(120, 340, hito, true);
    }
    int mx = 0, my = 0;
    get_mouse_point(&mx, &my);
    draw_format_string_to_handle(40, 700, grey, font_main, "マウス (%d, %d) ボタン %d  ホイール %d", mx, my,
                                 get_mouse_input(), get_mouse_wheel_rot_vol());
    draw_string_to_handle(40, 730, "ESCで終了", grey, font_main);
    screen_flip();
  }
  platform_end();
  return 0;
}
