#include <algorithm>

#include "core/cp932.h"
#include "support/platform_fixture.h"

using namespace script;

class Platform : public platform_test {};

TEST_F(Platform, NumberEntryCases) {
  struct Case {
    const char* name;
    std::vector<script_step> steps;
    int max, min;
    bool cancel_ok;
    int expect;
  } cases[] = {
      {"confirm", number(42), 99, 0, true, 42},
      {"out of range asks again", [] { auto v = number(150); auto w = number(3); v.insert(v.end(), w.begin(), w.end()); return v; }(), 99, 1, true, 3},
      {"below the minimum asks again", [] { auto v = number(0); auto w = number(12); v.insert(v.end(), w.begin(), w.end()); return v; }(), 20, 1, true, 12},
      {"ESC cancels with max + 1", key_stroke(KEY_ESCAPE), 99, 0, true, 100},
      {"ESC ignored when not allowed", [] { auto v = key_stroke(KEY_ESCAPE); auto w = number(8); v.insert(v.end(), w.begin(), w.end()); return v; }(), 99, 0, false, 8},
      {"closed window gives min - 1", {text("12"), close()}, 99, 5, true, 4},
      {"script runs out: min - 1", {text("1")}, 99, 0, true, -1},
      {"backspace edits", [] { std::vector<script_step> v{text("19")}; auto b = key_stroke(KEY_BACK); v.insert(v.end(), b.begin(), b.end()); auto w = number(5); v.insert(v.end(), w.begin(), w.end()); return v; }(), 99, 0, true, 15},
      {"negative numbers", number(-3), 10, -10, true, -3},
  };
  for (auto& c : cases) {
    test_reset();
    test_push(c.steps);
    EXPECT_EQ(key_input_number(100, 200, c.max, c.min, c.cancel_ok), c.expect) << c.name;
  }
}

TEST_F(Platform, NumberEntryShowsTheDigitsAsTyped) {
  test_script(text("37"), idle(2), close());
  key_input_number(300, 400, 999, 0, true);
  bool seen = false;
  for (const auto& f : test_frames()) seen = seen || f.has_at("37", 300, 400);
  EXPECT_TRUE(seen);
}

TEST_F(Platform, TextEntryTakesJapaneseWithinTheByteCap) {
  std::string out;
  test_script(text("東京都"), text("品川区"), key_stroke(KEY_RETURN));
  ASSERT_EQ(key_input_string(10, 10, 12, out, true), 1);
  EXPECT_EQ(out, "東京都品川区");
  EXPECT_EQ(utf8_to_cp932(out).size(), 12u);

  test_reset();
  test_script(text("あいうえおかき"), key_stroke(KEY_RETURN));  // 14 bytes offered, 12 kept
  ASSERT_EQ(key_input_string(10, 10, 12, out, true), 1);
  EXPECT_EQ(out, "あいうえおか");

  test_reset();
  test_script(text("abcde"), text("あ"), key_stroke(KEY_RETURN));  // 5 + 2 > 6: the kana is refused
  ASSERT_EQ(key_input_string(10, 10, 6, out, true), 1);
  EXPECT_EQ(out, "abcde");

  test_reset();
  out = "unchanged";
  test_script(text("名前"), key_stroke(KEY_ESCAPE));
  EXPECT_EQ(key_input_string(10, 10, 12, out, true), 0);
  EXPECT_EQ(out, "unchanged");
}

TEST_F(Platform, KeptEntryRedrawsAroundTheScreen) {
  int h = make_key_input(12, true);
  set_active_key_input(h);
  set_key_input_string(h, "山田");
  test_script(key_stroke(KEY_BACK), text("川"), key_stroke(KEY_RETURN));
  int st = 0;
  while (process_message() == 0 && (st = check_key_input(h)) == 0) {
    clear_draw_screen();
    draw_key_input_string(280, 417, h);
    screen_flip();
  }
  EXPECT_EQ(st, 1);
  EXPECT_EQ(get_key_input_string(h), "山川");
  EXPECT_TRUE(test_any_frame_has("山"));
  delete_key_input(h);
  EXPECT_EQ(check_key_input(h), -1);
}

TEST_F(Platform, ScriptedMouseLandsOnExactPixels) {
  test_script(click(1023, 0), wheel(3), wheel(-1));
  ASSERT_EQ(process_message(), 0);  // move
  ASSERT_EQ(process_message(), 0);  // press
  int x = -1, y = -1;
  get_mouse_point(&x, &y);
  EXPECT_EQ(x, 1023);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(get_mouse_input() & mouse_left, mouse_left);
  EXPECT_TRUE(check_hit_key_all());
  ASSERT_EQ(process_message(), 0);  // release
  EXPECT_EQ(get_mouse_input(), 0);
  process_message();
  process_message();
  EXPECT_EQ(get_mouse_wheel_rot_vol(), 2);
  EXPECT_EQ(get_mouse_wheel_rot_vol(), 0);  // the counter resets on every read
}

TEST_F(Platform, KeyHeldAcrossFramesAndTypedCharacters) {
  test_script(key_press(KEY_Z), idle(5), key_release(KEY_Z), text("ab"), idle(1));
  ASSERT_EQ(process_message(), 0);
  for (int frame = 0; frame < 5; ++frame) {
    clear_draw_screen();
    screen_flip();
    EXPECT_EQ(check_hit_key(KEY_Z), 1) << frame;
    ASSERT_EQ(process_message(), 0);
  }
  EXPECT_EQ(check_hit_key(KEY_Z), 1);
  ASSERT_EQ(process_message(), 0);
  EXPECT_EQ(check_hit_key(KEY_Z), 0);
  ASSERT_EQ(process_message(), 0);
  EXPECT_EQ(get_input_char(), "a");
  clear_input_char_buf();
  EXPECT_EQ(get_input_char(), "");
}

TEST_F(Platform, PumpReportsAGoneWindowForEver) {
  test_script(idle(2), close(), idle(5));
  EXPECT_EQ(process_message(), 0);
  EXPECT_EQ(process_message(), 0);
  EXPECT_EQ(process_message(), -1);
  EXPECT_EQ(process_message(), -1);
  wait_key();  // returns at once
  EXPECT_EQ(key_input_number(0, 0, 10, 0, true), -1);

  test_reset();  // a script that runs out ends the same way
  EXPECT_EQ(process_message(), -1);
}

// A page that nothing left in the script can answer (a benchmark pumping without input) does
// not wait through the pumps: the window goes at once, as when the script runs out.
TEST_F(Platform, AKeyWaitNoScriptCanAnswerEndsAtOnce) {
  test_script(idle(1 << 30));
  const int t0 = get_now_count();
  wait_key();
  EXPECT_EQ(get_now_count() - t0, 0);
  EXPECT_EQ(process_message(), -1);

  test_reset();  // an answer further on is still waited for
  test_script(idle(50), key_stroke(KEY_SPACE), idle(5));
  wait_key();
  EXPECT_EQ(process_message(), 0);
  EXPECT_GE(get_now_count(), 50);
}

TEST_F(Platform, WaitsUseVirtualTime) {
  int t0 = get_now_count();
  wait_timer(300);
  sleep_ms(5);
  EXPECT_EQ(get_now_count() - t0, 305);
  EXPECT_EQ(test_steps_left(), 0u);  // waiting consumed no input
  test_script(key_stroke(KEY_SPACE), idle(1));
  wait_key();
  EXPECT_EQ(check_hit_key_all(), 0);  // the answering key is released before wait_key returns
}

TEST_F(Platform, InactiveWindowFlag) {
  test_script(active(false), active(true));
  EXPECT_EQ(get_active_flag(), 1);
  process_message();
  EXPECT_EQ(get_active_flag(), 0);
  process_message();
  EXPECT_EQ(get_active_flag(), 1);
  EXPECT_NE(get_window_mode_flag(), 0);
}

TEST_F(Platform, FramePixelsAndTextLog) {
  test_capture_pixels(true);
  clear_draw_screen();
  draw_box(100, 100, 109, 104, get_color(255, 0, 0), true);  // inclusive corners: 10 x 5 pixels
  draw_box(200, 200, 210, 210, get_color(0, 255, 0), false);
  draw_line(300, 300, 320, 300, get_color(0, 0, 255));
  int f24 = create_font(24);
  draw_string_to_handle(400, 400, "砂盤走記", get_color(200, 200, 200), f24);
  draw_format_string(10, 10, get_color(0, 200, 0), "現在%d年%d月", 3, 4);
  screen_flip();
  test_capture_pixels(false);

  EXPECT_EQ(test_pixel(100, 100), 0xFF0000u);
  EXPECT_EQ(test_pixel(109, 104), 0xFF0000u);
  EXPECT_EQ(test_pixel(110, 104), 0u);
  EXPECT_EQ(test_pixel(109, 105), 0u);
  EXPECT_EQ(test_pixel(200, 205), 0x00FF00u);  // outline
  EXPECT_EQ(test_pixel(205, 205), 0u);         // hollow
  EXPECT_EQ(test_pixel(210, 210), 0x00FF00u);
  EXPECT_EQ(test_pixel(310, 300), 0x0000FFu);
  int lit = 0;  // the glyphs leave grey pixels inside their 96 x 24 cell row
  for (int y = 400; y < 424; ++y)
    for (int x = 400; x < 496; ++x) lit += test_pixel(x, y) != 0;
  EXPECT_GT(lit, 150);
  EXPECT_EQ(test_pixel(497, 410), 0u);

  const frame_record& f = test_last_frame();
  ASSERT_TRUE(f.find("砂盤走記"));
  EXPECT_EQ(f.find("砂盤走記")->size, 24);
  EXPECT_TRUE(f.has_at("現在3年4月", 10, 10));
  EXPECT_TRUE(f.has_in_color("現在", get_color(0, 200, 0)));
  EXPECT_EQ(get_draw_string_width("砂盤走記2", f24), 4 * 24 + 12);
  EXPECT_EQ(f.boxes.size(), 2u);
  EXPECT_TRUE(test_save_png(test_output_dir() + "/platform_frame.png"));
  delete_font(f24);
}

// Underscores show, on the last row of the text's cell, and leave the fixed pitch alone: with
// 16 pixels a half-width cell is 8 wide, so "a_b" at x 100 has its underscore at x 108..115 on
// row 100 + 16 - 1 = 115; with 12 pixels "__" fills x 200..211 on row 311; with 24 pixels the
// full-width "＿" fills x 300..323 on row 423 and the "b" after it starts at x 324.
TEST_F(Platform, UnderscoresAreDrawnInTheirCell) {
  const color_t grey = get_color(200, 200, 200);
  int f12 = create_font(12), f24 = create_font(24);
  test_capture_pixels(true);
  clear_draw_screen();
  draw_string(100, 100, "a_b", grey);
  draw_string_to_handle(200, 300, "__", grey, f12);
  draw_string_to_handle(300, 400, "＿b", grey, f24);
  screen_flip();
  test_capture_pixels(false);

  struct bar {
    int x1, x2, row;
  };
  for (const bar& b : {bar{108, 115, 115}, bar{200, 211, 311}, bar{300, 323, 423}}) {
    for (int x = b.x1; x <= b.x2; ++x) EXPECT_EQ(test_pixel(x, b.row), 0xC8C8C8u) << x << "," << b.row;
    EXPECT_EQ(test_pixel(b.x1 + 2, b.row + 1), 0u) << "nothing below the cell";
    EXPECT_EQ(test_pixel(b.x1 + 2, b.row - 1), 0u) << "one row thick";
  }
  EXPECT_EQ(test_pixel(107, 115), 0u) << "the bar stays in its own cell";
  EXPECT_EQ(test_pixel(116, 115), 0u);
  int b16 = 0, b24 = 0;  // the b after each underscore is drawn in the next cell
  for (int y = 100; y < 115; ++y)
    for (int x = 116; x < 124; ++x) b16 += test_pixel(x, y) != 0;
  for (int y = 400; y < 423; ++y)
    for (int x = 324; x < 336; ++x) b24 += test_pixel(x, y) != 0;
  EXPECT_GT(b16, 10);
  EXPECT_GT(b24, 10);
  EXPECT_EQ(get_draw_string_width("a_b", default_font()), 24);
  EXPECT_TRUE(test_last_frame().has_at("a_b", 100, 100)) << "the text log keeps the text as drawn";
  delete_font(f12);
  delete_font(f24);
}

TEST_F(Platform, PicturesLoadDrawMirroredAndFailCleanly) {
  temp_dir dir;
  EXPECT_EQ(load_graph("missing.png"), -1);
  EXPECT_EQ(load_graph_screen(0, 0, "title.jpg", false), -1);
  // A 2 x 1 picture, red then blue, written through the PNG saver.
  test_capture_pixels(true);
  clear_draw_screen();
  draw_pixel(0, 0, get_color(255, 0, 0));
  draw_pixel(1, 0, get_color(0, 0, 255));
  screen_flip();
  ASSERT_TRUE(test_save_png("full.png"));
  int h = load_graph("full.png");
  ASSERT_GE(h, 0);
  int w = 0, hh = 0;
  ASSERT_TRUE(get_graph_size(h, &w, &hh));
  EXPECT_EQ(w, 1024);
  clear_draw_screen();
  draw_turn_graph(0, 100, h, false);
  draw_graph(0, 200, h, true);
  screen_flip();
  EXPECT_EQ(test_pixel(1023, 100), 0xFF0000u);  // mirrored
  EXPECT_EQ(test_pixel(1022, 100), 0x0000FFu);
  EXPECT_EQ(test_pixel(0, 200), 0xFF0000u);
  delete_graph(h);
  test_capture_pixels(false);
}

TEST_F(Platform, RandomIsUniformAndSeedable) {
  seed_rand(7);
  int a = get_rand(1000);
  seed_rand(7);
  EXPECT_EQ(get_rand(1000), a);
  EXPECT_EQ(get_rand(0), 0);
  EXPECT_EQ(get_rand(-5), 0);
  int counts[4] = {};
  for (int i = 0; i < 40000; ++i) counts[get_rand(3)]++;
  for (int c : counts) EXPECT_NEAR(c, 10000, 600);
}

// Progress pages: the same page again at most once per progress_page_ms. A repeat of the page
// shown within the interval shows nothing; a changed count is held and shown by the first pump
// once the interval is over (not one millisecond sooner), unless the next count replaced it
// first; after the interval, or after another page, a page shows at once. (Virtual time: only
// the sleeps move the clock.)
TEST_F(Platform, ProgressPagesShowAtMostOneFramePerInterval) {
  test_script(idle(1000));
  auto page = [](const char* text) {
    clear_draw_screen();
    draw_string(100, 100, text, get_color(200, 200, 200));
    progress_flip("count");
  };
  auto shown = [] {
    std::vector<std::string> texts;
    for (const frame_record& f : test_frames()) texts.push_back(f.texts.empty() ? "" : f.texts[0].text);
    return texts;
  };
  page("A");
  for (int i = 0; i < 5; ++i) {
    page("A");
    process_message();
  }
  EXPECT_EQ(shown(), std::vector<std::string>{"A"});

  page("B");
  process_message();
  sleep_ms(progress_page_ms - 1);
  process_message();
  EXPECT_EQ(shown(), std::vector<std::string>{"A"});
  sleep_ms(1);
  process_message();
  EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B"}));

  sleep_ms(progress_page_ms);
  page("C");  // after the interval: at once
  page("D");  // held, then replaced by E before the interval is over
  page("E");
  sleep_ms(progress_page_ms);
  process_message();
  EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "C", "E"}));

  page("F");  // held; the next page has begun (cleared, half drawn) when the pump comes
  clear_draw_screen();
  draw_string(100, 100, "G", get_color(200, 200, 200));
  sleep_ms(progress_page_ms);
  process_message();
  EXPECT_EQ(shown().size(), 4u);
  screen_flip();  // an ordinary frame is always shown
  EXPECT_EQ(shown().back(), "G");

  page("H");  // the first progress page after an ordinary frame: at once
  clear_draw_screen();
  draw_string(100, 100, "I", get_color(200, 200, 200));
  progress_flip("another");  // another progress page: at once
  page("J");  // back to the first: at once too, the last frame was another page
  EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "C", "E", "G", "H", "I", "J"}));
}
