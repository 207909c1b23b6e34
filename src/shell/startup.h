// Start-up and shutdown: the whole life of the program. Opens the window in the mode the
// player chose, fills the start-up tables, creates the fonts, pictures and runner models every
// screen uses, reads the master name lists and every settings file, shows the title screen,
// runs the main loop and releases what it created.
#pragma once
#include "platform/platform.h"

struct startup_config {
  bool test_mode = false;  // scripted input, virtual time (tests and benchmarks)
  bool hidden = false;     // no visible window
};

// The program: 0 after a normal end and after a missing name list; 1 when
// "settei/windowmode.dat" is missing (no window opens); -1 when the window cannot be opened.
int game_run(const startup_config& config = {});

// Creates every run-time folder the game writes into that is missing. False when one could
// not be created.
bool runtime_folders_create();
// The window of a window-mode byte: 1 runs in a window whose close box does nothing and that
// keeps running while inactive; any other value runs full screen.
platform_config startup_platform_config(char windowmode);

// The steps between the opened window and the title screen, in their order. False when a name
// list is missing: its message has been shown, game_mode is 1 and the program ends.
bool startup_load();
// Tells the player, on one page, which settings files start-up replaced or mended (nothing
// when every file was read as it stood).
void settings_mended_notice();
// The title screen, with "title.jpg" when it can be shown and the fallback texts otherwise.
void title_screen_draw();
// Releases the fonts, the pictures and the runner models.
void startup_release();

// Fonts and runner pictures used by every screen (created once, in this order).
void fonts_and_pictures_create();
void fonts_and_pictures_delete();
