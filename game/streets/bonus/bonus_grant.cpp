// The grant table of bonus objects, by kind family and object type.
#include "game/streets/bonus/bonus_grant.h"

#include "game/core/game_manager.h"

namespace game {

// Has no default on purpose of its result: a value that matches no case, such as a number read
// from data outside the listed kinds, falls past the switch to Unknown. A newly added kind also
// counts as Unknown, and so grants nothing by kind, until it is listed here.
BonusKindFamily familyOf(BONUSAMOUNTTYPE kind) {
    using K = BONUSAMOUNTTYPE;
    switch (kind) {
        case K::_100score: case K::_300score: case K::_500score: case K::_1000score: case K::_3000score:
        case K::_5000score: case K::_10000score:
            return BonusKindFamily::Score;
        case K::_BombElement: case K::_SplitterElement: return BonusKindFamily::PowerUp;
        case K::_Add3Balls: case K::_Add5Balls: return BonusKindFamily::ExtraBalls;
        case K::_ScoreMultiplier: return BonusKindFamily::Multiplier;
        case K::_ParachuteType1: case K::_ParachuteType2: case K::_ParachuteType3: case K::_ParachuteType4:
            return BonusKindFamily::Parachute;
        case K::_DholParachute: return BonusKindFamily::DholParachute;
        case K::_Holi1India: case K::_Holi2India: case K::_Holi3India: return BonusKindFamily::Holi;
        case K::_Kites1: case K::_Kites2: case K::_Kites3: return BonusKindFamily::Kite;
        case K::_FlightDirection: case K::_TrafficCircle: case K::_LaternLight: case K::_LaternIndia1:
        case K::_LaternIndia2: case K::_LaternIndia3:
            return BonusKindFamily::Decoration;
    }
    return BonusKindFamily::Unknown;
}

std::string_view to_string(BonusKindFamily f) {
    switch (f) {
        case BonusKindFamily::Score: return "score";
        case BonusKindFamily::PowerUp: return "power-up";
        case BonusKindFamily::ExtraBalls: return "extra balls";
        case BonusKindFamily::Multiplier: return "multiplier";
        case BonusKindFamily::Parachute: return "parachute";
        case BonusKindFamily::DholParachute: return "dhol parachute";
        case BonusKindFamily::Holi: return "holi";
        case BonusKindFamily::Kite: return "kite";
        case BonusKindFamily::Decoration: return "decoration";
        case BonusKindFamily::Unknown: break;
    }
    return "unknown";
}

namespace {

// What a free-floating collectable of this kind gives: the street rewards, level bonuses and secondary bonuses
// all grant these. Power-up kinds give stock only as power-up objects (below), and dhol parachutes count only
// as secondary collectables.
void floatingGrant(BONUSAMOUNTTYPE kind, BonusGrant& g) {
    switch (familyOf(kind)) {
        // The family holds just two kinds, so whatever is not _Add3Balls gives 5. A third kind in
        // this family would need its own amount here.
        case BonusKindFamily::ExtraBalls: g.balls = kind == BONUSAMOUNTTYPE::_Add3Balls ? 3 : 5; break;
        case BonusKindFamily::Multiplier: g.multiplier = 1; break;
        case BonusKindFamily::Parachute: g.parachute = 1; break;
        case BonusKindFamily::Kite: g.kites = 1; break;
        case BonusKindFamily::Holi: g.holi = 1; break;
        // Score, Decoration, PowerUp, DholParachute and Unknown leave the grant as it came in.
        default: break;
    }
}

}  // namespace

// Starts from an all-zero grant and lets the type decide first whether the kind matters at all.
// For example _Add3Balls on a LEVELBASED object gives balls = 3 and presentSetCollect = true,
// while the same kind on an _attached object gives hideOnly and no balls.
BonusGrant bonusGrantFor(ObjType type, BONUSAMOUNTTYPE kind) {
    BonusGrant g;
    switch (type) {
        case ObjType::_floating: floatingGrant(kind, g); break;
        case ObjType::_attached: g.hideOnly = true; break;
        case ObjType::LEVELBASED:
            floatingGrant(kind, g);
            g.presentSetCollect = true;
            break;
        // The kind is not consulted for the two power-up types: one hit gives one unit of stock
        // and one counted hit.
        case ObjType::POWERTYPEBOMB: g.bombStock = g.bombHits = 1; break;
        case ObjType::POWERTYPESPLITTER: g.splitterStock = g.splitterHits = 1; break;
        case ObjType::SecondBonusObjects:
            // Counted for whatever kind the object has, on top of that kind's own grant. A
            // _DholParachute ends with secondary = 1 and dholParachute = 1.
            g.secondary = 1;
            floatingGrant(kind, g);
            if (kind == BONUSAMOUNTTYPE::_DholParachute) g.dholParachute = 1;
            break;
    }
    return g;
}

// Each counter is passed on only when it is not zero, so a score token causes no call at all. The
// flags hideOnly and presentSetCollect are not handled here; BonusObjectHandler::CollidedThis acts
// on them after this call.
void applyBonusGrant(const BonusGrant& g, GameManager& gm) {
    if (g.secondary) gm.SecondaaryObjHitStatus(g.secondary);
    if (g.balls) gm.AddBall(g.balls);
    if (g.multiplier) gm.IncrementScoreMultiplier(g.multiplier);
    if (g.parachute) gm.ParachutehitStatus(g.parachute);
    if (g.kites) gm.KitesHitStatus(g.kites);
    if (g.holi) gm.HoliHitStatus(g.holi);
    if (g.dholParachute) gm.DholParachutehitStatus(g.dholParachute);
    if (g.bombStock) gm.BombAvailableLevel(g.bombStock);
    if (g.bombHits) gm.BombHitStatus(g.bombHits);
    if (g.splitterStock) gm.SplitterAvailableLevel(g.splitterStock);
    if (g.splitterHits) gm.SplitterhitStatus(g.splitterHits);
}

}  // namespace game
