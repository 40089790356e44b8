#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputField.h"
#include "engine/Text.h"
#include "foundation/HttpUtils.h"
#include "ui/UiComponent.h"

// Free things under the base screen: four daily gifts, each paid after a rewarded video and
// limited per calendar day (UTC+8), and gift codes: the one built into the game (once per saved
// game) or one the game server knows, whose reply lists what it grants.
class GiftWindow : public UiComponent {
 public:
  using HttpError = std::optional<std::string>;
  using HttpReply = std::optional<HttpBody>;

  static constexpr int GiftCount = 4;
  // The built-in gift: 500 money and three each of these items.
  static constexpr int LiBaoJinqian = 500;
  static constexpr std::array<int, 3> LiBaoItemIds{55, 59, 35};
  static constexpr int LiBaoItemCount = 3;
  // The keepsakes the second daily gift draws from.
  static constexpr std::array<int, 16> XinwuIds{37, 39, 40, 41, 42, 43, 45, 46,
                                                48, 49, 51, 69, 70, 71, 72, 73};

  void Init();
  // time: the server's clock, Unix seconds.
  void Show(int time);
  void Refresh();
  void Hide();

  // Daily gift n (1-4): the video, then its reward.
  void AdBtn(int n);
  // The reward of daily gift n; the day's counter is tested again, since the video takes a while.
  void GetAd(int n);
  void DuihuanBtn();
  void GiftCallBack(const HttpError& err, const HttpReply& body);

  static const std::vector<std::string>& Codes();
  // The code as typed, without the blanks around it.
  static std::string TrimCode(std::string_view text);
  static int GetRandomXinwu();

 private:
  // The day's counter of gift n; null for another n or without a saved game.
  int32_t* AdTime(int n) const;
  int AdItemId(int n) const;
  void RedeemBuiltIn(size_t position);

  engine::Ref<engine::InputField> _inputField;
  std::array<engine::Ref<engine::Text>, GiftCount> _adTexts;
};
