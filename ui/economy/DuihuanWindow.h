#pragma once

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/EventListener.h"
#include "ui/economy/DuihuanItem.h"

// A merchant's offers of items (物品) or manuals (秘籍, the mysterious merchant), six a page; an
// offer is taken any number of times in one go through the count pop-up.
class DuihuanWindow : public UiComponent {
 public:
  static constexpr int Limit = 6;

  void Init();
  void Show(DuihuanType duihuanType);
  void Hide();
  void Refresh();
  void LeftArrow();
  void RightArrow();

  void DuihuanItemClick(std::string_view eventName, const std::any& udata);
  void DuihuanCountShow(int duihuanId);
  void DuihuanCountHide();
  void DuihuanRefresh();
  void AddBtn();
  void JianBtn();
  void DuihuanBtn();

  // The count typed in the pop-up: a whole number, 0 for text that is none (an empty field while
  // typing), held to the 32-bit range.
  static int ParseCount(std::string_view text);

 private:
  void FindCountWindow();
  int Count() const;
  int MaxCount() const;
  void SetCount(int count);

  DuihuanType _duihuanType = DuihuanType::物品;
  int _currentPage = 1;
  int _totalPage = 1;
  int _duihuanId = 0;
  std::vector<engine::Ref<DuihuanItem>> _duihuanItems;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _pageText;
  engine::Ref<engine::GameObject> _leftArrow;
  engine::Ref<engine::GameObject> _rightArrow;
  engine::Ref<engine::GameObject> _duihuanCountWindow;
  engine::Ref<engine::InputField> _inputField;
  engine::Ref<engine::Text> _duihuanName;
  engine::Ref<engine::Text> _desc;
  EventListener _clickListener;
};
