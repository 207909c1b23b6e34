// The display names of a university and a high school from the world tables.
#pragma once
#include <string>

// A university's name (empty for an index outside the table).
std::string univ_name(int u);
// A high school's name (empty for an index outside the table).
std::string koukou_name(int c);
