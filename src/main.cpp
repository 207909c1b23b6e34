// Entry point of the game.
#include "shell/startup.h"

int main() { return game_run(); }
