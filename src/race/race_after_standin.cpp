// Stand-ins for the history files, fame and logs after a race; the race history issue replaces
// this file. They write nothing and award nothing.
#include "race/race_after.h"

void race_history_analysis_write(const race_desc&) {}
void race_history_last_write(const race_desc&) {}
bool race_after_fame(const race_desc&) { return true; }
bool race_after_logs(const race_desc&) { return true; }
