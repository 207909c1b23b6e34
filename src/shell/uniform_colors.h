// Uniform colours on a runner model: material 1 is the upper uniform (shirt), material 2 the
// lower (shorts). A colour (r, g, b) of 0-255 channels becomes c = channel / 255.1 and gives the
// material diffuse 0.5 c, specular c and ambient 0.25 c, alpha 1.
#pragma once

constexpr int uniform_material_upper = 1;
constexpr int uniform_material_lower = 2;

void set_uniform_color(int model, int material, int r, int g, int b);
// Upper colour first, then lower.
void set_uniform_colors(int model, int upper_r, int upper_g, int upper_b, int lower_r, int lower_g, int lower_b);
