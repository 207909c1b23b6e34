// The settings screens opened from the MENU, one per settings file. Each draws its own frames,
// changes the settings globals and rewrites its file whole (safely) when the player confirms,
// and returns to the caller. A window that goes away sets game_mode to 1 and writes nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "shell/page.h"
#include "shell/settings.h"

void settei_muri_screen();                  // 無理した影響設定
void settei_bl_screen();                    // 調子・疲労影響度調整
void settei_genkaichokumensisuu_screen();   // 限界直面指数設定
void settei_karijougen_screen();            // 仮限界点設定
void settei_aikakuritu_screen();            // 正月駅伝区間配置設定
void settei_kega_screen();                  // 怪我しやすさ設定
void settei_choukyorinebari_screen();       // 長距離粘り初期値設定
void settei_tokkunkouka_screen();           // 特訓効果設定
void settei_senshunenpyou_screen();         // 選手年表記録設定
void settei_windowmode_screen();            // WindowモードONOFF
void settei_seichouryoku_screen();          // 成長タイプ設定

// A setting asked with one number: the texts (the prompt among them, showing the current
// value), then a number in [min, max] at (number_x, number_y) with ESC allowed. ESC changes and
// writes nothing; a number is stored in *value and its file is written at once.
struct settei_prompt {
  std::vector<page_text> texts;
  int number_x, number_y;
  int min, max;
  int32_t* value;
  settei_file file;
};
void settei_prompt_screen(const settei_prompt& prompt);

// Writes a settings file whole from its globals; a failed write is shown to the player.
bool settei_save(settei_file file);
