/*
 * Creates the shared parent on first demand and reuses it while the reference holds, so AddString
 * needs no setup by its callers.
 */
#include "harvo_runtime/string_holder.h"

#include "platform/scene/game_object.h"

engine::Ref<StringHolder> StringHolder::_instance;

void StringHolder::CheckInstance() {
    if (_instance) return;
    engine::GameObject& holder = engine::CreateGameObject("StringHolder");
    holder.transform().SetPosition(glm::vec3(0.0f));
    _instance = &holder.AddComponent<StringHolder>();
}

void StringHolder::AddString(engine::Transform& tf) {
    CheckInstance();
    tf.SetParent(&_instance->transform(), true);
    tf.SetPosition(glm::vec3(0.0f));
}
