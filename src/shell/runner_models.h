// The runner models of the race views, loaded and coloured once at start-up: one model per
// university and one per team slot of a high-school race field, each with its running motion
// attached, and the camera and light as they stand once the models are set up.
#pragma once
#include <cstdint>

#include "core/game_state.h"
#include "core/records.h"
#include "platform/model.h"

extern int32_t univ_runner_model[univ_count];       // "mmd/test%02d.pmx" of university i
extern int32_t univ_anim_attach[univ_count];
extern float univ_anim_total_time[univ_count];
extern int32_t koukou_runner_model[koukou_race_team_max];  // "mmd/test00.pmx" for every slot
extern int32_t koukou_anim_attach[koukou_race_team_max];
extern float koukou_anim_total_time[koukou_race_team_max];

// The screens that show one runner model restore these.
extern mat4f startup_view_matrix;
extern vec3f startup_light_direction;
extern vec3f startup_light_position;

// Loads the 40 university models, reads "settei/unicolor.dat" (created with its defaults when
// missing) and colours them; then the 179 high-school models with "settei/unicolor_koukou.dat";
// then keeps the camera and the light. A model file that cannot be loaded is reported on
// standard error and its slot holds -1, which the model calls ignore.
void load_runner_models();
// Deletes the 219 models.
void release_runner_models();
