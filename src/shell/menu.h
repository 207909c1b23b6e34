// The MENU: the title menu before a game runs (game_mode 0) and the in-game menu
// (current_screen 0), with the quit confirmation, the vacation dialogue and the two settings
// that are edited on the spot.
#pragma once

// Draws one whole frame of the MENU for the current mode and date and shows it.
void menu_screen_draw();
// The MENU's input loop; returns after an action that leaves it, or when the window is gone.
void menu_screen();
// The confirmation of 終了: a running game is saved before the program ends.
void quit_confirm();
// The ルンルン休暇 dialogue: asks for the years and the month the vacation runs to.
void vacation_dialog();
// 怪我からの復帰率設定 and 最大交渉成功確率設定.
void kega_kaifuku_setting();
void kakutokumax_setting();
