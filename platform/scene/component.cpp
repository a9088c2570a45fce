/*
 * Ties a component to its object at construction and derives the names it is logged under. The
 * constructor takes its owner from `attachingTo`, so that must be set before each construction.
 * Names flow from the runtime type through FullTypeName and TypeName to DebugName, and SetEnabled
 * passes a switch on to the world.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
// "game::Knife<engine::Blade>" -> "Knife<engine::Blade>": drop the qualifiers outside template arguments.
std::string WithoutNamespaces(const std::string& full) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // In "game::Knife<engine::Blade>" `start` becomes 6, after "game::"; the later "::" sits
        // at depth 1 and is ignored.
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}
}  // namespace

GameObject* Component::attachingTo = nullptr;

// Taking the owner also clears it, so a component constructed inside this one cannot attach to the
// same object by accident; it throws instead.
Component::Component() : owner(std::exchange(attachingTo, nullptr)) {
    if (owner == nullptr)
        throw InvalidOperationError(
            "components are created by GameObject::AddComponent, not constructed directly");
}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}

std::string Component::FullTypeName() const {
    // Yields the concrete class, except during construction, when it is the class whose
    // constructor is running.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Dots, not "::": the form object names and content files use.
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

std::string Component::TypeName() const {
    std::string full = FullTypeName();
    // Restores the "::" that WithoutNamespaces splits on.
    for (size_t at = full.find('.'); at != std::string::npos; at = full.find('.', at))
        full.replace(at, 1, "::");
    return WithoutNamespaces(full);
}

std::string Component::DebugName() const {
    return owner->name + " (" + TypeName() + ")";
}

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Comes after the flag is written, so the world sees the new state.
    owner->world->Refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabledFlag && owner->activeInHierarchy();
}

}  // namespace engine
