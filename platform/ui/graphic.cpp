#include "platform/ui/graphic.h"

namespace engine {

namespace {
std::vector<Graphic*>& Everyone() {
    static auto* graphics = new std::vector<Graphic*>;  // never destroyed: see Object
    return *graphics;
}
}  // namespace

Graphic::Graphic() : existingSlot(Everyone().size()) {
    Everyone().push_back(this);
}

Graphic::~Graphic() {
    // The last one takes this one's place.
    std::vector<Graphic*>& all = Everyone();
    all[existingSlot] = all.back();
    all[existingSlot]->existingSlot = existingSlot;
    all.pop_back();
}

const std::vector<Graphic*>& Graphic::Existing() {
    return Everyone();
}

}  // namespace engine
