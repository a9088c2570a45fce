// FieldList: the serialized fields of one registered component or plain struct type, each a
// name with a way to read it from content and to copy it to a clone.
//
// The lists are built by ComponentRegistry's registrations (component_registry.h); loading
// and cloning walk them. Owners are passed as void* pointing at the registered type itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/field_context.h"
#include "platform/content/field_hook.h"
#include "platform/content/field_range.h"
#include "platform/content/json.h"

namespace engine {

struct FieldInfo {
    std::string name;
    /// What content must give for it, as messages say it ("a number", "an array of 3 numbers").
    std::string (*expected)();
    FieldHook<void(void* owner, const Json& value, ReadContext& context)> read;
    FieldHook<void(const void* from, void* to, CopyContext& context)> copy;
    /// The values content may give, for numeric fields that declare one.
    std::optional<FieldRange> range;
};

class FieldList {
  public:
    /// `ownerName` is the registered type's name, for messages.
    explicit FieldList(std::string ownerName) : owner(std::move(ownerName)) {}

    const std::string& ownerName() const { return owner; }
    const std::vector<FieldInfo>& fields() const { return list; }
    const FieldInfo* Find(std::string_view name) const;

    /// Adds a field; throws InvalidOperationError when the name is empty or already taken.
    void Add(FieldInfo field);
    void Clear();

    /// Counts the changes to every field list in the process (a field added, a list cleared): a
    /// pointer to a FieldInfo kept across loads is good while this has not moved.
    static uint64_t Revision();

    /// Reads the fields `settings` (a JSON object, by field name) gives into `target`; the
    /// others keep their values. Refuses a non-object, an unknown name or a wrong value.
    void Read(void* target, const Json& settings, ReadContext& context) const;
    /// Copies every field from `from` to `to`.
    void Copy(const void* from, void* to, CopyContext& context) const;

  private:
    std::string owner;
    std::vector<FieldInfo> list;
};

}  // namespace engine
