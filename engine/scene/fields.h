#pragma once
// fields(): a component describes its data once, and that one description drives loading from JSON,
// copying, the asset checker and the inspector.
//   void fields(Fields& f) override { f("mfSpeed", mfSpeed); f("sBall", sBall); f("mClip", clip, AssetKind::Clip); }
// Supported: bool, int, float, double, std::string (optionally naming an asset), Vec2/3/4, Quat (Euler degrees
// in data), Color ("#RRGGBB", "#RRGGBBAA" or [r,g,b,a]), Rect, enums (int, or names via enumNames()),
// Ref<SceneObject>, Ref<AnyComponent>, TemplateRef, std::vector of any of these, and structs with a
// `void fields(Fields&)` member.
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// What a string field names, so the checker can prove it exists in the built content.
enum class AssetKind { None, Texture, Sound, Music, Clip, Font, Template };

/// A template named in data: {"template": "BallTest"}.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

/// A type-erased reference field.
struct RefSlot {
    const std::type_info* componentType = nullptr;  // nullptr: a Ref<SceneObject>
    std::function<SceneObject*()> targetObject;     // object referenced now (for a component: its object)
    std::function<Component*()> targetComponent;    // component referenced now (component refs only)
    std::function<void(SceneObject*)> assignObject;  // from an object: component refs take its first T
    std::function<void(Component*)> assignComponent;
};

/// A type-erased list field.
struct ListSlot {
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<void(Fields&, std::size_t)> visitElement;  // visits element i under the name ""
};

template <class T>
concept HasFields = requires(T& t, Fields& f) { t.fields(f); };

/// Optional names for enum values in data: declare `std::span<const char* const> enumNames(MyEnum);` next
/// to the enum (found by ADL), listing names for values 0..n-1.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { { enumNames(e) } -> std::convertible_to<std::span<const char* const>>; };

class Fields {
public:
    virtual ~Fields() = default;
    virtual bool reading() const = 0;

    void operator()(const char* n, bool& v) { value(n, v); }
    void operator()(const char* n, int& v) { value(n, v); }
    void operator()(const char* n, float& v) { value(n, v); }
    void operator()(const char* n, double& v) { value(n, v); }
    void operator()(const char* n, std::string& v, AssetKind kind = AssetKind::None) { text(n, v, kind); }
    void operator()(const char* n, Vec2& v) { value(n, v); }
    void operator()(const char* n, Vec3& v) { value(n, v); }
    void operator()(const char* n, Vec4& v) { value(n, v); }
    void operator()(const char* n, Quat& v) { value(n, v); }
    void operator()(const char* n, Color& v) { value(n, v); }
    void operator()(const char* n, Rect& v) { value(n, v); }
    void operator()(const char* n, TemplateRef& v) { templateRef(n, v); }

    template <class E>
        requires std::is_enum_v<E>
    void operator()(const char* n, E& v) {
        int i = static_cast<int>(v);
        std::span<const char* const> names;
        if constexpr (NamedEnum<E>) names = enumNames(v);
        enumeration(n, i, names);
        v = static_cast<E>(i);
    }

    void operator()(const char* n, Ref<SceneObject>& r) {
        RefSlot s;
        s.targetObject = [&r] { return r.get(); };
        s.assignObject = [&r](SceneObject* o) { r = o; };
        reference(n, s);
    }

    template <class T>
        requires std::is_base_of_v<Component, T>
    void operator()(const char* n, Ref<T>& r) {
        RefSlot s;
        s.componentType = &typeid(T);
        s.targetObject = [&r]() -> SceneObject* { return r ? &r->object() : nullptr; };
        s.targetComponent = [&r]() -> Component* { return r.get(); };
        s.assignObject = [&r](SceneObject* o) { r = o ? o->getComponent<T>() : nullptr; };
        s.assignComponent = [&r](Component* c) { r = c ? dynamic_cast<T*>(c) : nullptr; };
        reference(n, s);
    }

    /// A list of asset names (clips, textures, sounds...).
    void operator()(const char* n, std::vector<std::string>& names, AssetKind kind) {
        ListSlot s;
        s.size = [&names] { return names.size(); };
        s.resize = [&names](std::size_t k) { names.resize(k); };
        s.visitElement = [&names, kind](Fields& f, std::size_t i) { f("", names[i], kind); };
        this->list(n, s);
    }

    template <class T>
    void operator()(const char* n, std::vector<T>& list) {
        ListSlot s;
        s.size = [&list] { return list.size(); };
        s.resize = [&list](std::size_t k) { list.resize(k); };
        s.visitElement = [&list](Fields& f, std::size_t i) { f("", list[i]); };
        this->list(n, s);
    }

    template <class T>
        requires HasFields<T> && (!std::is_base_of_v<Component, T>)
    void operator()(const char* n, T& s) {
        structure(n, [&s](Fields& f) { s.fields(f); });
    }

protected:
    virtual void value(const char* n, bool& v) = 0;
    virtual void value(const char* n, int& v) = 0;
    virtual void value(const char* n, float& v) = 0;
    virtual void value(const char* n, double& v) = 0;
    virtual void value(const char* n, Vec2& v) = 0;
    virtual void value(const char* n, Vec3& v) = 0;
    virtual void value(const char* n, Vec4& v) = 0;
    virtual void value(const char* n, Quat& v) = 0;
    virtual void value(const char* n, Color& v) = 0;
    virtual void value(const char* n, Rect& v) = 0;
    virtual void text(const char* n, std::string& v, AssetKind kind) = 0;
    virtual void templateRef(const char* n, TemplateRef& v) = 0;
    virtual void enumeration(const char* n, int& v, std::span<const char* const> names) = 0;
    virtual void reference(const char* n, RefSlot& slot) = 0;
    virtual void list(const char* n, ListSlot& slot) = 0;
    virtual void structure(const char* n, const std::function<void(Fields&)>& visit) = 0;
};

}  // namespace engine
