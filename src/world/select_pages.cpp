/*
 * Implements the pages and dialogues the school-choice screens share. Each one lays its texts out
 * with show_page or text_entry_page, then either returns what was asked or loops on idle_poll
 * until a click or key settles it. name_dialogue and the colour pickers write straight into the
 * caller's name field or colour variables, so the caller only has to redraw. A poll that fails
 * ends the wait with false or -1; name_dialogue also sets game_mode to 1 itself.
 */
#include "world/select_pages.h"

#include <cstring>
#include <numbers>

#include "core/cp932.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/color_picker.h"
#include "shell/input.h"
#include "shell/page.h"
#include "shell/runner_models.h"
#include "shell/settings_screens.h"
#include "shell/shell_state.h"
#include "shell/uniform_colors.h"

namespace {

// Longest stored name in bytes: the entry page limits input to it, and the conversion is given one
// byte more, which still fits the 16-byte field.
constexpr int name_bytes = 12;

}  // namespace

void running_page() { show_page({{240, 372, "走り込み中です…"}}); }

std::optional<int> number_dialogue(const std::string& title, const std::string& prompt, int min, int max) {
  show_page({{100, 150, title}, {100, 170, prompt}});
  return ask_number(200, 200, max, min, true);
}

bool wait_enter_release() {
  // Each poll that misses the full press-and-release pumps messages through idle_poll, and a
  // failing poll ends the wait.
  while (!key_pressed_released(KEY_RETURN))
    if (!idle_poll()) return false;
  return true;
}

int yes_no_page(const std::string& question) {
  show_page({{100, 200, question}, {50, 300, "はい", button_green()}, {200, 300, "いいえ", button_green()}});
  for (;;) {
    // Each box is 80 by 16 pixels from its button's text origin, (50, 300) and (200, 300); nothing
    // else on the page reacts.
    if (left_clicked(50, 300, 130, 316)) return 1;
    if (left_clicked(200, 300, 280, 316)) return 0;
    if (!idle_poll()) return -1;
  }
}

bool name_dialogue(char (&name)[16], const char* what, const char* list_file) {
  std::string text;
  const int result = text_entry_page(
      {{300, 150, field_text(name) + "の名前変更"},
       {300, 180, "全角6文字以内で入力してください（ESCでキャンセル、ENTERで確定）"},
       {0, 708, std::string("※新たに新規ゲームスタートさせても") + what + "名の変更を保持させたい場合には、"},
       {0, 728, std::string("　data>nameフォルダの中の") + list_file + "を弄る必要があります。"},
       {0, 748, "　ただし、自己責任でお願いします。"}},
      field_text(name), name_bytes, text);
  // A negative result means the entry failed or the window went away; game_mode 1 makes every
  // caller leave.
  if (result < 0) {
    game_mode = 1;
    return false;
  }
  // Only result 1 replaces the name. The field is zeroed first so that no tail of a longer old
  // name stays behind the converted text.
  if (result == 1) {
    std::memset(name, 0, sizeof name);
    utf8_to_cp932_field(name, name_bytes + 1, text);
  }
  // The one-second wait page follows both ENTER and ESC, before the caller redraws.
  show_page({{300, 180, "少々お待ちください…"}});
  wait_timer(1000);
  return true;
}

void standing_model_draw(int model, vec3f position) {
  set_camera_view_matrix(startup_view_matrix);
  set_light_direction(startup_light_direction);
  set_light_position(startup_light_position);
  model_set_position(model, position);
  model_set_rotation_xyz(model, {0.0f, 0.0f, 0.0f});
  model_set_scale(model, {20.0f, 20.0f, 20.0f});
  draw_model(model);
  // The pose is reset only after draw_model, so this frame shows the front-facing model at 20
  // times its size while later draws see the usual one.
  model_set_rotation_xyz(model, {0.0f, -std::numbers::pi_v<float> / 2, 0.0f});
  model_set_scale(model, {1.0f, 1.0f, 1.0f});
}

bool uniform_color_pick(int32_t* r, int32_t* g, int32_t* b, settei_file file) {
  // Only a return of 1 counts as a choice; the colour is read from colorpick_r/g/b and the file is
  // saved only then.
  if (color_picker() != 1) return false;
  *r = colorpick_r;
  *g = colorpick_g;
  *b = colorpick_b;
  settei_save(file);
  return true;
}

void koukou_standing_model_draw(int k) {
  // Every school is shown on model 0, recoloured from school k's six colour components on each
  // draw.
  const int model = koukou_runner_model[0];
  set_uniform_colors(model, unicolor_koukou_upper_r[k], unicolor_koukou_upper_g[k], unicolor_koukou_upper_b[k],
                     unicolor_koukou_lower_r[k], unicolor_koukou_lower_g[k], unicolor_koukou_lower_b[k]);
  standing_model_draw(model, {340.0f, -110.0f, 590.0f});
}

bool koukou_uniform_pick(int k, bool upper) {
  if (upper)
    return uniform_color_pick(&unicolor_koukou_upper_r[k], &unicolor_koukou_upper_g[k], &unicolor_koukou_upper_b[k],
                              settei_file::unicolor_koukou);
  return uniform_color_pick(&unicolor_koukou_lower_r[k], &unicolor_koukou_lower_g[k], &unicolor_koukou_lower_b[k],
                            settei_file::unicolor_koukou);
}
