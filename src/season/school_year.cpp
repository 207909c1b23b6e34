/*
 * Carries out the school-year change as one sequence in kakutoku_event_run: graduation
 * bookkeeping, the university grade shift and intake, the high-school grade shift and intake, then
 * selection repair and the freshmen's chronicle files. The steps share only the global runner and
 * school tables, the sort buffers and the two kakutoku_saved values, so their order matters: the
 * university shift makes the grade-1 slots that seniors_into_freshmen fills with still-grade-3
 * high-school seniors, and chronicles are copied before those slots are emptied. A step that loses
 * the window or fails a check sets game_mode 1 and the change returns.
 */
#include "season/school_year.h"

#include <algorithm>
#include <cstdio>

#include "core/binfile.h"
#include "core/file_writer.h"
#include "core/cp932.h"
#include "core/game_state.h"
#include "core/sort_buffers.h"
#include "platform/platform.h"
#include "season/enter_message.h"
#include "season/freshman_allocation.h"
#include "season/graduate_file.h"
#include "season/koukou_runners.h"
#include "season/season_state.h"
#include "season/season_turn.h"
#include "season/univ_runner_creation.h"
#include "shell/nenpyou.h"
#include "shell/page.h"
#include "shell/shell_state.h"
#include "world/world_inputs.h"

// Set by selections_remember at the start of the change and read by kakutoku_selection_repair at
// its end.
int32_t kakutoku_saved_univ;
int32_t kakutoku_saved_koukou;

namespace {

// Sort key given to every non-senior so that seniors with a best below it rank ahead of them.
constexpr int32_t no_time = 360001;
// A chronicle longer than this is not copied (the new university runner starts a fresh one).
constexpr size_t chronicle_copy_max = size_t{256} << 20;

bool valid_univ_runner(int32_t r) { return r >= 0 && r < univ_runner_count; }
bool valid_koukou_runner(int32_t r) { return r >= 0 && r < koukou_runner_count; }

void selections_remember() {
  // -1 when the selection is out of range.
  kakutoku_saved_univ = valid_univ_runner(sel_univ_runner) ? univ_runner_table[sel_univ_runner].univ : -1;
  kakutoku_saved_koukou = valid_koukou_runner(sel_koukou_runner) ? koukou_runner_table[sel_koukou_runner].koukou : -1;
}

// False when the window went away while the message waited.
bool affiliated_fame_step() {
  const int32_t gain = affiliated_fame_gain();
  // During the vacation the gain is still applied and gakki_univ_pick updated; only the message is
  // skipped.
  if (gain == 0 || vacation_active == 1) return true;
  std::string text = format_text("%s大学の名声が増えたので%s高校の名声が %d 上昇しました(Hit Enter Key)",
                                 field_text(univ_table[my_univ].name).c_str(),
                                 field_text(koukou_school_table[my_koukou].name).c_str(), gain);
  if (show_enter_message(100, 300, text)) return true;
  game_mode = 1;
  return false;
}

// Seniors are cleared from the five-entry histories before grades shift, because their slots are
// then reused by new first-years.
void histories_forget_seniors() {
  for (int32_t* list : {train_together_history, recruit_history})
    for (int i = 0; i < 5; ++i)
      if (valid_koukou_runner(list[i]) && koukou_runner_table[list[i]].grade == 3) list[i] = -1;
}

void graduation_years() {
  for (univ_runner& r : univ_runner_table)
    if (r.grade == 4) r.graduation_year = cur_year;
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 3) r.graduation_year = cur_year;
}

void graduates_record() {
  std::string error;  // a failed write is reported by the writer; this is a file that cannot be read
  if (!r_dat_append_graduates(&error))
    std::fprintf(stderr, "%s: the graduates of year %d were not recorded: %s\n", r_dat_path, cur_year, error.c_str());
}

void seniors_stability() {
  // Redrawn in table order before the seniors are moved into university slots.
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 3) r.stability = get_rand(98) + 1;
}

void chronicle_copy(int slot, const koukou_runner& career) {
  const std::string target = senshunenpyou_path(slot, 1);
  std::string error;
  bool ok = false;
  // koukou -1 marks a freshman with no high-school career; his file is written empty with no
  // message.
  if (career.koukou != -1) {
    if (!valid_koukou_runner(career.id)) {
      error = "no such high-school runner " + std::to_string(career.id);
    } else if (auto bytes = read_whole_file(senshunenpyou_path(career.id, 0), chronicle_copy_max, &error)) {
      write_file_later(target, bytes->data(), bytes->size());
      ok = true;
    }
    if (!ok) std::fprintf(stderr, "%s: the high-school chronicle was not copied, it starts empty: %s\n", target.c_str(), error.c_str());
  }
  // On any failure the target is still written empty, so a freshman never inherits the previous
  // occupant's chronicle.
  if (!ok) write_file_later(target, nullptr, 0);
}

}  // namespace

int32_t affiliated_fame_gain() {
  // An out-of-range my_univ returns before gakki_univ_pick is touched.
  if (my_univ < 0 || my_univ >= univ_count) return 0;
  const int64_t fame = univ_table[my_univ].meisei;
  int32_t gain = 0;
  if (option_slots[slot::kantoku_affiliated] == 0 && fame > gakki_univ_pick && my_koukou >= 0 && my_koukou < koukou_count) {
    // Worked: fame 1250 over a pick of 1000 gives 250 / 10 + 1 = 26, capped at meisei_cap, and the
    // school's total is capped the same way.
    gain = static_cast<int32_t>(std::min<int64_t>((fame - gakki_univ_pick) / 10 + 1, meisei_cap));
    int32_t& school = koukou_school_table[my_koukou].meisei;
    school = static_cast<int32_t>(std::min<int64_t>(int64_t{school} + gain, meisei_cap));
  }
  // Taken whether or not a gain was given, so the next change counts the rise from this point.
  gakki_univ_pick = univ_table[my_univ].meisei;
  return gain;
}

void univ_grades_shift() {
  // Grade 0 marks the leavers so that shifting 3, then 2, then 1 never moves a runner twice.
  for (univ_runner& r : univ_runner_table)
    if (r.grade == 4) r.grade = 0;
  for (int from : {3, 2, 1})
    for (univ_runner& r : univ_runner_table)
      if (r.grade == from) r.grade = from + 1;
  for (univ_runner& r : univ_runner_table)
    if (r.grade == 0) r.grade = 1;
  // Serial ids are handed out in slot order before each slot's runner is created.
  for (univ_runner& r : univ_runner_table)
    if (r.grade == 1) r.serial_id = serial_id_next++;
  for (int s = 0; s < univ_runner_count; ++s)
    if (univ_runner_table[s].grade == 1) univ_runner_create(s);
}

void seniors_into_freshmen() {
  // Ascending by 5000 m best; every non-senior gets no_time so that the seniors come first.
  rank_ascending(koukou_runner_sort_key, koukou_runner_sort_idx, koukou_runner_count, [](int i) {
    const koukou_runner& r = koukou_runner_table[i];
    return r.grade == 3 ? r.best_5000 : static_cast<double>(no_time);
  });
  int k = 0;
  for (int s = 0; s < univ_runner_count; ++s) {
    if (univ_runner_table[s].grade != 1) continue;
    const int h = koukou_runner_sort_idx[k++];
    // First-year slots are filled in slot order from the fastest senior down, stopping at the
    // first non-senior.
    if (koukou_runner_table[h].grade != 3) break;  // fewer seniors than freshman slots
    koukou_runner_to_univ(s, h);
  }
}

void koukou_grades_shift() {
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 3) r.grade = 0;
  for (int from : {2, 1})
    for (koukou_runner& r : koukou_runner_table)
      if (r.grade == from) r.grade = from + 1;
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 0) r.grade = 1;
  for (int i = 0; i < koukou_runner_count; ++i)
    if (koukou_runner_table[i].grade == 1) koukou_runner_create(i);
}

void koukou_freshman_names(const name_parts& parts) {
  for (koukou_runner& r : koukou_runner_table)
    if (r.grade == 1) runner_name_draw(r.name, parts);
}

void kakutoku_selection_repair() {
  // Only a selection that now points to a first-year moves: to the first grade-4 runner, in slot
  // order, at the remembered university.
  if (valid_univ_runner(sel_univ_runner) && univ_runner_table[sel_univ_runner].grade == 1)
    for (int s = 0; s < univ_runner_count; ++s)
      if (univ_runner_table[s].univ == kakutoku_saved_univ && univ_runner_table[s].grade == 4) {
        sel_univ_runner = s;
        break;
      }
  if (valid_koukou_runner(sel_koukou_runner) && koukou_runner_table[sel_koukou_runner].grade == 1)
    for (int i = 0; i < koukou_runner_count; ++i)
      if (koukou_runner_table[i].koukou == kakutoku_saved_koukou && koukou_runner_table[i].grade == 3) {
        sel_koukou_runner = i;
        break;
      }
}

// The notice is drawn only outside the vacation.
bool freshman_chronicles_reset() {
  if (vacation_active != 1) {
    clear_draw_screen();
    draw_string_to_handle(350, 668, "新入生の選手年表ファイル初期化中…", text_grey(), font_main);
    screen_flip();
  }
  // The window is pumped every 100 files, as the turn's chronicles do.
  int files = 0;
  auto after_file = [&files] {
    // ++files counts this file, so the window is pumped after files 100, 200 and so on.
    if (++files % 100 != 0 || process_message() == 0) return true;
    game_mode = 1;
    return false;
  };
  // University freshmen first: a recruit's high-school chronicle is copied before the new
  // first-year who took over his high-school slot empties it.
  for (int s = 0; s < univ_runner_count; ++s) {
    if (univ_runner_table[s].grade != 1) continue;
    chronicle_copy(s, univ_runner_koukou_career[s]);
    // The viewer position goes back to the top of the new file.
    nenpyouichi_senshu_univ[s] = 0;
    if (!after_file()) return false;
  }
  for (int i = 0; i < koukou_runner_count; ++i) {
    if (koukou_runner_table[i].grade != 1) continue;
    write_file_later(senshunenpyou_path(i, 0), nullptr, 0);
    nenpyouichi_senshu_koukou[i] = 0;
    if (!after_file()) return false;
  }
  return true;
}

void kakutoku_event_run() {
  // The name lists are read first: without them the change cannot finish, and nothing has
  // changed yet when they are missing.
  name_parts names;
  std::string message;
  // Loaded before anything else so that a missing list ends the program with every table
  // unchanged.
  if (!name_parts_load(names, message)) {
    message_page({{100, 100, message}});
    game_mode = 1;
    return;
  }

  // Graduation.
  selections_remember();
  // Only the fame message can stop the graduation steps, and only when the window goes away.
  if (!affiliated_fame_step()) return;
  histories_forget_seniors();
  graduation_years();
  graduates_record();
  seniors_stability();

  // The university intake.
  univ_grades_shift();
  seniors_into_freshmen();
  univ_freshman_allocate();
  // The exchange runs under the same slot condition that allows the fame gain.
  if (option_slots[slot::kantoku_affiliated] == 0) affiliated_exchange();
  freshman_offers_set();
  if (!univ_freshman_check()) return;
  if (vacation_active != 1) {
    kakutoku_univ_negotiations();
    // The check runs again after the player's negotiations, which may have changed the intake.
    if (game_mode == 1 || !univ_freshman_check()) return;
  }
  univ_freshman_finish();

  // The high-school intake.
  koukou_grades_shift();
  koukou_freshman_allocate();
  if (!koukou_freshman_check()) return;
  koukou_freshman_names(names);
  if (vacation_active != 1) {
    kakutoku_koukou_recruiting();
    if (game_mode == 1 || !koukou_freshman_check()) return;
  }

  // Wrap-up.
  kakutoku_selection_repair();
  // Its false result needs no handling: it has already set game_mode 1, and this is the last step.
  freshman_chronicles_reset();
}
