// A New Year relay field for the race tests and benchmarks: `univs` universities (0 ..) in the
// field with ten runners each entered in sections 1区 to 10区 (slots u x 40 + 0..9), abilities
// spread by a fixed formula (no random draws), and a course written under the working folder.
#pragma once
#include <string>

// Clears the runner and university tables and fills the field. Other universities are outside
// the field with no entered runner. Settings of the time model get their defaults.
void race_world_setup(int univs);
// Empties the tables race_world_setup filled and ends the vacation it set, for the tests that
// run after it in the same process.
void race_world_clear();
// Writes data/kukansuu/<code>/kukansuu.txt and data/hyoukousa/<code>/NN.txt: `sections`
// sections of `steps` steps, rolling gradients with a long climb in the fifth section and a long
// descent in the sixth. Creates data/kako/<code>/ and the fame file too.
void race_course_write(const std::string& code, int sections, int steps);
// Writes data/meisei/<code>.txt (places 1-10 earn 250 190 155 130 110 92 76 60 48 40) and
// creates data/tenki/ for the runner chronicles. race_course_write calls it.
void race_fame_write(const std::string& code);
// The season at 1月上旬 on a vacation, with 25 universities of which 15-24 are seeded for the New
// Year relay and 5-24 in its field, and its course written: the next turn runs the race (compact last state).
void race_world_new_year_vacation();
struct race_desc;
// The field of race_world_setup(univs) entered in relay `d` instead: runner i (0 .. d.sections - 1)
// of each university of the field in section i, no New Year relay entry (for the New Year relay
// itself only the qualification flags).
void race_world_enter(const race_desc& d, int univs);
// Copies the shipped course and fame table of `code` from the source tree's assets into the
// working folder and creates data/kako/<code>/ and data/tenki/. False when the source tree has
// no such course.
bool race_course_authored(const std::string& code);
// The season at 10月上旬 on a vacation with 25 universities as race_world_setup leaves them:
// 15-24 in the October relay's field (as the New Year relay left it), 15-22 seeded for the
// November relay and 8-22 in its field, both autumn courses shipped; the next turn runs the October relay (compact
// last state).
void race_world_autumn_vacation();
// The slot of runner i (0-9) of university u.
constexpr int race_world_slot(int u, int i) { return u * 40 + i; }
// Makes the section-time network predict 3000 (uphill / 100 + b2) + 3000 s for every runner on
// every section and in all weather (all other weights zero); ai_time_model_load_weights puts the
// trained network back.
void race_world_uphill_predictor(double b2);
