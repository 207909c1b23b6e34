// Shell state saved with the game: the handles of the fonts and pictures created at start-up,
// the last mouse state seen by the input helpers, and the scroll positions of the chronicle
// viewers (first shown record of each log).
#pragma once
#include <cstdint>

#include "core/records.h"

extern int32_t font_title;   // 40 px
extern int32_t font_24;
extern int32_t font_main;    // 16 px
extern int32_t font_12;
extern int32_t image_hito;   // "gazou/hito.png"
extern int32_t image_hito16; // "gazou/hito16.png"

extern int32_t mouse_buttons;  // bit 0 left, bit 1 right
extern int32_t mouse_x;
extern int32_t mouse_y;

extern int32_t nenpyouichi_kantoku;  // travels in the save as option slot 17
extern int32_t nenpyouichi_inkare;
extern int32_t nenpyouichi_ekiden;
extern int32_t nenpyouichi_ekiden_koukou;
extern int32_t nenpyouichi_univ[univ_count];
extern int32_t nenpyouichi_koukou[koukou_count];
extern int32_t nenpyouichi_senshu_univ[univ_runner_count];
extern int32_t nenpyouichi_senshu_koukou[koukou_runner_count];
