// The one colour chooser of the game: a palette of 1,331 tiles (11 steps of 25 per channel) and
// an RGB entry. It only chooses: the caller stores the colour, recolours and rewrites its file.
#pragma once
#include <cstdint>

// The colour being chosen. On entry the start colour (whatever was last picked or typed, black
// at the first use); on return the chosen one, also after 変更せずに戻る.
extern int32_t colorpick_r;
extern int32_t colorpick_g;
extern int32_t colorpick_b;

constexpr int colorpick_tile_count = 1331;
// Top-left corner and colour of each tile, rebuilt on every redraw.
extern int32_t colorpick_tile_x[colorpick_tile_count];
extern int32_t colorpick_tile_y[colorpick_tile_count];
extern int32_t colorpick_tile_r[colorpick_tile_count];
extern int32_t colorpick_tile_g[colorpick_tile_count];
extern int32_t colorpick_tile_b[colorpick_tile_count];

// 1 when the player clicked 決定 (use colorpick_r/g/b), 0 for 変更せずに戻る or when the game is
// quitting (game_mode 1).
int color_picker();
// Draws the page with the current colour and shows it.
void color_picker_draw();
