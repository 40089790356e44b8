#pragma once

#include <any>
#include <deque>
#include <functional>
#include <vector>

#include "foundation/UnitySingleton.h"

// Delayed and repeating callbacks on game time (the frame step times the time scale), run from this
// component's tick on the main thread. Timers do not stop for the battle's pause flag.
//
// A timer does not know who scheduled it: a callback that touches an object which may be gone by
// then must hold it by engine::Ref and test it first:
//   TimerMgr::Instance().ScheduleOnce([fsm = engine::RefTo(this)](const std::any&) { if (fsm) fsm->Hit(); },
//   0.2f);
class TimerMgr : public UnitySingleton<TimerMgr> {
 public:
  using TimerHandler = std::function<void(const std::any& param)>;

  struct TimerNode {
    int timerID = 0;
    TimerHandler OnTimer;
    std::any param;
    int repeat = -1;  // calls left; -1 until cancelled
    float nextTriggerTime = 0;
    float curTime = 0;
    float interval = 0;
    bool isCancel = false;
  };

  void Init();
  // Returns the new timer's id, or 0 (nothing scheduled) for an empty handler or a negative or
  // non-finite interval or delay. repeat <= 0 repeats until UnShedule.
  int Schedule(TimerHandler onTimer, std::any param, int repeat, float interval, float delay);
  int Schedule(TimerHandler onTimer, int repeat, float interval, float delay);
  int ScheduleOnce(TimerHandler onTimer, std::any param, float delay);
  int ScheduleOnce(TimerHandler onTimer, float delay);
  // The timer is never called again, even later in the same tick.
  void UnShedule(int timerID);

  void Update() override;

  // The id the next timer gets; after INT_MAX come the negative ids, and -1 is followed by 1, so no
  // timer has id 0. An id still in use is skipped.
  int autoTimerID = 1;

 private:
  int NextTimerId();
  TimerNode* Find(int timerID);

  // A deque keeps nodes in place while a handler schedules new ones.
  std::deque<TimerNode> timerNodes;
  std::vector<int> removeTimerQueue;
};
