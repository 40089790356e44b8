#include "player/Save.h"

namespace {

template <class T>
bool SameEntry(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

template <class T>
bool SameEntries(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SameEntry(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace

bool Save::operator==(const Save& other) const {
  return uniqueId == other.uniqueId && jinqian == other.jinqian && isJiasu == other.isJiasu &&
         level == other.level && overLevels == other.overLevels && overJianghus == other.overJianghus &&
         unlockDuihuanIds == other.unlockDuihuanIds && unlockBuildIds == other.unlockBuildIds &&
         SameEntries(buduis, other.buduis) && builtIds == other.builtIds &&
         battleRoleIds == other.battleRoleIds && buduiRoleIds == other.buduiRoleIds &&
         importantHp == other.importantHp && importantDef == other.importantDef &&
         importantXunlianLevel == other.importantXunlianLevel &&
         importantBuduiCount == other.importantBuduiCount && importantBuduiAtk == other.importantBuduiAtk &&
         importantBuduiHp == other.importantBuduiHp && importantBuduiDef == other.importantBuduiDef &&
         importantBuduiAtkSpeed == other.importantBuduiAtkSpeed && SameEntry(player, other.player) &&
         SameEntries(roles, other.roles) && messages == other.messages && redMessages == other.redMessages &&
         SameEntries(equipItems, other.equipItems) && SameEntries(propItems, other.propItems) &&
         SameEntries(gemstoneItems, other.gemstoneItems) && SameEntries(mijiItems, other.mijiItems) &&
         setting == other.setting && adData == other.adData;
}
