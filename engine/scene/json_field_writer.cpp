/*
 * Builds a JSON value from live fields, turning quaternions into Euler degrees and enumeration
 * values into names. Lists and structures go through nested writers with the same forCopy_
 * setting, whose results are then moved into the parent.
 */
#include <cstdint>

#include "engine/scene/json_fields.h"

using nlohmann::json;

namespace engine {

void JsonFieldWriter::put(const char* n, json v) {
    if (!*n) out_ = std::move(v);  // a list element
    else out_[n] = std::move(v);
}

void JsonFieldWriter::value(const char* n, Quat& v) {
    const Vec3 e = eulerFromQuat(v);
    put(n, json::array({e.x, e.y, e.z}));
}

void JsonFieldWriter::templateRef(const char* n, TemplateRef& v) {
    put(n, v.empty() ? json(nullptr) : json{{"template", v.name}});
}

void JsonFieldWriter::enumeration(const char* n, int& v, std::span<const char* const> names) {
    // A value outside names is kept as its number instead of being lost.
    if (v >= 0 && v < static_cast<int>(names.size())) put(n, names[v]);
    else put(n, v);
}

void JsonFieldWriter::reference(const char* n, RefSlot& slot) {
    SceneObject* target = slot.targetObject();
    if (!target) {
        put(n, nullptr);
        return;
    }
    if (forCopy_) {
        // The address identifies the object only within this process and while it lives. "$comp"
        // is the component's index, left out when the slot is not for a component or no match is
        // found.
        json j{{"$ptr", reinterpret_cast<std::uintptr_t>(target)}};
        if (slot.componentType) {
            Component* c = slot.targetComponent();
            for (std::size_t i = 0; i < target->componentCount(); ++i)
                if (&target->component(i) == c) j["$comp"] = i;
        }
        put(n, std::move(j));
        return;
    }
    put(n, json{{"ref", target->path()}});
}

void JsonFieldWriter::list(const char* n, ListSlot& slot) {
    json arr = json::array();
    for (std::size_t i = 0; i < slot.size(); ++i) {
        JsonFieldWriter element(forCopy_);
        slot.visitElement(element, i);
        arr.push_back(std::move(element.out_));
    }
    put(n, std::move(arr));
}

void JsonFieldWriter::structure(const char* n, const std::function<void(Fields&)>& visit) {
    JsonFieldWriter inner(forCopy_);
    visit(inner);
    put(n, std::move(inner.out_));
}

}  // namespace engine
