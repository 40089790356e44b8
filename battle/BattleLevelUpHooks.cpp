// Kill credit comes with the level-up work; until it lands, removal calls this and an enemy death
// pays nothing and offers no level-up. The level-up work replaces this file.
#include "battle/Battle.h"

void Battle::KillEnemy(float /*getExperience*/, float /*getJinqian*/) {}
