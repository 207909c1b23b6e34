#include "shell/settings.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "core/binfile.h"

char windowmode;

int32_t unicolor_univ_upper_r[40];
int32_t unicolor_univ_upper_g[40];
int32_t unicolor_univ_upper_b[40];
int32_t unicolor_univ_lower_r[40];
int32_t unicolor_univ_lower_g[40];
int32_t unicolor_univ_lower_b[40];
int32_t unicolor_koukou_upper_r[1741];
int32_t unicolor_koukou_upper_g[1741];
int32_t unicolor_koukou_upper_b[1741];
int32_t unicolor_koukou_lower_r[1741];
int32_t unicolor_koukou_lower_g[1741];
int32_t unicolor_koukou_lower_b[1741];

int32_t settei_muri_a;
int32_t settei_muri_b;
double muri_a_scaled;
double muri_b_scaled;
int32_t settei_bl[100];
int32_t settei_ai_kakuritu;
int32_t settei_nebari_x;
int32_t settei_nebari_y;
int32_t settei_nebari_z;
uint8_t settei_senshunenpyou;
int32_t settei_tokkunkouka;
int32_t settei_souryoku_hyouji;
int32_t settei_kakutokumax;
int32_t settei_genkai_chokumen;
int32_t settei_karijougen;
int32_t settei_kega_a;
int32_t settei_kega_b;
int32_t settei_kega_kaifuku;
int32_t settei_seichouryoku_rate[20];
int32_t settei_seichouryoku_pattern[20][4];
