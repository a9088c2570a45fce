/*
 * Keeps the process's tables of component, struct and enum types, through which a type can be
 * found by its C++ identity and a component also by its content name. Registering a component or
 * struct passes through one shared routine that holds names and types to a one-to-one match, then
 * hands back the entry or field list for the caller to fill. Lookups return pointers into the
 * tables, or null for an unregistered type, and the label helpers turn types into words for
 * messages.
 */
#include "platform/content/component_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace {
// AddEntry needs an entry type to be built from a name and a type, and to have `name`, `type` and
// `fields` members.
struct StructType {
    StructType(const std::string& name, std::type_index type) : name(name), type(type), fields(name) {}
    std::string name;
    std::type_index type;
    FieldList fields;
};

struct EnumType {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
};

struct Tables {
    // The name maps own their entries through unique_ptr, so an entry's address stays put as the
    // tables grow; the other component and struct maps hold plain pointers to them.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> components;
    std::unordered_map<std::type_index, ComponentType*> componentsByType;
    // Every component and override a load reads is looked up by its name: one hash, not a tree walk
    // of string compares. Keys view the types' own names, which live as long as the types.
    std::unordered_map<std::string_view, ComponentType*> componentsByName;
    std::map<std::string, std::unique_ptr<StructType>, std::less<>> structs;
    std::unordered_map<std::type_index, StructType*> structsByType;
    std::unordered_map<std::type_index, EnumType> enums;
};

Tables& Registry() {
    // Built on first call, so a registration made during static initialisation finds the tables
    // ready.
    static Tables tables;
    return tables;
}

std::string Demangled(std::type_index type) {
    int status = 0;
    // The demangler returns a buffer from malloc, hence std::free as the deleter. If it fails, the
    // raw type name is used instead.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

// One name, one type: shared by components and structs.
template <class Entry>
Entry& AddEntry(std::map<std::string, std::unique_ptr<Entry>, std::less<>>& byName,
                std::unordered_map<std::type_index, Entry*>& byType, const std::string& name,
                std::type_index type, const char* kind) {
    if (name.empty()) throw InvalidOperationError(std::string("a registered ") + kind + " type needs a name");
    // Registering the same name and type again empties the field list and reuses the entry, so
    // pointers from earlier lookups stay valid and fields are not listed twice. A different type
    // under that name throws before anything changes.
    if (auto found = byName.find(name); found != byName.end()) {
        if (found->second->type != type)
            throw InvalidOperationError(std::string("the ") + kind + " name " + Quoted(name) +
                                        " is already registered for " + Demangled(found->second->type));
        found->second->fields.Clear();
        return *found->second;
    }
    // The other half of the one-to-one rule: a type that already has a name may not take a second
    // one. Components and structs have separate tables, so each kind is checked only against
    // itself.
    if (auto found = byType.find(type); found != byType.end())
        throw InvalidOperationError(Demangled(type) + " is already registered as " +
                                    Quoted(found->second->name));
    auto& entry = byName[name];
    entry = std::make_unique<Entry>(name, type);
    byType.emplace(type, entry.get());
    return *entry;
}
}  // namespace

ComponentType& ComponentRegistry::Add(std::string_view name, std::type_index type) {
    Tables& t = Registry();
    ComponentType& entry = AddEntry(t.components, t.componentsByType, std::string(name), type, "component");
    // The key must view the entry's own name, since the caller's text may not outlive this call.
    // On a repeated registration the key is already present and emplace changes nothing.
    t.componentsByName.emplace(entry.name, &entry);
    return entry;
}

FieldList& ComponentRegistry::AddStruct(std::string_view name, std::type_index type) {
    Tables& t = Registry();
    return AddEntry(t.structs, t.structsByType, std::string(name), type, "struct").fields;
}

void ComponentRegistry::AddEnum(std::string name, std::type_index type,
                                std::vector<std::pair<std::string, int64_t>> values) {
    // Enums are keyed by type alone, and registering one again replaces its name and values.
    Registry().enums[type] = EnumType{std::move(name), std::move(values)};
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const Tables& t = Registry();
    const auto found = t.componentsByName.find(name);
    return found == t.componentsByName.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    const Tables& t = Registry();
    const auto found = t.componentsByType.find(type);
    return found == t.componentsByType.end() ? nullptr : found->second;
}

const FieldList* ComponentRegistry::FieldsOf(std::type_index type) {
    // A type registered both ways yields its component fields; one registered neither way yields
    // null.
    if (const ComponentType* component = Find(type)) return &component->fields;
    return detail::StructFields(type);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // Walks the ordered map rather than the hash table, so names come out sorted, the same way on
    // every run.
    for (const auto& [name, type] : Registry().components)
        names.push_back(name);
    return names;
}

namespace detail {

std::string TypeLabel(std::type_index type) {
    // Prefers the name content knows, trying components, then structs, then enums, and falls back
    // to the C++ name, so a message always has something to print.
    const Tables& t = Registry();
    if (auto c = t.componentsByType.find(type); c != t.componentsByType.end()) return c->second->name;
    if (auto s = t.structsByType.find(type); s != t.structsByType.end()) return s->second->name;
    if (auto e = t.enums.find(type); e != t.enums.end()) return e->second.name;
    return Demangled(type);
}

const FieldList* StructFields(std::type_index type) {
    const Tables& t = Registry();
    const auto found = t.structsByType.find(type);
    return found == t.structsByType.end() ? nullptr : &found->second->fields;
}

const std::vector<std::pair<std::string, int64_t>>* EnumValues(std::type_index type) {
    const Tables& t = Registry();
    const auto found = t.enums.find(type);
    return found == t.enums.end() ? nullptr : &found->second.values;
}

std::string EnumExpected(std::type_index type) {
    const auto* values = EnumValues(type);
    // An unregistered enum has no names to list, so the text falls back to the type's label.
    if (values == nullptr) return "a value name of " + TypeLabel(type);
    std::string names;
    for (const auto& [name, value] : *values)
        names += (names.empty() ? "" : ", ") + Quoted(name);
    return "one of " + names;
}

}  // namespace detail

}  // namespace engine
