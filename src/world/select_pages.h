// Pages and dialogues shared by the new game and its two school-choice screens. Every wait pumps
// messages; a window that goes away sets game_mode to 1 and the caller leaves at once.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/model.h"
#include "shell/settings.h"

// "走り込み中です…" on a cleared screen, shown while a long step runs.
void running_page();

// A number asked on a cleared screen: the title at (100, 150), the prompt at (100, 170), the entry
// at (200, 200) with ESC allowed. Nothing after ESC or when the window went away.
std::optional<int> number_dialogue(const std::string& title, const std::string& prompt, int min, int max);

// Waits until ENTER is seen down and then released (the ENTER that confirmed an entry is usually
// still held). False when the window went away.
bool wait_enter_release();

// The question at (100, 200) with はい and いいえ: 1 for はい, 0 for いいえ, -1 when the window went
// away.
int yes_no_page(const std::string& question);

// Renames a school: `name` is its 16-byte name field, `what` the word for the school ("大学" or
// "高校"), `list_file` the master list the note names. ENTER stores the text cut to 12 bytes, ESC
// keeps the name. False when the window went away or the entry failed (game_mode 1).
bool name_dialogue(char (&name)[16], const char* what, const char* list_file);

// Draws a runner model standing at `position`, 20 times its size, facing the viewer, with the
// camera and light of start-up; then turns it back to the pose the race views expect.
void standing_model_draw(int model, vec3f position);

// The colour picker for one uniform colour; on 決定 the colour goes into *r, *g, *b and the
// settings file `file` is rewritten. True when a colour was chosen.
bool uniform_color_pick(int32_t* r, int32_t* g, int32_t* b, settei_file file);

// The first high-school model in school k's uniform colours, standing at (340, -110, 590).
void koukou_standing_model_draw(int k);
// The colour picker for school k's upper or lower uniform; "settei/unicolor_koukou.dat" is
// rewritten on 決定. True when a colour was chosen.
bool koukou_uniform_pick(int k, bool upper);
