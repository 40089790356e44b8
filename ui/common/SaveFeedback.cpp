/*
 * Passes the call to SaveManager and reports no outcome.
 */
#include "ui/common/SaveFeedback.h"

#include "player/SaveManager.h"

void SaveGameOrTell() {
  SaveManager::Instance().Save();
}
