/*
 * Looks up one message's text by its id and puts it on a label.
 */
#include "ui/economy/MessageItem.h"

#include "player/GameManager.h"

void MessageItem::Init() {
  _text = FindChild<engine::Text>("Text");
}

void MessageItem::Show(int messageId) {
  if (_text) _text->SetText(messageId > 0 ? GameManager::MessageText(messageId) : std::string());
}
