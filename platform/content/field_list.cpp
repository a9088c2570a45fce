/*
 * Holds one type's fields in registration order and runs their read and copy hooks on untyped
 * owners. Content chooses which fields Read sets, while Copy runs through the whole list. Add and
 * Clear move a process-wide counter, by which holders of FieldInfo pointers can notice that these
 * may be stale.
 */
#include "platform/content/field_list.h"

#include "platform/base/errors.h"

namespace engine {

namespace {
uint64_t revision = 0;
}  // namespace

uint64_t FieldList::Revision() {
    return revision;
}

void FieldList::Clear() {
    list.clear();
    ++revision;
}

const FieldInfo* FieldList::Find(std::string_view name) const {
    for (const FieldInfo& field : list)
        if (field.name == name) return &field;
    return nullptr;
}

void FieldList::Add(FieldInfo field) {
    if (field.name.empty()) throw InvalidOperationError(owner + ": a serialized field needs a name");
    if (Find(field.name) != nullptr)
        throw InvalidOperationError(owner + ": the field \"" + field.name + "\" is registered twice");
    // Growing the vector can move the records already in it, so pointers from an earlier Find may
    // dangle after this.
    list.push_back(std::move(field));
    ++revision;
}

void FieldList::Read(void* target, const Json& settings, ReadContext& context) const {
    if (!settings.is_object()) context.Expected("an object of " + owner + " fields by name", settings);
    // Fields are set in the content's order; when one is refused, those before it stay written in
    // target.
    for (const auto& [key, value] : settings.items()) {
        PointerStep step(context, key);
        const FieldInfo* field = Find(key);
        if (field == nullptr) {
            std::string known;
            for (const FieldInfo& f : list)
                known += (known.empty() ? "" : ", ") + f.name;
            context.Fail(owner + " has no field " + Quoted(key) +
                         (known.empty() ? "; it has no serialized fields" : "; its fields are: " + known));
        }
        field->read(target, value, context);
    }
}

void FieldList::Copy(const void* from, void* to, CopyContext& context) const {
    for (const FieldInfo& field : list)
        field.copy(from, to, context);
}

}  // namespace engine
