#include "game/streets/bonus/bonus_types.h"

namespace game {

std::span<const char* const> enumNames(ObjType) {
    static constexpr const char* k[] = {"_floating",     "_attached",         "LEVELBASED",
                                        "POWERTYPEBOMB", "POWERTYPESPLITTER", "SecondBonusObjects"};
    return k;
}

std::span<const char* const> enumNames(BonusKindField) {
    static const char* names[kBonusAmountTypeCount];
    static const bool filled = [] {
        // Filled once, on first use, from to_string(), so the kind names live in one place. data()
        // passes on a bare pointer, which relies on those names being zero-terminated.
        for (int i = 0; i < kBonusAmountTypeCount; ++i)
            names[i] = to_string(static_cast<BONUSAMOUNTTYPE>(i)).data();
        return true;
    }();
    (void)filled;
    return names;
}

std::span<const char* const> enumNames(SecondaryAnimField) {
    static constexpr const char* k[] = {"Rotating", "MovingUp", "MovingDown", "FloatingUpDown", "FloatingSideWays"};
    return k;
}

void bonusKindField(engine::Fields& f, const char* name, BONUSAMOUNTTYPE& kind) {
    auto v = static_cast<BonusKindField>(kind);
    f(name, v);
    // Copied back even when the visitor only read the value, so one function serves both loading
    // and saving.
    kind = static_cast<BONUSAMOUNTTYPE>(v);
}

void secondaryAnimField(engine::Fields& f, const char* name, eSecondaryBonusAnimType& anim) {
    auto v = static_cast<SecondaryAnimField>(anim);
    f(name, v);
    anim = static_cast<eSecondaryBonusAnimType>(v);
}

void BONUSPROPERTIES::fields(engine::Fields& f) {
    bonusKindField(f, "_eBONUSAMOUNTTYPE", _eBONUSAMOUNTTYPE);
    f("scoreToBeUpdated", scoreToBeUpdated);
    f("_CurElements", _CurElements);
}

}  // namespace game
