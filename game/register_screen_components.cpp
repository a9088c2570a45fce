// Registration of the screen's components: the fever bar, the camera rig, the panels and flickers.
#include "platform/content/component_registry.h"

void RegisterScreenComponents() {}
