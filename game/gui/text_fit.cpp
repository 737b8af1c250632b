/*
 * Finds a font size by trial: fitTextToBox() wraps the text with wrapText(), measures the result
 * with measureBlock() and shrinks the size until the block fits or the floor is reached. Line
 * widths depend on the size, so the wrapping is redone for each trial.
 */
#include "game/gui/text_fit.h"

#include <algorithm>
#include <sstream>

#include "engine/ui/font.h"

namespace game {

namespace {
std::string joinedLines(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool within(engine::Vec2 block, engine::Vec2 box) { return block.x <= box.x + 0.5f && block.y <= box.y + 0.5f; }
}  // namespace

std::string wrapText(const engine::Font& font, const std::string& text, float size, float width) {
    std::string out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // An empty line takes its word whatever the width, so an overlong word does not leave
            // a blank line before it.
            if (line.empty() || font.lineWidth(longer, size) <= width) {
                line = longer;
                continue;
            }
            out += line + '\n';
            line = word;
        }
        out += line;
    }
    return out;
}

engine::Vec2 measureBlock(const engine::Font& font, const std::string& text, float size, float lineSpacing) {
    float width = 0;
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line); ++lines) width = std::max(width, font.lineWidth(line, size));
    if (lines == 0) return {0.f, 0.f};
    // The first line counts as ascent plus descent, each further one as a line step: ascent 8,
    // descent 2, line height 12, spacing 1 and three lines give 10 + 24 = 34.
    const float height = font.ascent(size) + font.descent(size) + font.lineHeight(size) * lineSpacing * (lines - 1);
    return {width, height};
}

FittedText fitTextToBox(const engine::Font& font, const std::string& text, float size, float minSize,
                        float lineSpacing, engine::Vec2 box) {
    // A floor above the requested size is lowered to it, so the text never grows.
    minSize = std::min(minSize, size);
    const std::string joined = joinedLines(text);
    // From 20 with a floor of 18 the trials are 20, 19, 18.05 and 18; the max() lands exactly on
    // the floor, which ends the loop.
    for (float s = size;; s = std::max(minSize, s * 0.95f)) {
        for (const std::string* source : {&text, &joined}) {
            std::string wrapped = wrapText(font, *source, s, box.x);
            if (within(measureBlock(font, wrapped, s, lineSpacing), box)) return {std::move(wrapped), s, true};
        }
        if (s <= minSize) return {wrapText(font, joined, minSize, box.x), minSize, false};
    }
}

}  // namespace game
