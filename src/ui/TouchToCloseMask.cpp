/*
 * Turns a click on its object into a Pop on the shared ContextManager.
 */
#include "ui/TouchToCloseMask.h"

#include "ui/ContextManager.h"

namespace TorviGame {

void TouchToCloseMask::OnPointerClick(const Engine::PointerEventData&) {
    ContextManager::Instance()->Pop();
}

}  // namespace TorviGame
