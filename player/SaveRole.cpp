#include "player/SaveRole.h"

namespace {

bool SamePiece(const std::shared_ptr<EquipItem>& a, const std::shared_ptr<EquipItem>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

}  // namespace

bool Role::operator==(const Role& other) const {
  return roleId == other.roleId && roleLevel == other.roleLevel && experience == other.experience &&
         liliang == other.liliang && tipo == other.tipo && shenfa == other.shenfa && point == other.point &&
         SamePiece(wuqi, other.wuqi) && SamePiece(fangju, other.fangju) && SamePiece(xiezi, other.xiezi) &&
         SamePiece(shipin1, other.shipin1) && SamePiece(shipin2, other.shipin2) && miji1 == other.miji1 &&
         miji2 == other.miji2 && miji3 == other.miji3 && miji4 == other.miji4 && miji5 == other.miji5;
}
