#pragma once
// Component types by name, so data can say {"type": "Bowler"}. Each type registers itself once, in its .cpp:
//   ENGINE_COMPONENT(Bowler);
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    /// The process-wide table (filled by static registration before main).
    static ComponentRegistry& instance();

    template <class T>
    bool add(const char* name) {
        addFactory(name, [] { return std::unique_ptr<Component>(new T()); }, typeid(T));
        return true;
    }
    void addFactory(const std::string& name, Factory factory, const std::type_info& type);
    /// A new component of that type, or nullptr when the name is unknown.
    std::unique_ptr<Component> create(const std::string& name) const;
    bool knows(const std::string& name) const { return factories_.count(name) != 0; }
    /// The registered name of a type, or nullptr.
    const std::string* nameOf(const std::type_info& type) const;
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace engine

#define ENGINE_COMPONENT(T) \
    [[maybe_unused]] static const bool engine_registered_##T = ::engine::ComponentRegistry::instance().add<T>(#T)
