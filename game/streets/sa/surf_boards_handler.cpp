// The surf board set and its boards.
#include "game/streets/sa/surf_boards_handler.h"

#include "engine/physics/collision.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {

void SurfBoardsHandler::fields(engine::Fields& f) {
    SAScoringObjects::fields(f);
    f("_eSURFBOARDTYPE", _eSURFBOARDTYPE);
    f("SurfBoard", SurfBoard);
    f("PosToGenerate", PosToGenerate);
}

// A board notes the height it was placed at and sinks its outer object by 1.5, so one placed at y
// 2 starts at 0.5; fixedUpdate raises it again.
void SurfBoardsHandler::start() {
    InitElements();
    mytransform = &transform();
    subscribe(true);
    if (_eSURFBOARDTYPE == SURFBOARDTYPE::BOARD) {
        engine::SceneObject* p = object().parent();
        // A board without a parent rises and is removed as its own outer object.
        parentTransform = p ? &p->transform() : mytransform;
        engine::Vec3 pos = parentTransform->position();
        yPos = pos.y;
        pos.y -= 1.5f;
        parentTransform->setPosition(pos);
    }
}

// listening_ makes repeated calls harmless: after Replay has unsubscribed, the call from onDestroy
// does nothing. The events are bound afresh each time, so removal relies on two binds of the same
// object and method being equal.
void SurfBoardsHandler::subscribe(bool on) {
    if (on == listening_) return;
    listening_ = on;
    const GameEvent replay = GameEvent::bind(this, &SurfBoardsHandler::Replay);
    const GameEvent boards = GameEvent::bind(this, &SurfBoardsHandler::createBoardObjectsevent);
    for (GameEventList* list : {&EventManager::Replay, &EventManager::GameOver, &EventManager::Quit}) {
        if (on) *list += replay;
        else *list -= replay;
    }
    // Only the set answers the street's call for new boards; the boards themselves would otherwise
    // each put up more.
    if (_eSURFBOARDTYPE != SURFBOARDTYPE::PARENTOBJ) return;
    if (SAStreetHandler* s = street()) {
        if (on) s->_createBoards += boards;
        else s->_createBoards -= boards;
    }
}

void SurfBoardsHandler::onDestroy() { subscribe(false); }

// The set object stays in the scene but no longer listens, while a board goes together with its
// outer object. Before start has run parentTransform is null, hence the fallback to the board's
// own object.
void SurfBoardsHandler::Replay() {
    subscribe(false);
    if (_eSURFBOARDTYPE == SURFBOARDTYPE::BOARD) scene().destroy(parentTransform ? parentTransform->object() : object());
}

void SurfBoardsHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

// A filled PosToGenerate takes precedence over the children. An index out of range gives null,
// which createBoardObjectsevent skips.
engine::SceneObject* SurfBoardsHandler::marker(int i) const {
    if (!PosToGenerate.empty()) return i < static_cast<int>(PosToGenerate.size()) ? PosToGenerate[i].get() : nullptr;
    return i < static_cast<int>(object().childCount()) ? object().child(i) : nullptr;
}

void SurfBoardsHandler::createBoardObjectsevent() {
    SAStreetHandler* s = street();
    // The street's count of hit boards starts again from 0, so that CollidedThis can recognise the
    // third hit of this new set.
    if (s) s->SurfCountStatus(0);
    ++CountIndex;
    const int a = random().range(0, 2);
    const bool odd = CountIndex % 2 == 1;
    const int first = odd ? 0 : 3;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* m = marker(first + i);
        if (!m) continue;
        // On odd sets marker a shows board 0 square on and the others board 1 turned by 85 degrees; on even
        // sets the other way round.
        const bool turned = (i == a) != odd;
        // With a = 1 in an odd set, marker 1 gives true != true, so board 0, and marker 0 gives
        // false != true, so board 1 turned. In an even set marker 1 gets the turned board.
        const std::size_t which = turned ? 1 : 0;
        // A missing template leaves just this marker bare; the others still get their boards.
        if (which >= SurfBoard.size() || SurfBoard[which].empty()) continue;
        engine::Vec3 euler = m->transform().eulerAngles();
        if (turned) euler.y += 85;
        engine::SceneObject& board =
            scene().instantiate(SurfBoard[which].name, m->transform().position(), engine::quatFromEuler(euler));
        // Boards stand in the street, so whatever ends the street ends them too.
        board.setParent(s ? &s->object() : &object(), true);
    }
}

// Raises the board to yPos and only then enters the scoring state, so a touch on the way up ends
// the ball but scores nothing.
void SurfBoardsHandler::fixedUpdate() {
    if (_eSURFBOARDTYPE != SURFBOARDTYPE::BOARD || _objectsState != ObjectsState::_initialisedState) return;
    engine::Vec3 pos = parentTransform->position();
    pos.y = engine::moveTowards(pos.y, yPos, _fSpeedToMove * static_cast<float>(time().delta()));
    parentTransform->setPosition(pos);
    if (engine::approximately(pos.y, yPos)) _objectsState = ObjectsState::_scoringState;
}

void SurfBoardsHandler::CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (_objectsState != ObjectsState::_scoringState) return;
    // Leaving the scoring state at once keeps a second touch from counting during the 0.3 before
    // the board is removed.
    _objectsState = ObjectsState::_destroyingstate;
    if (isBall(other.object()) && _eSURFBOARDTYPE == SURFBOARDTYPE::BOARD) {
        playAnimation(&object());
        if (SAStreetHandler* s = street()) {
            s->SurfCountStatus(s->SurfCountStatus() + 1);
            // The third hit takes the count from 2 to 3 and asks the street for the next set.
            if (s->SurfCountStatus() == 3) s->CreateSurfBoards();
        }
        scene().destroy(parentTransform ? parentTransform->object() : object(), 0.3);
    }
    if (GameManager* g = gm()) g->AquaPlanehitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
}

ENGINE_COMPONENT(SurfBoardsHandler);

}  // namespace game
