#include "platform/RewardedVideoOverlay.h"

#include <cmath>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace platform {
namespace {

engine::Ref<engine::RectTransform> Place(engine::Ref<engine::GameObject> object, engine::Vector2 anchorMin,
                                         engine::Vector2 anchorMax, engine::Vector2 position,
                                         engine::Vector2 size) {
  engine::Ref<engine::RectTransform> rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::Ref<engine::Text> AddLabel(engine::Ref<engine::GameObject> parent, const char* name,
                                   engine::Vector2 position, engine::Vector2 size, int fontSize) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(name, parent);
  Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  engine::Ref<engine::Text> text = object->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace

engine::Ref<engine::GameObject> RewardedVideoOverlay::Create(std::weak_ptr<RewardedVideoWorker> worker,
                                                             std::string placementId, float seconds) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("RewardedVideoOverlay");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::RectTransform>();
  // A video keeps playing when the game changes scenes under it.
  engine::DontDestroyOnLoad(root);
  engine::Ref<RewardedVideoOverlay> overlay = root->AddComponent<RewardedVideoOverlay>();
  overlay->worker_ = std::move(worker);
  overlay->placementId_ = std::move(placementId);
  overlay->remaining_ = seconds;
  overlay->Build();
  overlay->Report({{RewardedVideoEventType::VideoStarted, overlay->placementId_, "", ""}});
  return root;
}

void RewardedVideoOverlay::Build() {
  engine::Ref<engine::GameObject> cover = engine::GameObject::Create("Cover", gameObject());
  Place(cover, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The cover takes every tap, so nothing of the game can be touched under the video.
  cover->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 0.92f});
  countdown_ = AddLabel(gameObject(), "Countdown", {0, 120}, {900, 160}, 64);
  countdown_->SetColor({1, 1, 1, 1});

  engine::Ref<engine::GameObject> button = engine::GameObject::Create("CloseBtn", gameObject());
  Place(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {360, 120});
  button->AddComponent<engine::Image>()->SetColor({0.85f, 0.85f, 0.85f, 1});
  engine::Ref<RewardedVideoOverlay> self = engine::RefTo(this);
  button->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->Close();
  });
  buttonLabel_ = AddLabel(button, "Text", {0, 0}, {360, 120}, 48);
  buttonLabel_->SetColor({0, 0, 0, 1});
  ShowRemaining();
}

void RewardedVideoOverlay::Update() {
  if (watched_ || closed_) return;
  remaining_ -= engine::Time::unscaledDeltaTime();
  if (remaining_ <= 0) {
    watched_ = true;
    Report({{RewardedVideoEventType::VideoEnded, placementId_, "", ""},
            {RewardedVideoEventType::Reward, placementId_, "", ""}});
  }
  ShowRemaining();
}

void RewardedVideoOverlay::ShowRemaining() {
  if (watched_) {
    countdown_->SetText("奖励已获得");
    buttonLabel_->SetText("关闭");
    return;
  }
  int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining_)));
  countdown_->SetText("广告 " + std::to_string(seconds) + " 秒");
  buttonLabel_->SetText("跳过");
}

void RewardedVideoOverlay::Close() {
  if (closed_) return;
  closed_ = true;
  Report({{RewardedVideoEventType::Closed, placementId_, "", ""}});
  engine::Destroy(gameObject());
}

void RewardedVideoOverlay::OnDestroy() {
  // Gone without its button (the program is closing): the game still hears that it closed.
  if (!closed_) {
    closed_ = true;
    Report({{RewardedVideoEventType::Closed, placementId_, "", ""}});
  }
}

void RewardedVideoOverlay::Report(std::vector<RewardedVideoEvent> events) {
  if (std::shared_ptr<RewardedVideoWorker> worker = worker_.lock()) worker->Report(std::move(events));
}

}  // namespace platform
