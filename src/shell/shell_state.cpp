/*
 * Defines the shell globals; as namespace-scope ints they start at zero, so a font or picture
 * handle reads 0 until start-up creates it.
 */
#include "shell/shell_state.h"

int32_t font_title;
int32_t font_24;
int32_t font_main;
int32_t font_12;
int32_t image_hito;
int32_t image_hito16;

int32_t mouse_buttons;
int32_t mouse_x;
int32_t mouse_y;

int32_t nenpyouichi_kantoku;
int32_t nenpyouichi_inkare;
int32_t nenpyouichi_ekiden;
int32_t nenpyouichi_ekiden_koukou;
int32_t nenpyouichi_univ[univ_count];
int32_t nenpyouichi_koukou[koukou_count];
int32_t nenpyouichi_senshu_univ[univ_runner_count];
int32_t nenpyouichi_senshu_koukou[koukou_runner_count];
