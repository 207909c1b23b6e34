// Fixture of the records screen's tests: the small season world (year 2), with every runner and
// school outside it blank (no time, no fame, no race run) so that the rankings over the whole
// tables show only what a test sets. The blank runners are spread over the other universities and
// schools, as in a whole world where every school has runners.
#pragma once
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/game_state.h"
#include "core/record_books.h"
#include "race/winners_file.h"
#include "support/season_world.h"
#include "univ_replays/records_pages.h"
#include "univ_replays/replay_state.h"

class records_test : public season_world_test {
 protected:
  void SetUp() override {
    season_world_test::SetUp();
    cur_year = 2;
    cur_month = 1;
    cur_day = 25;
    records_grade_filter_koukou = records_grade_filter_univ = records_page = 0;
    records_screen_state_a = 1;
    records_screen_state_b = 0;
    for (univ_runner& r : univ_runner_table) {
      r.best_5000 = r.best_10000 = r.best_half = r.recent_5000 = r.recent_10000 = r.recent_half = 59940;
      const int i = static_cast<int>(&r - univ_runner_table);
      if (i < world_univ_runners) continue;
      r.grade = 0;
      r.univ = world_univs + (i - world_univ_runners) % (univ_count - world_univs);
    }
    for (int u = 0; u < univ_count; ++u) {
      univ_team& t = univ_table[u];
      if (u >= world_univs) set_field_text(t.name, "U" + std::to_string(u));
      t.meisei = 0;
      std::memset(t.race_counts, 0, sizeof t.race_counts);
      for (univ_race_history& h : t.race_history)
        for (int e = 0; e < 100; ++e) h.place[e] = -1;
    }
    for (int i = 0; i < koukou_runner_count; ++i) {
      koukou_runner& r = koukou_runner_table[i];
      r.best_1500 = r.best_5000 = r.best_10000 = 59940;
      if (i < world_koukou_runners) continue;
      r.grade = 0;
      r.koukou = world_koukous + (i - world_koukou_runners) % (koukou_count - world_koukous);
    }
    for (int k = 0; k < koukou_count; ++k) {
      koukou_team& t = koukou_school_table[k];
      if (k >= world_koukous) set_field_text(t.name, "K" + std::to_string(k));
      t.meisei = 0;
      std::memset(t.race_counts, 0, sizeof t.race_counts);
      for (koukou_race_history& h : t.race_history)
        for (int e = 0; e < 100; ++e) h.place[e] = -1;
    }
  }

  // The text drawn at (x, y) on a page, or "" when none.
  static std::string at(const std::vector<page_text>& t, int x, int y) {
    for (const page_text& p : t)
      if (p.x == x && p.y == y) return p.text;
    return "";
  }
  static const page_text* find(const std::vector<page_text>& t, const std::string& text) {
    for (const page_text& p : t)
      if (p.text == text) return &p;
    return nullptr;
  }

  // Appends editions to a relay's winners' file.
  static void winners_append(const std::string& code, const std::vector<rekidaiyuushou_record>& recs) {
    std::filesystem::create_directories("data/kako/" + code);
    std::ofstream f("data/kako/" + code + "/rekidaiyuushou.dat", std::ios::binary | std::ios::app);
    f.write(reinterpret_cast<const char*>(recs.data()), static_cast<std::streamsize>(recs.size() * sizeof recs[0]));
  }
  static rekidaiyuushou_record winner(int year, const std::string& name, double time) {
    rekidaiyuushou_record r{};
    r.year = year;
    set_field_text(r.name, name);
    r.total_time = time;
    return r;
  }
};
