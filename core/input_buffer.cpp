#include "core/input_buffer.h"

#include "core/tween_ext.h"

void InputBuffer::StartBuffer() {
    hasBuffer = true;
    TweenExt::setTweenId(
        TweenExt::After(this, bufferDuration, [this] { ResetBuffer(); }).setIgnoreTimeScale(true),
        bufferTween);
}

void InputBuffer::ResetBuffer() {
    hasBuffer = false;
    bufferTween.Cancel();
}
