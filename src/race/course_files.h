// The course files of a road race: "data/kukansuu/<code>/kukansuu.txt" (the number of sections)
// and "data/hyoukousa/<code>/NN.txt" (the gradient of every 100 m step of section NN, one line a
// step), read into kukansuu, kukan_len and course_profile. Beside every profile file the reader
// writes "testNN.txt", an echo of what it understood, for the course designer (through the
// background writer: a failure to write it is reported by the writer and does not stop the race).
#pragma once
#include <string>

// Reads the course of the race `code`. On failure returns false with the message the race day
// shows; the sections read before the failure stay loaded.
bool course_load(const char* code, std::string* message);

// The steepest climb the time model accepts: on a steeper gradient the uphill factor of a runner
// with no climbing ability would reach zero.
bool course_gradient_runnable(double gradient);
