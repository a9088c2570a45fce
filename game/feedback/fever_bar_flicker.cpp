/*
 * StoreState records the off look and UpdateState works from that record, so repeated on steps do
 * not compound the scale.
 */
#include "game/feedback/fever_bar_flicker.h"

#include "platform/scene/transform.h"

void FeverBarFlicker::StoreState() {
    orgScale = transform().localScale();
    orgColor = mPImage->color;
}

void FeverBarFlicker::UpdateState() {
    if (stateOn) {
        mPImage->color = color;
        transform().SetLocalScale(orgScale * scaleBy);
    } else {
        mPImage->color = orgColor;
        transform().SetLocalScale(orgScale);
    }
}
