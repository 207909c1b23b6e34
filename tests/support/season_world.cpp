#include "support/season_world.h"

#include "support/race_world.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/binfile.h"
#include "core/cp932.h"
#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "season/news_screen.h"
#include "season/season_state.h"
#include "shell/name_lists.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {
const char* const univ_names[world_univs] = {"青葉", "白峰", "紅葉"};
const char* const koukou_names[world_koukous] = {"北山", "南川", "東野", "西浜"};

// A time curve far above the runner's limit (aptitude code `code`), so that a few turns of
// training or growth never meet the limit and its message.
template <typename Runner>
void runner_curve(Runner& r, int code, double karijougen) {
  r.karijougen = karijougen;
  r.growth_power = 1400;
  r.aptitude_distance = code * 1e-4;
  r.base_power = (limit_curve(code, karijougen) + 5000) * 1e-9;
}

}  // namespace

std::string world_univ_name(int u) { return univ_names[u]; }
std::string world_koukou_name(int k) { return koukou_names[k]; }

void season_world_setup() {
  // A test that ran before in the same program leaves whole tables behind (a generated world, a
  // loaded save, a year of races); the world starts from the zero tables of a fresh program, so
  // a turn does the same work whatever ran before it.
  std::memset(univ_runner_table, 0, sizeof univ_runner_table);
  std::memset(univ_runner_koukou_career, 0, sizeof univ_runner_koukou_career);
  std::memset(univ_table, 0, sizeof univ_table);
  std::memset(koukou_school_table, 0, sizeof koukou_school_table);
  std::fill(std::begin(koukou_count_by_pref), std::end(koukou_count_by_pref), 0);
  std::fill(std::begin(tiku_field_size), std::end(tiku_field_size), 0);
  cur_year = 1;
  cur_month = 4;
  cur_day = 5;
  temperature_class = 1;
  wind_class = 2;
  game_mode = 10;
  current_screen = 3;
  my_univ = 0;
  my_koukou = 0;
  vacation_active = 0;
  turn_event_done = race_done = entry_screen_active = 0;
  train_together_done = recruit_done = 0;
  for (int i = 0; i < 5; ++i) train_together_history[i] = recruit_history[i] = -1;
  std::memset(option_slots, 0, sizeof option_slots);
  settei_senshunenpyou = 0;  // chronicles of the player's runners only
  ekiden01_result_view = 0;

  for (int u = 0; u < world_univs; ++u) {
    univ_team& t = univ_table[u];
    std::memset(&t, 0, sizeof t);
    for (univ_race_history& h : t.race_history)  // no relay run yet, as in a new game
      for (int e = 0; e < 100; ++e) {
        h.place[e] = -1;
        h.total_time[e] = 360001;
      }
    set_field_text(t.name, univ_names[u]);
    t.funds = 1000;
  }
  for (int k = 0; k < world_koukous; ++k) {
    koukou_team& t = koukou_school_table[k];
    std::memset(&t, 0, sizeof t);
    set_field_text(t.name, koukou_names[k]);
  }
  // The world's schools are the least famous, outside the spring relay's field, and with no
  // prefecture map loaded no prefecture has schools: the turns run no high-school relay (their
  // own tests run them).
  std::fill(std::begin(koukou_count_by_pref), std::end(koukou_count_by_pref), 0);  // whatever a test loaded
  for (koukou_team& t : koukou_school_table) {
    t.meisei = &t - koukou_school_table < world_koukous ? 0 : 1;
    // No school holds a relay place an earlier test's season gave it.
    t.qualified_ekidenkoukou = t.qualified_tikutaikai = t.qualified_ekidenima = t.tiku_representative = 0;
  }
  for (int i = 0; i < world_univ_runners; ++i) {
    univ_runner& r = univ_runner_table[i];
    std::memset(&r, 0, sizeof r);
    set_field_text(r.name, "大学走者" + std::to_string(i));
    r.univ = i / 4;
    r.grade = 1 + i % 4;
    r.enrollment_5000 = 840 + i;  // freshmen 0, 4, 8
    r.toughness = 50;
    r.wind_tolerance = 50;
    runner_curve(r, 1600, standard_karijougen);
    r.training_target = 1600;
    koukou_runner& career = univ_runner_koukou_career[i];
    std::memset(&career, 0, sizeof career);
    career.koukou = i % 3 == 0 ? -1 : i % world_koukous;
  }
  for (int i = 0; i < world_koukou_runners; ++i) {
    koukou_runner& r = koukou_runner_table[i];
    std::memset(&r, 0, sizeof r);
    set_field_text(r.name, "高校走者" + std::to_string(i));
    r.id = i;
    r.koukou = i / 5;
    r.grade = 1 + i % 3;
    r.enrollment_1500 = 250.5 + i;
    runner_curve(r, 1550, standard_karijougen + 1000);
    r.aptitude_target = 1550;
  }
  // Every other slot belongs to the last university / high school, outside the world.
  for (int i = world_univ_runners; i < univ_runner_count; ++i) univ_runner_table[i].univ = univ_count - 1;
  for (int i = world_koukou_runners; i < koukou_runner_count; ++i) {
    koukou_runner_table[i].koukou = koukou_count - 1;
    koukou_runner_table[i].grade = 0;  // in no school year: never entered in a race
  }
}

void univ_history_folders_create() {
  for (const char* code : {"ekiden01", "ekiden10", "ekiden11", "half03", "yosen01", "yosen11"})
    std::filesystem::create_directories(std::string("data/kako/") + code);
}

void season_world_folders() {
  for (const char* d : {"data/tenki", "data/r", "save", "settei"}) std::filesystem::create_directories(d);
  univ_history_folders_create();
  // Short courses of the university relays.
  race_course_write("ekiden01", 10, 20);
  race_course_write("ekiden10", 6, 20);
  race_course_write("ekiden11", 8, 20);
  race_course_write("half03", 1, 20);  // and of the student half marathon
  race_course_write("yosen01", 1, 20);  // and of the New Year qualifier
  // Fame of the two nationwide high-school meets: 3, 2, 1 for the first three places.
  std::filesystem::create_directories("data/meisei");
  for (const char* f : {"data/meisei/zentai1500.txt", "data/meisei/zentai5000.txt"}) replace_file(f, "3\n2\n1\n", 6);
  race_course_write("ekidenkoukou", 7, 20);  // the entry steps of the high-school relays read them
  race_course_write("ekidenima", 6, 20);
  for (const char* code : {"yosenkoukou", "tikutaikai"}) {
    race_fame_write(code);
    std::filesystem::create_directories(std::string("data/kako/") + code);
  }
}

void race_screens_setup(int univs) {
  season_world_fonts();
  constant_tables_build();
  aptitude_distance_table_build();
  race_world_setup(univs);
}

std::vector<script_step> koukou_meet_played(int pumps) {
  // The pumps of the turn's earlier events first, so that the banner's key is not taken by them.
  std::vector<script_step> v = {script::idle(2)};
  for (const auto& part : {script::key_stroke(KEY_SPACE), script::key_stroke(KEY_RETURN), std::vector<script_step>{script::idle(pumps)},
                           script::key_stroke(KEY_RETURN)})
    v.insert(v.end(), part.begin(), part.end());
  return v;
}

void season_world_fonts() {
  static bool created = false;
  if (created) return;
  font_title = create_font(40);
  font_24 = create_font(24);
  font_main = create_font(16);
  font_12 = create_font(12);
  created = true;
}
