/*
 * Loads typed field values from a JSON node. A field method fetches its key through take(), checks
 * the JSON type and converts; a missing key leaves the target's value in place, so defaults set
 * beforehand survive. take() also records the keys it found, and checkUnknown() compares that
 * record with the node, so it must run after the fields have been visited. Lists and nested
 * structures get readers of their own that share the same LoadContext, where references collect
 * for later. A mismatch ends in fail(), which throws with the file and the JSON path.
 */
#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/scene/json_fields.h"
#include "engine/scene/load_error.h"

using nlohmann::json;

namespace engine {

namespace {
std::string kindOf(const json& j) {
    return j.type_name();
}

// Only 7 or 9 characters pass, so at most eight digits reach v and they fit 32 bits. c is written
// only on success. "#FF8000" gives v = 0xFF8000 with alpha 1; "#FF800080" carries alpha in its
// lowest byte, 0x80 / 255 or about 0.5.
bool parseHexColor(const std::string& s, Color& c) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char ch = s[i];
        unsigned d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return false;
        v = v * 16 + d;
    }
    if (s.size() == 7) c = Color::fromHex(v);
    else c = {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f};
    return true;
}
}  // namespace

JsonFieldReader::JsonFieldReader(const json& node, std::string path, LoadContext& ctx, std::vector<std::string> ignored)
    : node_(node), path_(std::move(path)), ctx_(ctx), ignored_(std::move(ignored)) {}

// Callers rely on this not returning: they convert the JSON value straight after the check.
void JsonFieldReader::fail(const std::string& path, const std::string& problem) const {
    throw LoadError(ctx_.file, path, problem);
}

// Returns null for an absent key, which callers take as "keep the current value". The path is
// filled in either way: a node at "/a" with key "b" gives "/a/b". An empty name bypasses the
// object check and the record, since a list element may be a plain number or string.
const json* JsonFieldReader::take(const char* n, std::string& path) {
    if (!*n) {  // a list element: the node itself
        path = path_;
        return &node_;
    }
    path = path_ + "/" + n;
    if (!node_.is_object()) fail(path_, "expected an object, found " + kindOf(node_));
    auto it = node_.find(n);
    if (it == node_.end()) return nullptr;
    consumed_.emplace_back(n);
    return &*it;
}

// A node that is not an object has no keys to check. The first key neither consumed nor ignored
// throws.
void JsonFieldReader::checkUnknown() const {
    if (!node_.is_object()) return;
    for (auto& [k, v] : node_.items()) {
        if (std::find(consumed_.begin(), consumed_.end(), k) != consumed_.end()) continue;
        if (std::find(ignored_.begin(), ignored_.end(), k) != ignored_.end()) continue;
        fail(path_ + "/" + k, "unknown field \"" + k + "\"");
    }
}

void JsonFieldReader::value(const char* n, bool& v) {
    std::string p;
    if (auto* j = take(n, p)) {
        if (!j->is_boolean()) fail(p, "expected true or false, found " + kindOf(*j));
        v = j->get<bool>();
    }
}

void JsonFieldReader::value(const char* n, int& v) {
    std::string p;
    if (auto* j = take(n, p)) {
        // A number written as 2.0 parses as floating point and is refused here.
        if (!j->is_number_integer()) fail(p, "expected a whole number, found " + kindOf(*j));
        v = j->get<int>();
    }
}

void JsonFieldReader::value(const char* n, float& v) {
    std::string p;
    if (auto* j = take(n, p)) {
        // Integers count as numbers too, so 1 loads as 1.0.
        if (!j->is_number()) fail(p, "expected a number, found " + kindOf(*j));
        v = j->get<float>();
    }
}

void JsonFieldReader::value(const char* n, double& v) {
    std::string p;
    if (auto* j = take(n, p)) {
        if (!j->is_number()) fail(p, "expected a number, found " + kindOf(*j));
        v = j->get<double>();
    }
}

// Writes N consecutive floats starting at out, so callers pass the first member of a vector.
// Elements are stored as they are checked: a bad third one throws with the first two already
// replaced.
template <int N>
void JsonFieldReader::floats(const char* n, float* out, const char* what) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (!j->is_array() || j->size() != N) fail(p, std::string("expected ") + what);
    for (int i = 0; i < N; ++i) {
        if (!(*j)[i].is_number()) fail(p + "/" + std::to_string(i), "expected a number");
        out[i] = (*j)[i].get<float>();
    }
}

void JsonFieldReader::value(const char* n, Vec2& v) { floats<2>(n, &v.x, "[x, y]"); }
void JsonFieldReader::value(const char* n, Vec3& v) { floats<3>(n, &v.x, "[x, y, z]"); }
void JsonFieldReader::value(const char* n, Vec4& v) { floats<4>(n, &v.x, "[x, y, z, w]"); }

void JsonFieldReader::value(const char* n, Quat& v) {
    // Starting from the current angles lets an absent field fall through floats() and convert back
    // to the same rotation.
    Vec3 e = eulerFromQuat(v);
    floats<3>(n, &e.x, "Euler angles [x, y, z] in degrees");
    v = quatFromEuler(e);
}

void JsonFieldReader::value(const char* n, Color& v) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (j->is_string()) {
        if (!parseHexColor(j->get<std::string>(), v)) fail(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (!j->is_array() || (j->size() != 3 && j->size() != 4)) fail(p, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
    // Alpha starts at 1, so [1, 0, 0] loads as opaque red.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_number()) fail(p + "/" + std::to_string(i), "expected a number");
        c[i] = (*j)[i].get<float>();
    }
    v = {c[0], c[1], c[2], c[3]};
}

void JsonFieldReader::value(const char* n, Rect& v) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (j->is_array() && j->size() == 4) {
        float r[4];
        for (int i = 0; i < 4; ++i) {
            if (!(*j)[i].is_number()) fail(p + "/" + std::to_string(i), "expected a number");
            r[i] = (*j)[i].get<float>();
        }
        v = {r[0], r[1], r[2], r[3]};
        return;
    }
    fail(p, "expected a rectangle [x, y, width, height]");
}

void JsonFieldReader::text(const char* n, std::string& v, AssetKind kind) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (!j->is_string()) fail(p, "expected a string, found " + kindOf(*j));
    v = j->get<std::string>();
    // Plain text and empty names are not reported, and the callback itself is optional.
    if (kind != AssetKind::None && !v.empty() && ctx_.onAsset) ctx_.onAsset(kind, v, p);
}

void JsonFieldReader::templateRef(const char* n, TemplateRef& v) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (j->is_null()) {
        v.name.clear();
        return;
    }
    // The size test rejects extra keys here, because no nested reader runs checkUnknown() on this
    // object.
    if (!j->is_object() || !j->contains("template") || !(*j)["template"].is_string() || j->size() != 1)
        fail(p, "expected {\"template\": \"<name>\"}");
    v.name = (*j)["template"].get<std::string>();
    if (ctx_.assets && !ctx_.assets->hasTemplate(v.name)) fail(p, "missing template \"" + v.name + "\"");
}

// Numbers are range-checked only when there are names: with three of them, 3 fails as out of range
// 0-2. Names must match exactly, case included.
void JsonFieldReader::enumeration(const char* n, int& v, std::span<const char* const> names) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (j->is_number_integer()) {
        v = j->get<int>();
        if (!names.empty() && (v < 0 || v >= static_cast<int>(names.size())))
            fail(p, "value " + std::to_string(v) + " out of range 0-" + std::to_string(names.size() - 1));
        return;
    }
    if (j->is_string() && !names.empty()) {
        const std::string s = j->get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (s == names[i]) {
                v = static_cast<int>(i);
                return;
            }
        std::string all;
        for (auto* nm : names) all += (all.empty() ? "" : ", ") + std::string(nm);
        fail(p, "unknown value \"" + s + "\" (expected one of: " + all + ")");
    }
    fail(p, names.empty() ? "expected a whole number" : "expected a name or a whole number");
}

void JsonFieldReader::reference(const char* n, RefSlot& slot) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (j->is_null()) {
        slot.assignObject(nullptr);
        return;
    }
    const bool pathRef = j->is_object() && j->contains("ref") && (*j)["ref"].is_string();
    const bool copyRef = j->is_object() && j->contains("$ptr");
    if (!pathRef && !copyRef) fail(p, "expected a reference {\"ref\": \"/Path\"} or {\"ref\": \"./Child\"}");
    // The target may not exist yet, so the slot, descriptor and path are stored together with the
    // scope root current at this moment.
    ctx_.refs.push_back({slot, *j, p, ctx_.scopeRoot});
}

void JsonFieldReader::list(const char* n, ListSlot& slot) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (!j->is_array()) fail(p, "expected a list, found " + kindOf(*j));
    slot.resize(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        JsonFieldReader element((*j)[i], p + "/" + std::to_string(i), ctx_, {});
        slot.visitElement(element, i);
    }
}

// The inner reader ignores no keys, so even "type" is refused unless visit reads it. The check
// follows visit because only then is the record of consumed keys complete.
void JsonFieldReader::structure(const char* n, const std::function<void(Fields&)>& visit) {
    std::string p;
    const json* j = take(n, p);
    if (!j) return;
    if (!j->is_object()) fail(p, "expected an object, found " + kindOf(*j));
    JsonFieldReader inner(*j, p, ctx_, {});
    visit(inner);
    inner.checkUnknown();
}

}  // namespace engine
