// Writers of PMX 2.0 models and VMD motions for the asset generators: the byte images of the
// files, deterministic for the same input.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pmx.h"
#include "platform/vmd.h"

struct pmx_write_extras {
  std::string comment;  // UTF-8
  std::vector<int> bone_tail;  // per bone: the bone its tail points at, or -1 (tail at its own place)
};

// PMX 2.0, UTF-16LE text, 2-byte vertex indices and 1-byte other indices: fits models of at most
// 65,535 vertices and 127 textures, materials and bones. Vertices with one weight are written
// as single-bone vertices, the others as two- or four-bone blends.
std::vector<uint8_t> write_pmx(const pmx_model& model, const pmx_write_extras& extras);

// VMD with bone keys only (the other sections empty).
std::vector<uint8_t> write_vmd(const vmd_motion& motion);

// A 24-bit BMP picture; rgb holds width x height pixels, top row first, 3 bytes each.
std::vector<uint8_t> write_bmp(int width, int height, const std::vector<uint8_t>& rgb);
