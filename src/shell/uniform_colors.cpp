/*
 * Turns 0-255 uniform channels into the material colours of a runner model; set_uniform_colors
 * only applies one colour to each of the two materials.
 */
#include "shell/uniform_colors.h"

#include "platform/model.h"

void set_uniform_color(int model, int material, int r, int g, int b) {
  // Example: channel 255 gives 255 / 255.1 ≈ 0.9996, so diffuse ≈ 0.4998 and ambient ≈ 0.2499.
  float fr = r / 255.1f, fg = g / 255.1f, fb = b / 255.1f;
  model_set_material_dif_color(model, material, get_color_f(fr * 0.5f, fg * 0.5f, fb * 0.5f, 1.0f));
  model_set_material_spc_color(model, material, get_color_f(fr, fg, fb, 1.0f));
  model_set_material_amb_color(model, material, get_color_f(fr * 0.25f, fg * 0.25f, fb * 0.25f, 1.0f));
}

void set_uniform_colors(int model, int upper_r, int upper_g, int upper_b, int lower_r, int lower_g, int lower_b) {
  set_uniform_color(model, uniform_material_upper, upper_r, upper_g, upper_b);
  set_uniform_color(model, uniform_material_lower, lower_r, lower_g, lower_b);
}
