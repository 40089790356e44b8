#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/Text.h"
#include "ui/UiComponent.h"

// The yes-or-no question. Yes runs the callback with its argument, no runs the cancel action;
// either closes the window. The backdrop only blocks taps.
class ConfirmWindow : public UiComponent {
 public:
  using ConfirmCallBack = std::function<void(const std::any& obj)>;
  using Action = std::function<void()>;

  void Init();
  // The captions are those of the authored buttons; every caller passes "确定" and "取消".
  void Show(const std::string& content, ConfirmCallBack action, std::any obj, Action cancelAction,
            const std::string& yesText, const std::string& noText);
  void YesClick();
  void NoClick();
  void Hide();

 private:
  engine::Ref<engine::Text> _content;
  ConfirmCallBack _confirm;
  Action _cancelAction;
  std::any _obj;
};
