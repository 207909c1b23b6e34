// Stand-ins for the team-order screens of the New Year relay; the team-orders issue replaces this
// file. Until then the order tables keep their defaults and no university carries an order.
#include "race/race_day.h"

void ekiden01_call_screen() {}
void ekiden01_order_screens() {}
void ekiden01_start_dash_dialog(int) {}
