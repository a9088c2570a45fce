// Registration of the run's components: the knife, the soap, the run's edges and score.
#include "platform/content/component_registry.h"

void RegisterRunComponents() {}
