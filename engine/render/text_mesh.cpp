/*
 * Caches the glyph quads of a text block and rebuilds them only when they are out of date. Loading
 * and the setters here raise revision_, and quads() compares that number and the atlas generation
 * with the ones of its last build. Layout runs in pixels, then the result is scaled to metres.
 * While enabled, the component sits in the scene's list of texts.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/glyph_atlas.h"
#include "engine/render/render_lists.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/font_library.h"

namespace engine {

ENGINE_COMPONENT(TextMesh);

void TextMesh::fields(Fields& f) {
    f("text", text_);
    f("font", font_, AssetKind::Font);
    f("characterSize", characterSize_);
    f("fontSize", fontSize_);
    f("anchor", anchor_);
    f("alignment", alignment_);
    f("lineSpacing", lineSpacing_);
    f("color", color_);
    // Loading writes the members directly, past the setters, so the cached quads must be outdated
    // here.
    if (f.reading()) changed();
}

void TextMesh::onEnable() { RenderLists::add(scene().system<RenderLists>().texts, this); }
void TextMesh::onDisable() { RenderLists::remove(scene().system<RenderLists>().texts, this); }

void TextMesh::setText(const std::string& t) {
    if (t != text_) {
        text_ = t;
        changed();
    }
}
void TextMesh::setFont(const std::string& n) {
    if (n != font_) {
        font_ = n;
        changed();
    }
}
void TextMesh::setCharacterSize(float s) { characterSize_ = s; changed(); }
void TextMesh::setFontSize(float p) { fontSize_ = p; changed(); }
void TextMesh::setAnchor(TextAnchor a) { anchor_ = a; changed(); }
void TextMesh::setAlignment(TextAlignment a) { alignment_ = a; changed(); }
void TextMesh::setLineSpacing(float s) { lineSpacing_ = s; changed(); }

Rect TextMesh::localRect(FontLibrary& fonts) {
    const Font& font = fonts.font(font_);
    const float px = fontSize_ > 1.f ? fontSize_ : 1.f;
    const TextLayout layout = layoutText(font, text_, px, lineSpacing_, anchor_, alignment_, {0.f, 0.f});
    // Metres per layout pixel: with characterSize 1 and px 64, a block 128 pixels wide becomes 2
    // metres. The floor of 1 on px keeps this division away from zero.
    const float k = characterSize_ / px;
    return {layout.rect.x * k, layout.rect.y * k, layout.rect.width * k, layout.rect.height * k};
}

const std::vector<TextQuad>& TextMesh::quads(FontLibrary& fonts, GlyphAtlas& atlas) {
    // revision_ starts at 1 and builtRevision_ at 0, so the first call builds.
    if (builtRevision_ == revision_ && builtGeneration_ == atlas.generation()) return quads_;
    quads_.clear();
    const Font& font = fonts.font(font_);
    const float px = fontSize_ > 1.f ? fontSize_ : 1.f;
    const TextLayout layout = layoutText(font, text_, px, lineSpacing_, anchor_, alignment_, {0.f, 0.f});
    const unsigned generation = atlas.generation();
    appendTextQuads(font, atlas, layout, px, quads_, scratch_);
    if (atlas.generation() != generation) {
        // The atlas started over while this text was being added: the earlier glyphs are stale.
        quads_.clear();
        appendTextQuads(font, atlas, layout, px, quads_, scratch_);
    }
    const float k = characterSize_ / px;
    for (TextQuad& q : quads_) {
        q.p0 *= k;
        q.p1 *= k;
    }
    builtRevision_ = revision_;
    // Read again after the build: if the atlas restarted meanwhile, the number taken before would
    // force a needless rebuild next call.
    builtGeneration_ = atlas.generation();
    return quads_;
}

}  // namespace engine
