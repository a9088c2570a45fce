/*
 * Keeps the input flag set until a real-time timer, restarted by each StartBuffer, calls
 * ResetBuffer.
 */
#include "core/input_buffer.h"

#include "core/tween_ext.h"

void InputBuffer::StartBuffer() {
    hasBuffer = true;
    TweenExt::setTweenId(
        TweenExt::After(this, bufferDuration, &InputBuffer::ResetBuffer).setIgnoreTimeScale(true),
        bufferTween);
}

void InputBuffer::ResetBuffer() {
    hasBuffer = false;
    bufferTween.Cancel();
}
