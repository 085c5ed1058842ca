#include "stage/DialougeStatic.h"

void DialougeStatic::PlayThis(const DialogueSet2& /*dialogueSet*/, std::function<void()> /*afterAction*/, bool /*isMoveLock*/) {}
