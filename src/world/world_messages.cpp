/*
 * Shows a world failure's message at its position, then sets game_mode to 1.
 */
#include "world/world_messages.h"

#include "core/game_state.h"
#include "shell/page.h"

void world_failure_show(const world_failure& failure) {
  message_page({{failure.x, failure.y, failure.message}});
  game_mode = 1;
}
