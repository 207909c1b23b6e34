// Stand-ins until the high-school replays land.
#include "koukou_replays/koukou_vtr.h"

#include "shell/placeholders.h"
#include "shell/page.h"

void vtr_yosenkoukou_run(int prefecture) {
  placeholder_page(format_text("高校駅伝都道府県予選VTR %d", prefecture).c_str(), "vtr_yosenkoukou_run");
}
void vtr_tikutaikai_run(int region) {
  placeholder_page(format_text("高校駅伝地区大会VTR %d", region).c_str(), "vtr_tikutaikai_run");
}
void vtr_ekidenkoukou_run() { placeholder_page("全国高校駅伝VTR", "vtr_ekidenkoukou_run"); }
void vtr_ekidenima_run() { placeholder_page("春の高校居間駅伝VTR", "vtr_ekidenima_run"); }
