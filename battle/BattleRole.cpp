#include "battle/BattleRole.h"

#include "battle/Battle.h"
#include "battle/EnemyQueueData.h"
