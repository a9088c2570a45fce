#include "game/feedback/fever_bar.h"

engine::Ref<FeverBar> FeverBar::instance;
bool FeverBar::hasFever = false;

void FeverBar::Add(float amount) {
    if (instance) instance->_Add(amount);
}

void FeverBar::_Add(float) {}
