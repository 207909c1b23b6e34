// The turn driver over whole turns and a whole year: the calendar of events, the interruption
// and resumption of a turn, the weather log, the vacation, the banner and the yearly save.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/game_state.h"
#include "shell/settings.h"
#include "season/calendar.h"
#include "season/season_state.h"
#include "season/season_turn.h"
#include "season/turn_calls.h"
#include "support/platform_fixture.h"
#include "support/season_world.h"
#include "support/work_dir.h"

using namespace script;

namespace {

struct call_note {
  int year, month, day;
  std::string step;
};
std::vector<call_note> calls;
// What the test does when a call is made (to play a player leaving a screen, a race being run).
std::function<void(const std::string&)> on_call;

void observe(const std::string& step) {
  calls.push_back({cur_year, cur_month, cur_day, step});
  if (on_call) on_call(step);
}

// Pumps enough for a turn: the chronicles of the player's runners pump once, the freshman lists
// of 4月上旬 once after every school's file. (Without them the script runs out and the window
// reports closed.)
void allow_turn_pumps() { test_push(idle(koukou_count + univ_count + 1)); }
// The same with ENTER held down until the turn's pumps are through, for a turn that shows a
// prediction page (it goes on once ENTER is released).
void pass_the_prediction() {
  test_push(key_press(KEY_RETURN));
  allow_turn_pumps();
  test_push(key_release(KEY_RETURN));
  allow_turn_pumps();
}

void set_date(int y, int m, int d) {
  cur_year = y;
  cur_month = m;
  cur_day = d;
}

std::vector<tenki_record> tenki_log() {
  std::vector<tenki_record> out(file_exists(tenki_log_path) ? file_size(tenki_log_path).value_or(0) / 20 : 0);
  if (!out.empty()) {
    EXPECT_TRUE(read_file_exact(tenki_log_path, out.data(), out.size() * sizeof(tenki_record)));
  }
  return out;
}

// The per-turn calls of every turn after its events, in order (auto mode off, no 3月下旬, no
// new 4月上旬).
const std::vector<std::string> updates = {
    "univ_training_target_resets", "univ_runners_training_turn",       "univ_runners_theoretical_times",
    "koukou_runners_growth_turn",  "runners_condition_injury_fatigue", "runner_chronicles_write"};

}  // namespace

class SeasonTurn : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    calls.clear();
    on_call = nullptr;
    turn_step_observer = observe;
    game_mode = 55;
  }
  void TearDown() override {
    turn_step_observer = nullptr;
    on_call = nullptr;
    season_world_test::TearDown();
  }
  // Calls of the events of the turn just run (the per-turn updates left out).
  std::vector<std::string> event_calls() const {
    std::vector<std::string> out;
    for (const call_note& c : calls)
      if (std::find(updates.begin(), updates.end(), c.step) == updates.end()) out.push_back(c.step);
    return out;
  }
};

// The whole first year with the vacation running far ahead: every date in order, each event
// called once, one weather record a turn, and the first save on reaching 4月上旬 of year 2.
TEST_F(SeasonTurn, FirstYearInVacation) {
  vacation_active = 1;
  vacation_until_year = 99;
  vacation_until_month = 1;
  current_screen = 999;
  seed_rand(2024);

  const std::vector<std::string> h1500 = {"entry_koukou_track1500_screen", "race_koukou_track1500_run"};
  const std::vector<std::string> h5000 = {"entry_koukou_track5000_screen", "race_koukou_track5000_run"};
  const std::vector<std::string> h10000 = {"entry_koukou_track10000_screen", "race_koukou_track10000_run"};
  const std::vector<std::string> u5000 = {"entry_track5000_screen", "race_track5000_run"};
  const std::vector<std::string> u10000 = {"entry_track10000_screen", "race_track10000_run"};
  const std::vector<std::string> half = {"entry_half_screen", "race_half_run"};
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto areas = [](const char* entry, const char* race, int n) {
    std::vector<std::string> v = {entry};
    for (int a = 0; a < n; ++a) v.push_back(std::string(race) + "(" + std::to_string(a) + ")");
    return v;
  };
  // Date left -> the event calls of its turn (predictions are skipped in the vacation).
  const std::vector<std::pair<std::string, std::vector<std::string>>> year = {
      {"4/5", h1500},
      {"4/15", h5000},
      {"4/25", h10000},
      {"5/5", u5000},
      {"5/15", u10000},
      {"5/25", half},
      {"6/5", h1500},
      {"6/15", {"entry_yosen11_screen", "race_yosen11_run"}},
      {"6/25", h5000},
      {"7/5", u5000},
      {"7/15", u10000},
      {"7/25", join(half, h1500)},
      {"8/5", join({"camp_run"}, h5000)},
      {"8/15", half},
      {"8/25", u10000},
      {"9/5", u5000},
      {"9/15", h10000},
      {"9/25", h5000},
      {"10/5", {"entry_ekiden10_screen", "race_ekiden10_run"}},
      {"10/15", {"entry_yosen01_screen", "race_yosen01_run"}},
      {"10/25", join(u10000, areas("entry_yosenkoukou_screen", "race_yosenkoukou_run", 47))},
      {"11/5", {"entry_ekiden11_screen", "race_ekiden11_run"}},
      {"11/15", join(half, h5000)},
      {"11/25", join(u10000, areas("entry_tikutaikai_screen", "race_tikutaikai_run", 11))},
      {"12/5", {}},
      {"12/15", {}},
      {"12/25", {"entry_ekidenkoukou_screen", "race_ekidenkoukou_run"}},
      {"1/5", {"entry_ekiden01_screen", "race_ekiden01_run"}},
      {"1/15", {"finance_year_end"}},
      {"1/25", {}},
      {"2/5", h1500},
      {"2/15", h5000},
      {"2/25", h10000},
      {"3/5", {"entry_half03_screen", "race_half03_run"}},
      {"3/15", {"entry_ekidenima_screen", "race_ekidenima_run"}},
      {"3/25", {"kakutoku_event_run"}},
  };
  ASSERT_EQ(year.size(), 36u);

  for (size_t turn = 0; turn < year.size(); ++turn) {
    const std::string date = std::to_string(cur_month) + "/" + std::to_string(cur_day);
    ASSERT_EQ(date, year[turn].first) << "turn " << turn;
    const int year_left = cur_year, month_left = cur_month, day_left = cur_day;
    calls.clear();
    game_mode = 55;
    allow_turn_pumps();
    if (date == "7/25" || date == "8/5") allow_turn_pumps();  // the nationwide meet's school chronicles
    season_advance_turn();
    ASSERT_EQ(game_mode, 10) << date;
    EXPECT_EQ(current_screen, 999) << date << ": the vacation keeps its screen";
    EXPECT_EQ(vacation_active, 1);

    std::vector<std::string> expected = year[turn].second;
    bool april = turn + 1 == year.size();
    if (april) expected.insert(expected.end(), {"freshman_lists_write", "save_write"});
    EXPECT_EQ(event_calls(), expected) << date;
    // The calls after the date advance carry the new date, the others the date left.
    const std::set<std::string> after = {"freshman_lists_write", "runners_condition_injury_fatigue",
                                         "runner_chronicles_write", "save_write"};
    for (const call_note& c : calls) {
      const call_note when = after.count(c.step) ? call_note{cur_year, cur_month, cur_day, ""}
                                                 : call_note{year_left, month_left, day_left, ""};
      EXPECT_TRUE(c.year == when.year && c.month == when.month && c.day == when.day) << date << " " << c.step;
    }
    EXPECT_EQ(file_size(tenki_log_path).value_or(0), 20u * (turn + 1)) << date;
  }
  EXPECT_EQ(cur_year, 2);
  EXPECT_EQ(cur_month, 4);
  EXPECT_EQ(cur_day, 5);

  // The weather log: the dates played in order, each with the weather rolled on reaching it.
  const std::vector<tenki_record> log = tenki_log();
  ASSERT_EQ(log.size(), 36u);
  for (size_t k = 0; k < log.size(); ++k) {
    const tenki_record& r = log[k];
    EXPECT_EQ(std::to_string(r.month) + "/" + std::to_string(r.day), year[k].first);
    EXPECT_EQ(r.year, r.month >= 4 ? 1 : 2);
    if (k == 0) {  // the weather the game started with
      EXPECT_EQ(r.temperature_class, 1);
      EXPECT_EQ(r.wind_class, 2);
    }
    bool resort = (r.month == 8 && r.day >= 15) || (r.month == 9 && r.day == 5);
    if (resort) {
      EXPECT_EQ(r.temperature_class, 0) << r.month << "/" << r.day;
      EXPECT_EQ(r.wind_class, 0) << r.month << "/" << r.day;
    }
  }
}

// The saved game of 4月上旬 loads back. Enable when the saved game is in the game (the turn above
// checks that the save is asked for at the right date).
TEST_F(SeasonTurn, SaveOfAprilLoadsBack) {
  std::error_code ec;
  if (std::filesystem::space(".", ec).available < (uint64_t{4} << 30)) GTEST_SKIP() << "less than 4 GB free";
  turn_save = save_write;
  test_script(script::idle(50));  // the save and the load pump the window
  set_date(1, 3, 25);
  cur_year = 2;
  allow_turn_pumps();
  season_advance_turn();
  ASSERT_EQ(cur_month, 4);
  const int32_t year = cur_year, temperature = temperature_class;
  cur_year = 77;
  temperature_class = 4 - temperature;
  save_load();
  ASSERT_EQ(save_load_failed, 0);
  EXPECT_EQ(cur_year, year);
  EXPECT_EQ(temperature_class, temperature);
  EXPECT_EQ(cur_month, 4);
  EXPECT_EQ(cur_day, 5);
}

TEST_F(SeasonTurn, OutsideTheVacationTheTurnEndsOnTheNewsWithItsBanner) {
  const struct {
    int month, day;        // date left
    const char* banner;    // the new date
    bool graduation_hint;
    int wait_ms;
  } cases[] = {
      {12, 5, "1年12月中旬", false, 1500},
      {3, 15, "2年3月下旬", true, 5003},  // and the spring relay's entry: 1 ms between its passes
      {3, 25, "2年4月上旬", false, 1500},
  };
  for (const auto& c : cases) {
    season_world_setup();
    set_date(c.month >= 4 ? 1 : 2, c.month, c.day);
    current_screen = 2;
    game_mode = 55;
    calls.clear();
    test_reset();
    allow_turn_pumps();
    const int start = test_clock();
    season_advance_turn();
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(current_screen, 3) << c.banner;
    EXPECT_EQ(test_clock() - start, c.wait_ms) << c.banner;
    const frame_record& f = test_last_frame();
    EXPECT_TRUE(f.has_at(c.banner, 300, 180)) << f.dump();
    EXPECT_EQ(f.has_at("今日は卒業記念に高校３年生と一緒に練習すれば…", 300, 215), c.graduation_hint) << c.banner;
    // The turn's notice comes first, after the spring relay's entry on 3月中旬.
    bool notice = false;
    for (const frame_record& fr : test_frames()) notice = notice || fr.has_at("走り込み中です…", 240, 372);
    EXPECT_TRUE(notice);
  }
  // A prediction is shown outside the vacation; ENTER held through the turn leaves it.
  season_world_setup();
  set_date(1, 10, 5);
  calls.clear();
  game_mode = 55;
  test_reset();
  pass_the_prediction();
  season_advance_turn();
  const std::vector<std::string> ekiden10 = {"entry_ekiden10_screen", "prediction_ekiden10_view", "race_ekiden10_run"};
  EXPECT_EQ(event_calls(), ekiden10);
}

// An event screen left through a header tab ends the call at once; the next 進む resumes the
// same date and runs what is left.
TEST_F(SeasonTurn, LeftScreenResumesTheSameTurn) {
  struct leave {
    const char* name;
    int month, day;
    const char* left_at;                // the call after which the player leaves
    std::vector<std::string> first;     // calls of the interrupted call
    std::vector<std::string> resumed;   // calls of the resumed one
  };
  const leave cases[] = {
      {"正月駅伝 prediction", 1, 5, "prediction_ekiden01_view",
       {"entry_ekiden01_screen", "prediction_ekiden01_view"},
       {"entry_ekiden01_screen", "prediction_ekiden01_view", "race_ekiden01_run"}},
      {"全体1500m entry after the 市民ハーフ", 7, 25, "entry_koukou_track1500_screen",
       {"entry_half_screen", "race_half_run", "entry_koukou_track1500_screen"},
       {"entry_koukou_track1500_screen", "race_koukou_track1500_run"}},
      {"camp screen", 8, 5, "camp_run", {"camp_run"}, {"camp_run", "entry_koukou_track5000_screen", "race_koukou_track5000_run"}},
      {"prefectural entry", 10, 25, "entry_yosenkoukou_screen",
       {"entry_track10000_screen", "race_track10000_run", "entry_yosenkoukou_screen"}, {}},
  };
  std::filesystem::create_directories("data/kako/yosenkoukou");  // the prefectural relays write there
  for (const leave& c : cases) {
    season_world_setup();
    set_date(2, c.month, c.day);
    option_slots[slot::kantoku_univ] = 1;  // the camp asks nothing
    option_slots[slot::kantoku_koukou] = 1;  // the high-school meets and entry screens (tested on their own) too
    entry_screen_active = c.month == 8;    // and keeps the camp set here
    univ_table[0].camp_days = 3;
    univ_runner_table[0].camp_entry = 1;
    calls.clear();
    bool left = false;
    on_call = [&](const std::string& step) {
      // The university meets run as on vacation, so their result screens do not wait here.
      if (step == "race_half_run" || step == "race_track10000_run") vacation_active = 1;
      // The New Year entry pumps once after placing the computer schools (none the AI way here).
      if (step == "entry_ekiden01_screen" && entry_screen_active == 0) {
        settei_ai_kakuritu = 0;
        test_push(idle(1));
      }
      if (!left && step == c.left_at) {
        vacation_active = 0;
        left = true;
        game_mode = 10;
        current_screen = 0;
        // The prediction page is left through its own "＜＜戻る".
        if (step == "prediction_ekiden01_view") test_push(click(20, 8));
      }
    };
    game_mode = 55;
    season_advance_turn();
    EXPECT_EQ(game_mode, 10) << c.name;
    EXPECT_EQ(current_screen, 0) << c.name;
    EXPECT_EQ(event_calls(), c.first) << c.name;
    EXPECT_EQ(cur_month, c.month) << c.name << ": the date stays";
    EXPECT_FALSE(file_exists(tenki_log_path)) << c.name;
    EXPECT_EQ(univ_table[0].funds, 1000) << c.name << ": no camp training before the camp is settled";

    calls.clear();
    game_mode = 55;
    allow_turn_pumps();
    // The resumed New Year relay runs as on vacation, so its live view (tested on its own) does
    // not wait for the player here; the vacation is off again before the per-turn updates.
    on_call = [](const std::string& step) {
      if (step == "prediction_ekiden01_view") {  // ENTER goes on to the race
        test_push(key_stroke(KEY_RETURN));
        allow_turn_pumps();
      }
      // The high-school meets likewise skip their result screens; the nationwide one pumps
      // after every school's chronicle.
      if (step == "race_ekiden01_run" || step.rfind("race_koukou_track", 0) == 0) vacation_active = 1;
      if (step.rfind("race_koukou_track", 0) == 0) allow_turn_pumps();
      if (step == updates.front()) vacation_active = 0;
    };
    season_advance_turn();
    on_call = nullptr;
    std::vector<std::string> resumed = c.resumed;
    if (resumed.empty()) {  // the prefectural entry again, then the 47 qualifiers
      resumed.push_back("entry_yosenkoukou_screen");
      for (int p = 0; p < 47; ++p) resumed.push_back("race_yosenkoukou_run(" + std::to_string(p) + ")");
    }
    EXPECT_EQ(event_calls(), resumed) << c.name;
    EXPECT_EQ(cur_day, c.day == 25 ? 5 : c.day + 10) << c.name;
    EXPECT_EQ(file_size(tenki_log_path).value_or(0), 20u) << c.name;
    EXPECT_EQ(turn_event_done, 0) << c.name;
    std::filesystem::remove(tenki_log_path);
  }
}

// The second event of a two-event date starts fresh: the race and entry flags of the first
// are cleared at their boundary.
TEST_F(SeasonTurn, OnceEventClearsTheRaceFlags) {
  set_date(2, 11, 15);
  option_slots[slot::kantoku_univ] = 1;  // the half's entry asks nothing
  int race_done_at_second = -1, entry_active_at_second = -1;
  on_call = [&](const std::string& step) {
    if (step == "entry_half_screen") entry_screen_active = 1;
    if (step == "race_half_run") race_done = 1;
    if (step == "entry_koukou_track5000_screen") {
      race_done_at_second = race_done;
      entry_active_at_second = entry_screen_active;
    }
  };
  season_advance_turn();
  EXPECT_EQ(race_done_at_second, 0);
  EXPECT_EQ(entry_active_at_second, 0);
}

TEST_F(SeasonTurn, WindowGoneOrSchoolYearFailureEndsTheTurnAtOnce) {
  const struct {
    const char* name;
    int month, day;
    const char* at;
    int mode;  // what the call leaves in game_mode
  } cases[] = {
      {"window closed on an entry screen", 5, 5, "entry_track5000_screen", -1},
      {"window closed in a race", 10, 5, "race_ekiden10_run", 1},
      {"school-year change failed", 3, 25, "kakutoku_event_run", 1},
      {"window closed while the freshman lists are written", 3, 25, "freshman_lists_write", 1},
      {"window closed during the yearly save", 3, 25, "save_write", 1},
  };
  for (const auto& c : cases) {
    season_world_setup();
    set_date(2, c.month, c.day);
    calls.clear();
    on_call = [&](const std::string& step) {
      if (step == c.at) game_mode = c.mode;
    };
    game_mode = 55;
    test_reset();
    if (c.month == 10) {
      pass_the_prediction();
    } else {
      allow_turn_pumps();
    }
    season_advance_turn();
    EXPECT_EQ(game_mode, 1) << c.name;
    EXPECT_EQ(calls.back().step, c.at) << c.name << ": nothing runs after it";
    EXPECT_FALSE(test_any_frame_has("2年4月上旬")) << c.name << ": no banner";
    const bool advanced = std::string(c.at) == "freshman_lists_write" || std::string(c.at) == "save_write";
    EXPECT_EQ(file_exists(tenki_log_path), advanced) << c.name;
    std::filesystem::remove(tenki_log_path);
  }
}

TEST_F(SeasonTurn, CampTrainsTheCampersForTheirDaysAndCharges) {
  // Slot 0 (university 0, 30 days), slot 4 (university 1, no camp), slot 8 (university 2,
  // injured), slot 9 (university 2, 5 days), slot 1 (university 0, not sent).
  univ_table[0].camp_days = 30;
  univ_table[1].camp_days = 0;
  univ_table[2].camp_days = 5;
  for (int r : {0, 4, 8, 9}) univ_runner_table[r].camp_entry = 1;
  univ_runner_table[8].injury = 1;
  entry_screen_active = 1;               // the camp has been settled as above
  option_slots[slot::kantoku_univ] = 1;  // and shows no list
  set_date(1, 8, 5);
  season_advance_turn();
  EXPECT_EQ(univ_table[0].funds, 1000 - 30);
  EXPECT_EQ(univ_table[1].funds, 1000);
  EXPECT_EQ(univ_table[2].funds, 1000 - 5);
}

TEST_F(SeasonTurn, VacationEndsInItsMonth) {
  vacation_active = 1;
  vacation_until_year = 1;
  vacation_until_month = 5;
  current_screen = 999;
  set_date(1, 4, 15);
  test_push(idle(2));     // the 5000 m meet's and the chronicles' pumps
  season_advance_turn();  // to 4月下旬: still on vacation
  EXPECT_EQ(game_mode, 10);
  EXPECT_EQ(vacation_active, 1);
  EXPECT_EQ(current_screen, 999);
  // A vacation turn shows nothing but the progress of the 5000 m meet and of the chronicles.
  ASSERT_FALSE(test_frames().empty());
  for (const frame_record& f : test_frames())
    EXPECT_TRUE(f.has_at("1年5月までルンルン休暇中(ESCキーで中断)", 140, 200) || f.has_at("走り込み中です…", 240, 372))
        << f.dump();
  EXPECT_TRUE(test_last_frame().has_at("1年5月までルンルン休暇中(ESCキーで中断)", 140, 200));

  test_push(idle(1));  // the 10000 m meet's chronicles pump
  test_push(key_stroke(KEY_SPACE));
  test_push(idle(1));
  game_mode = 55;
  season_advance_turn();  // to 5月上旬
  EXPECT_EQ(vacation_active, 0);
  EXPECT_EQ(current_screen, 3);
  EXPECT_EQ(game_mode, 10);
  int notices = 0;
  for (const frame_record& f : test_frames())
    notices += f.has_at("ルンルン休暇から復帰しました！", 140, 200) && f.has_at("Hit Any Key", 140, 240);
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(test_last_frame().has_at("1年5月上旬", 300, 180));
  EXPECT_EQ(test_steps_left(), 0u) << "the notice waited for the key";
}

TEST_F(SeasonTurn, EndOfTurnClearsFlagsAndCapsFame) {
  set_date(1, 12, 5);
  race_done = 1;
  race_done_todoufuken[46] = 1;
  race_done_tiku[3] = 1;
  entry_screen_active = 1;
  train_together_done = recruit_done = 1;
  univ_table[1].meisei = INT32_MAX;
  univ_table[2].meisei = meisei_cap - 1;
  koukou_school_table[3].meisei = meisei_cap + 1;
  allow_turn_pumps();
  season_advance_turn();
  EXPECT_EQ(race_done, 0);
  EXPECT_EQ(race_done_todoufuken[46], 0);
  EXPECT_EQ(race_done_tiku[3], 0);
  EXPECT_EQ(entry_screen_active, 0);
  EXPECT_EQ(train_together_done, 0);
  EXPECT_EQ(recruit_done, 0);
  EXPECT_EQ(univ_table[1].meisei, meisei_cap);
  EXPECT_EQ(univ_table[2].meisei, meisei_cap - 1);
  EXPECT_EQ(koukou_school_table[3].meisei, meisei_cap);
}

TEST_F(SeasonTurn, AutomaticModeAndTheYearlySave) {
  const struct {
    int year, month, day;
    bool saves;
  } cases[] = {{1, 3, 25, false}, {2, 3, 25, true}, {5, 3, 25, true}, {3, 12, 5, false}, {3, 3, 15, false}};
  for (const auto& c : cases) {
    season_world_setup();
    set_date(c.year, c.month, c.day);
    option_slots[slot::auto_mode] = 1;
    option_slots[slot::no_train_together] = 1;  // their messages would wait for a key
    option_slots[slot::no_recruit] = 1;
    calls.clear();
    game_mode = 55;
    current_screen = 1;
    int saved_mode = 0, saved_screen = 0;
    on_call = [&](const std::string& step) {
      if (step != "save_write") return;
      saved_mode = game_mode;  // the saved game resumes with the next turn
      saved_screen = current_screen;
    };
    allow_turn_pumps();
    season_advance_turn();
    if (c.saves) {
      EXPECT_EQ(saved_mode, 55);
      EXPECT_EQ(saved_screen, 1);
    }
    std::vector<std::string> s;
    for (const call_note& n : calls) s.push_back(n.step);
    // The automatic actions run right after the events of the date, before the school-year
    // change of 3月下旬 and the training.
    auto at = std::find(s.begin(), s.end(), "auto_practice_and_courting");
    ASSERT_NE(at, s.end());
    ASSERT_NE(std::next(at), s.end());
    const bool change = c.month == 3 && c.day == 25;
    EXPECT_EQ(*std::next(at), change ? "kakutoku_event_run" : "univ_training_target_resets");
    if (change) {
      EXPECT_EQ(at, s.begin());
    }
    EXPECT_EQ(std::count(s.begin(), s.end(), "save_write"), c.saves ? 1 : 0) << c.year << "/" << c.month;
  }
}
