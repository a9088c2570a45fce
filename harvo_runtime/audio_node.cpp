#include "harvo_runtime/audio_node.h"

#include "platform/scene/game_object.h"

void AudioNode::Start() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    pitchCom = gameObject().GetComponent<RisingPitch>();
}

void AudioNode::Play() {
    // A play in the frame the node was made (before its Start) finds its parts the same way.
    if (!audioSource.IsSet() || !pitchCom.IsSet()) Start();
    audioSource->pitch = pitchCom->newPitch();
    audioSource->PlayOneShot(audioClip);
}
