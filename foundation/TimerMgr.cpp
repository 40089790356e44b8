#include "foundation/TimerMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Time.h"

namespace {

int FollowingId(int id) {
  if (id == -1) return 1;
  if (id == INT_MAX) return INT_MIN;
  return id + 1;
}

}  // namespace

void TimerMgr::Init() {
  timerNodes.clear();
  removeTimerQueue.clear();
  autoTimerID = 1;
}

int TimerMgr::NextTimerId() {
  if (autoTimerID == 0) autoTimerID = 1;
  int id = autoTimerID;
  while (Find(id)) id = FollowingId(id);
  autoTimerID = FollowingId(id);
  return id;
}

TimerMgr::TimerNode* TimerMgr::Find(int timerID) {
  for (TimerNode& node : timerNodes) {
    if (node.timerID == timerID) return &node;
  }
  return nullptr;
}

int TimerMgr::Schedule(TimerHandler onTimer, std::any param, int repeat, float interval, float delay) {
  if (!onTimer || !(interval >= 0.0f) || !(delay >= 0.0f) || std::isinf(interval) || std::isinf(delay))
    return 0;
  TimerNode& node = timerNodes.emplace_back();
  node.timerID = NextTimerId();
  node.OnTimer = std::move(onTimer);
  node.param = std::move(param);
  node.repeat = repeat <= 0 ? -1 : repeat;
  node.nextTriggerTime = delay;
  node.interval = interval;
  return node.timerID;
}

int TimerMgr::Schedule(TimerHandler onTimer, int repeat, float interval, float delay) {
  return Schedule(std::move(onTimer), std::any(), repeat, interval, delay);
}

int TimerMgr::ScheduleOnce(TimerHandler onTimer, std::any param, float delay) {
  return Schedule(std::move(onTimer), std::move(param), 1, 0.0f, delay);
}

int TimerMgr::ScheduleOnce(TimerHandler onTimer, float delay) {
  return Schedule(std::move(onTimer), std::any(), 1, 0.0f, delay);
}

void TimerMgr::UnShedule(int timerID) {
  TimerNode* node = Find(timerID);
  if (!node) return;
  node->isCancel = true;
  removeTimerQueue.push_back(timerID);
}

void TimerMgr::Update() {
  const float step = engine::Time::deltaTime();
  // Timers scheduled by a handler are appended behind this count and wait for the next tick.
  const size_t count = timerNodes.size();
  for (size_t i = 0; i < count; ++i) {
    TimerNode& node = timerNodes[i];
    if (node.isCancel) continue;
    node.curTime += step;
    if (node.nextTriggerTime > node.curTime) continue;
    node.OnTimer(node.param);
    node.curTime = 0;
    node.nextTriggerTime = node.interval;
    if (node.repeat != -1) {
      if (node.repeat == 1) UnShedule(node.timerID);
      --node.repeat;
    }
  }
  for (int id : removeTimerQueue) {
    auto found = std::find_if(timerNodes.begin(), timerNodes.end(),
                              [id](const TimerNode& node) { return node.timerID == id && node.isCancel; });
    if (found != timerNodes.end()) timerNodes.erase(found);
  }
  removeTimerQueue.clear();
}
