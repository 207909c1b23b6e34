/*
 * Loads one model per university (mmd/testNN.pmx, NN being the two-digit index) and one model per
 * high-school team slot, all from the same file. Each model is turned to face +x, motion 0 is
 * attached and its length recorded. The models are then coloured from the uniform-colour settings,
 * and the camera view and the lights are snapshotted. release_runner_models deletes every model
 * and sets each slot to -1.
 */
#include "shell/runner_models.h"

#include <cstdio>
#include <numbers>
#include <string>

#include "shell/settings.h"
#include "shell/uniform_colors.h"

int32_t univ_runner_model[univ_count];
int32_t univ_anim_attach[univ_count];
float univ_anim_total_time[univ_count];
int32_t koukou_runner_model[koukou_race_team_max];
int32_t koukou_anim_attach[koukou_race_team_max];
float koukou_anim_total_time[koukou_race_team_max];

mat4f startup_view_matrix;
vec3f startup_light_direction;
vec3f startup_light_position;

namespace {

// World units per metre of the race views when they start (the zoomed-out view).
constexpr float race_view_start_zoom = 10.0f;

// Loads one runner model turned to run along +x with its motion attached.
void load_runner(const std::string& path, int32_t& model, int32_t& attach, float& total_time, int& failures) {
  model = load_model(path);
  // The post-increment makes only the first failure print its path and error. The count feeds the
  // total reported at the end.
  if (model < 0 && failures++ == 0)
    std::fprintf(stderr, "PEBBLEyardDASH2: the runner model \"%s\" could not be loaded: %s\n", path.c_str(),
                 model_load_error().c_str());
  // Turning by -π/2 about y makes the models run along +x.
  model_set_rotation_xyz(model, {0.0f, -std::numbers::pi_v<float> / 2, 0.0f});
  attach = model_attach_anim(model, 0);
  total_time = model_anim_total_time(model, attach);
}

}  // namespace

void load_runner_models() {
  int failures = 0;
  char path[32];
  for (int i = 0; i < univ_count; ++i) {
    // A 32-byte buffer holds "mmd/testNN.pmx" with room to spare.
    std::snprintf(path, sizeof path, "mmd/test%02d.pmx", i);
    load_runner(path, univ_runner_model[i], univ_anim_attach[i], univ_anim_total_time[i], failures);
  }
  // The far plane is 1000 × 10 = 10000 world units, matching the zoomed-out start of the race
  // views.
  set_camera_near_far(50.0f, 1000.0f * race_view_start_zoom);
  // The colour arrays are filled by this load, so it must come before set_uniform_colors.
  settings_load(settei_file::unicolor);
  for (int i = 0; i < univ_count; ++i)
    set_uniform_colors(univ_runner_model[i], unicolor_univ_upper_r[i], unicolor_univ_upper_g[i], unicolor_univ_upper_b[i],
                       unicolor_univ_lower_r[i], unicolor_univ_lower_g[i], unicolor_univ_lower_b[i]);
  for (int i = 0; i < koukou_race_team_max; ++i)
    load_runner("mmd/test00.pmx", koukou_runner_model[i], koukou_anim_attach[i], koukou_anim_total_time[i], failures);
  settings_load(settei_file::unicolor_koukou);
  for (int i = 0; i < koukou_race_team_max; ++i)
    set_uniform_colors(koukou_runner_model[i], unicolor_koukou_upper_r[i], unicolor_koukou_upper_g[i],
                       unicolor_koukou_upper_b[i], unicolor_koukou_lower_r[i], unicolor_koukou_lower_g[i],
                       unicolor_koukou_lower_b[i]);
  // The snapshot is taken after all the models are set up; the single-model screens restore these
  // values.
  startup_view_matrix = get_camera_view_matrix();
  startup_light_direction = get_light_direction();
  startup_light_position = get_light_position();
  // A single failure has already been reported above, so the total is printed only when there is
  // more than one.
  if (failures > 1)
    std::fprintf(stderr, "PEBBLEyardDASH2: %d runner models could not be loaded in all\n", failures);
}

void release_runner_models() {
  for (int i = 0; i < univ_count; ++i) {
    delete_model(univ_runner_model[i]);
    univ_runner_model[i] = -1;
  }
  for (int i = 0; i < koukou_race_team_max; ++i) {
    delete_model(koukou_runner_model[i]);
    koukou_runner_model[i] = -1;
  }
}
