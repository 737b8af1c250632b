/*
 * Maps type names to factories and C++ types back to names, so components can be created from
 * data.
 */
#include "engine/scene/component_registry.h"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    // Built on first use, so static registrations in other source files can run in any order.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::addFactory(const std::string& name, Factory factory, const std::type_info& type) {
    factories_[name] = factory;
    names_[type] = name;
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

const std::string* ComponentRegistry::nameOf(const std::type_info& type) const {
    auto it = names_.find(type);
    // The pointer stays valid as more types register: rehashing does not move the map's elements.
    return it == names_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : factories_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
