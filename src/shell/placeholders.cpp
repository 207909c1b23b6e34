// Stand-ins for screens and steps that other parts of the game provide. Each shows its name
// and waits for a key, then leaves the state as the player expects after that screen: back to
// the MENU or the news screen. None runs a race or writes a game file.
#include "shell/placeholders.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/screen_common.h"
#include "shell/shell_state.h"

namespace {

void placeholder_page(const char* label, const char* name) {
  clear_draw_screen();
  draw_format_string_to_handle(100, 200, color_grey(), font_main, "%s (%s)", label, name);
  draw_string_to_handle(100, 240, "Hit any key", color_grey(), font_main);
  screen_flip();
  wait_key();
}

}  // namespace

// placeholder until its screen lands
void kantokukeireki_view() { placeholder_page("監督としての実績", "kantokukeireki_view"); }
// placeholder until its screen lands
void henkourireki_view() { placeholder_page("変更履歴", "henkourireki_view"); }
// placeholder until its screen lands
void settei_senshunenpyou_screen() { placeholder_page("選手年表記録設定", "settei_senshunenpyou_screen"); }
// placeholder until its screen lands
void settei_windowmode_screen() { placeholder_page("WindowモードONOFF", "settei_windowmode_screen"); }
// placeholder until its screen lands
void settei_tokkunkouka_screen() { placeholder_page("特訓効果設定", "settei_tokkunkouka_screen"); }
// placeholder until its screen lands
void settei_genkaichokumensisuu_screen() { placeholder_page("限界直面指数設定", "settei_genkaichokumensisuu_screen"); }
// placeholder until its screen lands
void settei_karijougen_screen() { placeholder_page("仮限界点設定", "settei_karijougen_screen"); }
// placeholder until its screen lands
void settei_kega_screen() { placeholder_page("怪我しやすさ設定", "settei_kega_screen"); }
// placeholder until its screen lands
void settei_seichouryoku_screen() { placeholder_page("成長タイプ設定", "settei_seichouryoku_screen"); }
// placeholder until its screen lands
void settei_bl_screen() { placeholder_page("調子・疲労影響度調整", "settei_bl_screen"); }
// placeholder until its screen lands
void settei_muri_screen() { placeholder_page("無理した影響設定", "settei_muri_screen"); }
// placeholder until its screen lands
void settei_aikakuritu_screen() { placeholder_page("正月駅伝区間配置設定", "settei_aikakuritu_screen"); }
// placeholder until its screen lands
void settei_choukyorinebari_screen() { placeholder_page("長距離粘り初期値設定", "settei_choukyorinebari_screen"); }

// placeholder until its screen lands
bool save_write() {
  placeholder_page("セーブ", "save_write");
  return true;
}
// placeholder until its screen lands
void save_load() {
  placeholder_page("ロード", "save_load");
  save_load_failed = 1;  // nothing was loaded: the title menu stays
}

// placeholder until its screen lands
void new_game_setup() {
  placeholder_page("新規スタート", "new_game_setup");
  cur_year = 1;
  cur_month = 4;
  cur_day = 5;
  race_done = 0;
  entry_screen_active = 0;
  game_mode = 10;
  current_screen = 3;
}

// placeholder until its screen lands
void season_advance_turn() {
  placeholder_page("ターン進行", "season_advance_turn");
  cur_day += 10;
  if (cur_day > 25) {
    cur_day = 5;
    if (++cur_month > 12) {
      cur_month = 1;
      ++cur_year;
    }
  }
  if (vacation_active == 1 && cur_year >= vacation_until_year && cur_month == vacation_until_month)
    vacation_active = 0;
  game_mode = 10;
  if (vacation_active != 1) current_screen = 3;
}
// placeholder until its screen lands
void news_screen() {
  clear_draw_screen();
  draw_string_to_handle(100, 200, "ニュース (news_screen)", color_grey(), font_main);
  draw_string_to_handle(100, 240, "Hit any key", color_grey(), font_main);
  draw_string_to_handle(100, 280, "進む(ENTER)＞＞　それ以外のキーでMENU", color_grey(), font_main);
  screen_flip();
  if (!wait_release_then_press()) return;
  if (check_hit_key(KEY_RETURN))
    game_mode = 55;
  else
    current_screen = 0;
  wait_all_released();
}

// placeholder until its screen lands
void ai_time_model_load_weights() {}
// placeholder until its screen lands
void instruction_tables_set_defaults() {}

// placeholder until its screen lands
void runner_screen() {
  placeholder_page("選手画面", "runner_screen");
  current_screen = 3;
}
// placeholder until its screen lands
void school_screen() {
  placeholder_page("学校画面", "school_screen");
  current_screen = 3;
}
// placeholder until its screen lands
void last_race_screen() {
  placeholder_page("前回大会", "last_race_screen");
  current_screen = 3;
}
// placeholder until its screen lands
void records_screen() {
  placeholder_page("記録画面", "records_screen");
  current_screen = 3;
}
// placeholder until its screen lands
void graduates_view() { placeholder_page("卒業生表示", "graduates_view"); }

// placeholder until its screen lands: the runner models need the 3D half of the platform.
void load_runner_models() {}
// placeholder until its screen lands
void release_runner_models() {}
