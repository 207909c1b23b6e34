// The course files of a road race: "data/kukansuu/<code>/kukansuu.txt" (the number of sections)
// and "data/hyoukousa/<code>/NN.txt" (the gradient of every 100 m step of section NN, one line a
// step), read into kukansuu, kukan_len and course_profile. Beside every profile file the reader
// writes "testNN.txt", an echo of what it understood, for the course designer.
#pragma once
#include <string>

// The failure texts of a course reader: printf formats given the course code and then the file
// number (1 ..); a text without the code passes over it with "%.0s".
struct course_failure_texts {
  const char* count;    // the section-count file cannot be read or gives no section
  const char* profile;  // a profile file cannot be read
  const char* echo;     // an echo file cannot be written
};
// The university races' texts, the high-school race days' and the high-school entry steps'.
extern const course_failure_texts univ_course_texts;
extern const course_failure_texts koukou_race_course_texts;
extern const course_failure_texts koukou_entry_course_texts;

// Reads the course of the race `code`. On failure returns false with the message the reader
// shows; the sections read before the failure stay loaded. A course of no section is refused
// with the count file's text: a race over it would have no time and no winner.
bool course_load(const char* code, std::string* message, const course_failure_texts& texts = univ_course_texts);

// The steepest climb the time model accepts: on a steeper gradient the uphill factor of a runner
// with no climbing ability would reach zero.
bool course_gradient_runnable(double gradient);
