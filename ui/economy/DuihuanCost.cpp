#include "ui/economy/DuihuanCost.h"

#include "data/ItemManager.h"

std::string DuihuanCostText(const DuihuanData& duihuan) {
  std::string text;
  if (duihuan.itemId > 0)
    text += ItemManager::Instance().ItemName(duihuan.itemId) + ": " + std::to_string(duihuan.itemCount);
  if (duihuan.jinqian > 0) text += "金钱：" + std::to_string(duihuan.jinqian);
  return text;
}
