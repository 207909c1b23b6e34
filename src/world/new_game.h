// 新規スタート: the new game from the title MENU. It asks for confirmation, builds a new world,
// lets the player choose the start (楽ちんスタート with 砂盤モード or 通常モード, or いばらの道スタート),
// his university and his high school and his salary, and leaves the game at year 1, 4月上旬 on the
// news screen (game_mode 10, current_screen 3).
//
// Declined at the first page, nothing changes (game_mode stays 0). A window closed during any
// page, or a generation step that fails, leaves game_mode 1. The history files of the previous
// game are emptied only once the new world is complete, so a new game left half-way keeps them,
// and only when every one of them can be written, so a folder or file that refuses leaves them
// all as they were. While they are written the window stays alive with the progress shown; a
// close asked for then ends the game (game_mode 1) once every file is written.
#pragma once

void new_game_setup();
